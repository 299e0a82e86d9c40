#pragma once

#include "frame/navigation/NavigationInterfaces.h"
#include "platform/scene/Component.h"
#include "platform/widgets/ScrollView.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/widgets/Pools.h"
#include "ui/widgets/ProgressViews.h"

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointer>

Q_MOC_INCLUDE("library/screens/BookDownloadMenuScreenView.h")
Q_MOC_INCLUDE("library/screens/book/BookUpdateScreenController.h")
Q_MOC_INCLUDE("library/viewmodels/ChapterViewModel.h")
Q_MOC_INCLUDE("library/viewmodels/PublicationViewModel.h")

namespace folivo {
class NavigationScreen;
}

namespace folivo::library {

class BookDownloadMenuScreenView;
class BookUpdateScreenController;
class ChapterViewModel;
class PublicationViewModel;

// The book detail screen's behaviour: takes the book from the navigation, builds its chapter rows, offers an
// update when one is due, and runs the screen's buttons and menu entries.
class BookDownloadMenuScreenController : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::library::BookDownloadMenuScreenView* _downloadBookContentView MEMBER _view)
    Q_PROPERTY(folivo::library::BookUpdateScreenController* _bookUpdateScreenController MEMBER _bookUpdateScreen)
    // The page scan's entry (a button component of the scan screen's layer).
    Q_PROPERTY(QObject* _scanPagesButton MEMBER _scanPagesButton)
    Q_PROPERTY(folivo::ScrollView* _scrollRect MEMBER _scrollRect)
    Q_PROPERTY(folivo::ContextMenuButtonController* _contextMenuButtonController MEMBER _contextMenuButtonController)
    Q_PROPERTY(
        folivo::RectMaskedProgressBarView* _requiredDownloadsProgressBarView MEMBER _requiredDownloadsProgressBarView)
    Q_PROPERTY(folivo::SceneObjectPool* _chapterButtonsPool MEMBER _chapterButtonsPool)
    Q_PROPERTY(QQuickItem* _chapterButtonsHolder MEMBER _chapterButtonsHolder)
    Q_PROPERTY(int chapterRowCount READ ChapterRowCount NOTIFY rowsChanged)
    Q_PROPERTY(bool headerMyLibraryButtonVisible READ HeaderMyLibraryButtonVisible NOTIFY headerChanged)
    Q_PROPERTY(bool headerAllBooksButtonVisible READ HeaderAllBooksButtonVisible NOTIFY headerChanged)
    Q_PROPERTY(folivo::library::PublicationViewModel* publication READ Publication NOTIFY rowsChanged)
    // The header's shortcut: to the library after the library or the scan screen, to all books otherwise.
    Q_PROPERTY(QString headerShortcutIcon READ HeaderShortcutIcon NOTIFY headerChanged)
    Q_PROPERTY(QString headerShortcutText READ HeaderShortcutText NOTIFY headerChanged)
    Q_PROPERTY(QString headerShortcutName READ HeaderShortcutName NOTIFY headerChanged)
    // What the chapter list shows while it has no row: the book loading, a book without chapters, or none.
    Q_PROPERTY(bool listStateBusy READ ListStateBusy NOTIFY listStateChanged)
    Q_PROPERTY(QString listStateIcon READ ListStateIcon NOTIFY listStateChanged)
    Q_PROPERTY(QString listStateTitle READ ListStateTitle NOTIFY listStateChanged)
    Q_PROPERTY(QString listStateText READ ListStateText NOTIFY listStateChanged)
public:
    explicit BookDownloadMenuScreenController(QObject* parent = nullptr);
    ~BookDownloadMenuScreenController() override;

    void OnNavigatedTo(const NavigationParameters& parameters) override;
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFrom(const NavigationParameters& parameters) override;
    void OnNavigatedFromComplete(const NavigationParameters&) override {}

    // Buttons and menu entries.
    Q_INVOKABLE void OnClickButtonDownloadAll() { DownloadAll(); }
    Q_INVOKABLE void DownloadAll();
    Q_INVOKABLE void OnClickButtonCancelAll() { CancelAllDownloads(); }
    Q_INVOKABLE void CancelAllDownloads();
    Q_INVOKABLE void OnClickButtonDeleteAll();
    Q_INVOKABLE void OnClickButtonRemoveFromLibrary();
    Q_INVOKABLE void OnClickButtonScanPages();
    Q_INVOKABLE void OnClickButtonShowBookSources();
    Q_INVOKABLE void OnClickChapterButton(QQuickItem* row) { (void)row; }
    // The screen's menu, with the entries that have something to act on.
    Q_INVOKABLE void OnClickMenuButton();
    QList<ContextMenuButtonViewModel*> MenuEntries() const;
    // The header's buttons: to the library, or back to all books.
    Q_INVOKABLE void OnClickHeaderMyLibrary();
    Q_INVOKABLE void OnClickHeaderAllBooks();
    Q_INVOKABLE void OnClickHeaderShortcut();
    QString HeaderShortcutIcon() const;
    QString HeaderShortcutText() const;
    QString HeaderShortcutName() const;

    bool ListStateBusy() const;
    QString ListStateIcon() const;
    QString ListStateTitle() const;
    QString ListStateText() const;

    void SetupHeaderButtons(bool modeToLibrary);
    void SetUpContentLists(bool forceRebuild);
    void DeactivateChaptersButtons();
    void ShowUpdateNeccessaryInfo();
    void ShowUpdateAvailableInfo();
    void CheckIfPublicationDataUpdateAvailable();
    void OnPublicationUpdateAvailable(const QString& bookDir);
    void OnConfirmMakingBookUpdate(const CustomParameters& parameters);
    void OnUpdateFinished();
    void OnCancelBookUpdateNeccessary(const CustomParameters& parameters);
    void OnConfirmRemoveFromLibrary(const CustomParameters& parameters);
    void OnDownloadProgressRequiredDataForScanMode(float progress);

    PublicationViewModel* Publication() const { return _publicationViewModel; }
    // The chapters the rows under the holder show, in order.
    const QList<ChapterViewModel*>& ChapterRows() const { return _rows; }
    int ChapterRowCount() const { return static_cast<int>(_rows.size()); }
    bool HeaderMyLibraryButtonVisible() const { return _headerMyLibraryButtonVisible; }
    bool HeaderAllBooksButtonVisible() const { return _headerAllBooksButtonVisible; }
    void SetView(BookDownloadMenuScreenView* view) { _view = view; }
    void SetBookUpdateScreen(BookUpdateScreenController* screen) { _bookUpdateScreen = screen; }

signals:
    void rowsChanged();
    void headerChanged();
    void listStateChanged();

private:
    NavigationScreen* OwnScreen() const;
    void StopListening(bool updateEvent);
    void MakeMenuEntries();
    // The list's state follows the book's loading.
    void WatchBook(PublicationViewModel* book);
    // The holder's row at `index`, or a row from the pool placed under the holder; null when there is neither.
    QQuickItem* ChapterRowAt(int index);

    QPointer<BookDownloadMenuScreenView> _view;
    QPointer<BookUpdateScreenController> _bookUpdateScreen;
    QPointer<QObject> _scanPagesButton;
    QPointer<ScrollView> _scrollRect;
    QPointer<ContextMenuButtonController> _contextMenuButtonController;
    QPointer<RectMaskedProgressBarView> _requiredDownloadsProgressBarView;
    QPointer<SceneObjectPool> _chapterButtonsPool;
    QPointer<QQuickItem> _chapterButtonsHolder;
    QPointer<PublicationViewModel> _publicationViewModel;
    QMetaObject::Connection _bookWatch;
    QList<ChapterViewModel*> _rows;
    ContextMenuButtonViewModel* _cancelAllEntry = nullptr;
    ContextMenuButtonViewModel* _deleteAllEntry = nullptr;
    ContextMenuButtonViewModel* _removeEntry = nullptr;
    ContextMenuButtonViewModel* _sourcesEntry = nullptr;
    bool _headerMyLibraryButtonVisible = false;
    bool _headerAllBooksButtonVisible = true;
};

}  // namespace folivo::library
