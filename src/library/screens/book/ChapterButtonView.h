/*
 * Declares what a chapter row shows and what its clicks can do. Most getters return cached fields,
 * which ViewModelUpdated fills in one pass before it emits rowChanged, so bindings read a finished
 * row. The media buttons have their own signal, contentButtonsChanged, as they can be shown or
 * hidden without a redraw of the row. The scene calls the Q_INVOKABLE handlers; the plain public
 * methods include the steps behind them, some of which skip the checks that the handlers make.
 */
#pragma once

#include "frame/mvvm/View.h"
#include "frame/navigation/ParameterBags.h"
#include "frame/util/TypedEvents.h"
#include "library/screens/PooledView.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/widgets/Pools.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QList>
#include <QPointer>

namespace folivo::library {

class ContentButtonView;
class ContentViewModel;
class PublicationViewModel;

// The row of one chapter: title, the number and size of its media, download, progress, cancel, the fold-out
// list of media buttons and the row's menu (delete, reset learn progress). The scene's row binds its controls
// to the properties here; every notification of the chapter rebuilds them as a whole. The media buttons are
// pooled scene objects placed under the row's holder while it is unfolded.
class ChapterButtonView
#ifdef Q_MOC_RUN
    : public folivo::View
#else
    : public PooledView<ChapterViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _noHeaderWhenDownloaded MEMBER _noHeaderWhenDownloaded NOTIFY rowChanged)
    Q_PROPERTY(bool _alwaysShowContent MEMBER _alwaysShowContent NOTIFY rowChanged)
    Q_PROPERTY(folivo::ContextMenuButtonController* _contextMenuButtonController MEMBER _contextMenuButtonController)
    Q_PROPERTY(QQuickItem* _contentButtonsListHolder MEMBER _contentButtonsListHolder)
    Q_PROPERTY(folivo::SceneObjectPool* _mediaButtonsPool MEMBER _mediaButtonsPool)
    Q_PROPERTY(folivo::SceneEvent* _chapterButtonClicked READ ChapterButtonClicked CONSTANT)
    Q_PROPERTY(folivo::library::ChapterViewModel* chapter READ ViewModel NOTIFY viewModelChanged)

    Q_PROPERTY(QString titleText READ TitleText NOTIFY rowChanged)
    Q_PROPERTY(QColor color READ Color NOTIFY rowChanged)
    Q_PROPERTY(QString contentInfoKey READ ContentInfoKey NOTIFY rowChanged)
    Q_PROPERTY(QString contentInfoText READ ContentInfoText NOTIFY rowChanged)
    Q_PROPERTY(bool contentInfoVisible READ ContentInfoVisible NOTIFY rowChanged)
    Q_PROPERTY(bool headerVisible READ HeaderVisible NOTIFY rowChanged)
    Q_PROPERTY(bool downloadButtonVisible READ DownloadButtonVisible NOTIFY rowChanged)
    Q_PROPERTY(bool cancelVisible READ CancelVisible NOTIFY rowChanged)
    Q_PROPERTY(bool dropdownVisible READ DropdownVisible NOTIFY rowChanged)
    Q_PROPERTY(bool submenuVisible READ SubmenuVisible NOTIFY rowChanged)
    Q_PROPERTY(bool progressVisible READ ProgressVisible NOTIFY rowChanged)
    Q_PROPERTY(double progress READ Progress NOTIFY rowChanged)
    Q_PROPERTY(QString progressText READ ProgressText NOTIFY rowChanged)
    Q_PROPERTY(bool waitingVisible READ WaitingVisible NOTIFY rowChanged)
    Q_PROPERTY(QString waitingText READ WaitingText NOTIFY rowChanged)
    Q_PROPERTY(bool prepareVisible READ PrepareVisible NOTIFY rowChanged)
    Q_PROPERTY(double prepareProgress READ PrepareProgress NOTIFY rowChanged)
    Q_PROPERTY(QString prepareProgressText READ PrepareProgressText NOTIFY rowChanged)
    Q_PROPERTY(QString prepareInfoText READ PrepareInfoText NOTIFY rowChanged)
    Q_PROPERTY(bool contentButtonsVisible READ ContentButtonsVisible NOTIFY contentButtonsChanged)
    Q_PROPERTY(int contentButtonCount READ ContentButtonCount NOTIFY contentButtonsChanged)
    Q_PROPERTY(bool dropdownFlipped READ DropdownFlipped NOTIFY contentButtonsChanged)
    Q_PROPERTY(int state READ StateValue NOTIFY rowChanged)
    // The row's name for a screen reader: the title and the line of state under it.
    Q_PROPERTY(QString accessibleName READ AccessibleName NOTIFY rowChanged)
public:
    explicit ChapterButtonView(QObject* parent = nullptr);

    SceneObjectEvent* ChapterButtonClicked() { return &_chapterButtonClicked; }
    bool NoHeaderWhenDownloaded() const { return _noHeaderWhenDownloaded; }
    // Only stores the value, as does SetAlwaysShowContent: neither emits rowChanged, and the row
    // takes the value up at the next ViewModelUpdated.
    void SetNoHeaderWhenDownloaded(bool value) { _noHeaderWhenDownloaded = value; }
    bool AlwaysShowContent() const { return _alwaysShowContent; }
    void SetAlwaysShowContent(bool value) { _alwaysShowContent = value; }

    QString TitleText() const { return _titleText; }
    QColor Color() const { return _color; }
    QString ContentInfoKey() const { return _contentInfoKey; }
    QString ContentInfoText() const { return _contentInfoText; }
    bool ContentInfoVisible() const { return _contentInfoVisible; }
    bool HeaderVisible() const { return _headerVisible; }
    bool DownloadButtonVisible() const { return _downloadButtonVisible; }
    bool CancelVisible() const { return _cancelVisible; }
    bool DropdownVisible() const { return _dropdownVisible; }
    bool SubmenuVisible() const { return _submenuVisible; }
    bool ProgressVisible() const { return _progressVisible; }
    // The chapter's unrounded progress, copied at each redraw whatever the state, while
    // ProgressText is filled only during a download.
    double Progress() const { return _progress; }
    QString ProgressText() const { return _progressText; }
    bool WaitingVisible() const { return _waitingVisible; }
    QString WaitingText() const { return _waitingText; }
    QString AccessibleName() const;
    bool PrepareVisible() const { return _prepareVisible; }
    double PrepareProgress() const { return _prepareProgress; }
    QString PrepareProgressText() const { return _prepareProgressText; }
    QString PrepareInfoText() const { return _prepareInfoText; }
    bool ContentButtonsVisible() const { return _contentButtonsVisible; }
    // Follows the media buttons and not the chapter's fold state, so it is also true for a row
    // that shows them through _alwaysShowContent.
    bool DropdownFlipped() const { return _contentButtonsVisible; }
    int StateValue() const { return _state; }
    QQuickItem* ContentButtonsListHolder() const { return _contentButtonsListHolder; }
    // The views of the media buttons under the holder that are bound, and their view models, in the chapter's
    // order.
    QList<ContentButtonView*> ContentButtonViews() const;
    // Builds a new list at each call. The pointers are borrowed and say nothing about later, when
    // the buttons may be back in the pool.
    QList<ContentViewModel*> ContentButtons() const;
    // Counts the holder's children, bound or not; without a holder it is 0.
    int ContentButtonCount() const;

    // Needs both a view model and a holder; otherwise it changes nothing and sends no signal.
    Q_INVOKABLE void ShowContentButtons();
    Q_INVOKABLE void HideContentButtons();
    Q_INVOKABLE void ResetContentButtons() { HideContentButtons(); }

    // The row's controls and menu entries.
    Q_INVOKABLE void OnItemClicked();
    Q_INVOKABLE void OnClickButtonDownload();
    Q_INVOKABLE void OnClickButtonDropdown();
    Q_INVOKABLE void OnClickButtonCancel();
    Q_INVOKABLE void OnClickButtonDelete();
    Q_INVOKABLE void OnClickButtonResetLearnProgress();

    // Asks the book straight away, without looking at the chapter's state or the authority hint.
    // OnClickButtonDownload makes those checks first.
    void PerformDownloadChapter();
    void OnClickConfirmAuthorityHint(const CustomParameters& parameters);
    // Deletes without asking; the question is put by OnClickButtonDelete.
    void OnConfirmDeleteChapter(const CustomParameters& parameters);
    void HideContentOnOthers();
    void SetFocusToButtonContent();
    void ResetLearnProgress(bool save);

    // Percent texts of the progress: the download's never below 1, the preparation's as it is.
    static int DownloadPercent(double progress);
    static int PreparePercent(double progress);

signals:
    // One signal serves all the row's properties, so each emit makes QML bindings read them again.
    // A new property of the row must be written before ViewModelUpdated reaches its emit, or the
    // bindings would show the old value.
    void rowChanged();
    void contentButtonsChanged();

protected:
    void ViewModelUpdated() override;

private:
    PublicationViewModel* Book() const;
    void ResetControls();
    SceneObjectPool* MediaButtonsPool();

    // Matters only in the Downloaded state, where it hides the header and leaves the dropdown and
    // the menu off.
    bool _noHeaderWhenDownloaded = false;
    // Keeps the media buttons out whatever the chapter's state or fold.
    bool _alwaysShowContent = false;
    // This and the next two pointers can be set by the scene and are not owned. Each may be null,
    // before it is assigned or after its object is destroyed.
    QPointer<ContextMenuButtonController> _contextMenuButtonController;
    QPointer<QQuickItem> _contentButtonsListHolder;
    QPointer<SceneObjectPool> _mediaButtonsPool;
    // Raised by OnItemClicked with the row's scene object, so one listener can serve several rows
    // and tell them apart.
    SceneObjectEvent _chapterButtonClicked;

    QString _titleText;
    // Black until the first update brings the chapter's colour.
    QColor _color{0, 0, 0};
    QString _contentInfoKey;
    QString _contentInfoText;
    bool _contentInfoVisible = true;
    bool _headerVisible = true;
    bool _downloadButtonVisible = false;
    bool _cancelVisible = false;
    bool _dropdownVisible = false;
    bool _submenuVisible = false;
    bool _progressVisible = false;
    double _progress = 0;
    QString _progressText;
    bool _waitingVisible = false;
    QString _waitingText;
    bool _prepareVisible = false;
    // Written only in the LoadingRequiredData state and not cleared by ResetControls, so it means
    // something only while _prepareVisible is set.
    double _prepareProgress = 0;
    QString _prepareProgressText;
    QString _prepareInfoText;
    // Copied in the same pass as the controls, so QML reads a state that matches them.
    int _state = 0;

    // Set by ShowContentButtons even if the pool gave no button; ContentButtonCount tells how many
    // there are.
    bool _contentButtonsVisible = false;
};

}  // namespace folivo::library
