#pragma once

#include "library/screens/PooledView.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/widgets/Spinner.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QImage>
#include <QPointer>

namespace folivo::library {

// The cover tile of one book in the library and all-books lists: the cover (a spinner until it is loaded),
// title and subtitle in the book's colour, a coloured top bar, the show-content line and the card's menu.
class PublicationCardView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public PooledView<PublicationViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double _subtitleTextAlpha MEMBER _subtitleTextAlpha NOTIFY cardChanged)
    Q_PROPERTY(QQuickItem* _contextMenuButtonGO MEMBER _contextMenuButtonGO)
    Q_PROPERTY(folivo::ContextMenuButtonViewModel* _deleteDownloadsEntry MEMBER _deleteDownloadsEntry)
    Q_PROPERTY(folivo::ContextMenuButtonViewModel* _removeFromLibraryEntry MEMBER _removeFromLibraryEntry)
    Q_PROPERTY(folivo::Spinner* _spinnerWaitingForPreviewImage MEMBER _spinnerWaitingForPreviewImage)
    Q_PROPERTY(QString titleText READ TitleText NOTIFY cardChanged)
    Q_PROPERTY(QString subtitleText READ SubtitleText NOTIFY cardChanged)
    // The card's name for a screen reader: title and subtitle.
    Q_PROPERTY(QString accessibleName READ AccessibleName NOTIFY cardChanged)
    Q_PROPERTY(QColor color READ Color NOTIFY cardChanged)
    Q_PROPERTY(QColor subtitleColor READ SubtitleColor NOTIFY cardChanged)
    Q_PROPERTY(bool contextMenuVisible READ ContextMenuVisible NOTIFY cardChanged)
    Q_PROPERTY(QColor coverTint READ CoverTint NOTIFY cardChanged)
    Q_PROPERTY(bool spinnerVisible READ SpinnerVisible NOTIFY cardChanged)
    Q_PROPERTY(bool coverMissing READ CoverMissing NOTIFY cardChanged)
    Q_PROPERTY(folivo::library::PublicationViewModel* publication READ ViewModel NOTIFY cardChanged)
public:
    using PooledView<PublicationViewModel>::PooledView;

    QString TitleText() const { return _titleText; }
    QString SubtitleText() const { return _subtitleText; }
    QString AccessibleName() const;
    QColor Color() const { return _color; }
    QColor SubtitleColor() const { return _subtitleColor; }
    bool ContextMenuVisible() const { return _contextMenuVisible; }
    QColor CoverTint() const { return _coverTint; }
    bool SpinnerVisible() const { return _spinnerVisible; }
    bool CoverMissing() const { return _coverMissing; }
    QImage PreviewImage() const { return _previewImage; }
    void SetSubtitleTextAlpha(double alpha) { _subtitleTextAlpha = alpha; }
    // Whether the card lies where the cover loader loads covers; its spinner turns only there, since a turning
    // spinner out of sight (a row above or below the view) keeps the whole window drawing.
    bool InView() const { return _inView; }
    void SetInView(bool inView);

signals:
    void cardChanged();

protected:
    void ViewModelUpdated() override;

private:
    // Shown exactly while the cover is on its way; it turns only in view.
    void UpdateSpinner();
    // The menu of the card's menu button, in the book's colour, offers only what there is to act on.
    void UpdateContextMenu(const PublicationViewModel& vm);

    double _subtitleTextAlpha = 0.6;
    QPointer<QQuickItem> _contextMenuButtonGO;
    QPointer<ContextMenuButtonViewModel> _deleteDownloadsEntry;
    QPointer<ContextMenuButtonViewModel> _removeFromLibraryEntry;
    QPointer<Spinner> _spinnerWaitingForPreviewImage;
    QString _titleText;
    QString _subtitleText;
    QColor _color{0, 0, 0};
    QColor _subtitleColor{0, 0, 0, 153};
    bool _contextMenuVisible = false;
    QColor _coverTint{128, 128, 128};
    bool _spinnerVisible = true;
    bool _coverMissing = false;
    bool _inView = true;
    QImage _previewImage;
};

}  // namespace folivo::library
