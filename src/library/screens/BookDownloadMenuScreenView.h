/*
 * Holds the display state of the book screen as members that QML reads through properties, with
 * bookChanged as their common signal. ViewModelUpdated fills them from the bound view model and
 * hands over to UpdateDownloadSizeAllUnloadedChapters, which emits the signal. The text, colour
 * and visibility getters therefore return the last copy, not the live state of the book. Colours
 * and idle progress go the other way, pushed into the view models of the linked buttons and
 * progress bar.
 */
#pragma once

#include "frame/navigation/NavigationViewBase.h"
#include "library/screens/book/BookSourcesController.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "ui/widgets/ColoredButtons.h"
#include "ui/widgets/ProgressViews.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QPointer>

Q_MOC_INCLUDE("library/screens/book/BookUpdateScreenController.h")

namespace folivo::library {

class BookUpdateScreenController;

// The book detail screen: one book's cover, title and subtitle on its colour, its chapters, the download-all
// button with the size of what is missing, the page scan and the sources. Other screens navigate to it by this
// type with the parameter "publication"; its controller (BookDownloadMenuScreenController) does the rest.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class BookDownloadMenuScreenView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<PublicationViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _downloadAllTextKey MEMBER _downloadAllTextKey NOTIFY bookChanged)
    Q_PROPERTY(folivo::library::BookSourcesController* _bookSourcesController MEMBER _bookSourcesController)
    Q_PROPERTY(folivo::FilledColoredButtonView* _scanPagesButtonView MEMBER _scanPagesButtonView)
    Q_PROPERTY(folivo::FilledColoredButtonView* _downloadAllButtonView MEMBER _downloadAllButtonView)
    Q_PROPERTY(
        folivo::RectMaskedProgressBarView* _requiredDownloadsProgressBarView MEMBER _requiredDownloadsProgressBarView)
    Q_PROPERTY(QString titleText READ TitleText NOTIFY bookChanged)
    Q_PROPERTY(QString subtitleText READ SubtitleText NOTIFY bookChanged)
    Q_PROPERTY(QColor color READ Color NOTIFY bookChanged)
    Q_PROPERTY(bool downloadAllVisible READ DownloadAllVisible NOTIFY bookChanged)
    Q_PROPERTY(bool specialButtonsVisible READ SpecialButtonsVisible NOTIFY bookChanged)
    Q_PROPERTY(bool scanInteractable READ ScanInteractable NOTIFY bookChanged)
    Q_PROPERTY(bool progressBarRequiredDataVisible READ ProgressBarRequiredDataVisible NOTIFY bookChanged)
    Q_PROPERTY(QColor coverTint READ CoverTint NOTIFY bookChanged)
    Q_PROPERTY(bool hasCover READ HasCover NOTIFY bookChanged)
    Q_PROPERTY(QString downloadAllText READ DownloadAllText NOTIFY bookChanged)
    Q_PROPERTY(folivo::library::PublicationViewModel* publication READ ViewModel NOTIFY bookChanged)
public:
    explicit BookDownloadMenuScreenView(QObject* parent = nullptr);

    QString TitleText() const { return _titleText; }
    QString SubtitleText() const { return _subtitleText; }
    QColor Color() const { return _color; }
    bool DownloadAllVisible() const { return _downloadAllVisible; }
    bool SpecialButtonsVisible() const { return _specialButtonsVisible; }
    bool ScanInteractable() const { return _scanInteractable; }
    bool ProgressBarRequiredDataVisible() const { return _progressBarRequiredDataVisible; }
    // This and the two button getters return null until the view is linked, and again once it is
    // destroyed.
    RectMaskedProgressBarView* RequiredDownloadsProgressBarView() const { return _requiredDownloadsProgressBarView; }
    FilledColoredButtonView* ScanPagesButtonView() const { return _scanPagesButtonView; }
    FilledColoredButtonView* DownloadAllButtonView() const { return _downloadAllButtonView; }
    QColor CoverTint() const { return _coverTint; }
    // QImage shares its pixels implicitly, so returning it by value is cheap.
    QImage PreviewImage() const { return _previewImage; }
    // Rests on the same null test as the cover tint, so the white tint goes with a cover and the
    // grey one with its absence.
    bool HasCover() const { return !_previewImage.isNull(); }
    QString DownloadAllText() const { return _downloadAllText; }
    // Stores the key only; the visible text changes at the next
    // UpdateDownloadSizeAllUnloadedChapters.
    void SetDownloadAllTextKey(const QString& key) { _downloadAllTextKey = key; }
    void SetBookSourcesController(BookSourcesController* controller) { _bookSourcesController = controller; }

    // Can be called alone when just the missing size has changed. It also works without a view
    // model, counting the size as 0, and emits bookChanged in either case.
    void UpdateDownloadSizeAllUnloadedChapters();
    void OnBackPressed() override;
    // The header's back button: the same as the back key.
    Q_INVOKABLE void onBackClicked() { OnBackPressed(); }

signals:
    // One emission makes QML read all properties tied to it again, so the members must be set
    // before it is sent.
    void bookChanged();

protected:
    // Also runs on a language change with the same book still bound, so it must stay repeatable.
    void ViewModelUpdated() override;
    // Shown before its view model is bound (a pooled or waiting screen or row): it waits for the binding.
    void OnReady() override
    {
        if (GetIViewModel() != nullptr) {
            View::OnReady();
        }
    }

private:
    // A language key, not the text itself. The text found under it should contain YY, which is
    // replaced by the number of megabytes.
    QString _downloadAllTextKey = QStringLiteral("buttonDownloadAllChapters");
    // The linked controller and views are not owned here; QPointer turns null when one is
    // destroyed, which is why each use tests it first.
    QPointer<BookSourcesController> _bookSourcesController;
    QPointer<FilledColoredButtonView> _scanPagesButtonView;
    QPointer<FilledColoredButtonView> _downloadAllButtonView;
    QPointer<RectMaskedProgressBarView> _requiredDownloadsProgressBarView;
    QString _titleText;
    QString _subtitleText;
    QColor _color{0, 0, 0};
    // These four start values equal those for a book with NothingLoaded and no load running:
    // download offered, scan blocked, bar hidden.
    bool _downloadAllVisible = true;
    bool _specialButtonsVisible = true;
    bool _scanInteractable = false;
    bool _progressBarRequiredDataVisible = false;
    // The same grey that ViewModelUpdated picks for a book without a preview image.
    QColor _coverTint{128, 128, 128};
    QImage _previewImage;
    QString _downloadAllText;
};

}  // namespace folivo::library
