#pragma once

#include "frame/mvvm/View.h"
#include "frame/navigation/Panel.h"
#include "frame/util/TypedEvents.h"
#include "library/screens/PooledView.h"
#include "library/screens/book/ChapterButtonView.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/ContentViewModel.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/scene/Component.h"
#include "ui/display/CanvasUIScaler.h"
#include "ui/widgets/Pools.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointer>
#include <QUrl>

namespace folivo::scan {

// The book of a folder name among the catalogue's view models; null without a list or a match.
library::PublicationViewModel* GetPublication(const QString& id);

#ifdef Q_MOC_RUN
class SimilarBookButtonView : public folivo::View
#else
// One book among those that share a cover: its button label and the book's colour.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class SimilarBookButtonView : public library::PooledView<library::PublicationViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString titleText READ TitleText NOTIFY buttonChanged)
    Q_PROPERTY(QString bookTitle READ BookTitle NOTIFY buttonChanged)
    Q_PROPERTY(QString directory READ Directory NOTIFY buttonChanged)
    Q_PROPERTY(QColor color READ Color NOTIFY buttonChanged)
public:
    using PooledView::PooledView;

    QString TitleText() const { return _titleText; }
    QString BookTitle() const { return _bookTitle; }
    QString Directory() const { return _directory; }
    QColor Color() const { return _color; }

signals:
    void buttonChanged();

protected:
    void ViewModelUpdated() override;

private:
    QString _titleText;
    QString _bookTitle;
    QString _directory;
    QColor _color{0, 0, 0};
};

// A book button's tap: the book's detail screen as the new root, or the hint that the app needs an update.
class SimilarBookButtonController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::scan::SimilarBookButtonView* _view MEMBER _view)
public:
    using Component::Component;
    Q_INVOKABLE void OnButtonClicked();

private:
    QPointer<SimilarBookButtonView> _view;
};

// When one cover stands for several books: a header with the first book's picture, title and colour, a count
// text, and one pooled button per book, with a pooled divider between two buttons.
class SubmenuFoundDifferentBooksController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneObjectPool* _similarBookButtonsPool MEMBER _similarBookButtonsPool)
    Q_PROPERTY(folivo::SceneObjectPool* _similarBookButtonsDividerPool MEMBER _similarBookButtonsDividerPool)
    Q_PROPERTY(QQuickItem* _similarBookButtonsHolder MEMBER _similarBookButtonsHolder)
    Q_PROPERTY(folivo::Panel* _panel MEMBER _panel)
    Q_PROPERTY(folivo::Panel* _backgroundBlockerPanel MEMBER _backgroundBlockerPanel)
    Q_PROPERTY(QString _countTextKey MEMBER _countTextKey)
    Q_PROPERTY(folivo::SceneEvent* _showCompleted READ ShowCompleted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _hideCompleted READ HideCompleted CONSTANT)
    Q_PROPERTY(QString headerText READ HeaderText NOTIFY contentChanged)
    Q_PROPERTY(QColor headerColor READ HeaderColor NOTIFY contentChanged)
    Q_PROPERTY(QUrl headerPicture READ HeaderPicture NOTIFY contentChanged)
    Q_PROPERTY(QString countText READ CountText NOTIFY contentChanged)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY contentChanged)
public:
    using Component::Component;

    VoidEvent* ShowCompleted() { return &_showCompleted; }
    VoidEvent* HideCompleted() { return &_hideCompleted; }
    bool IsOpen() const { return _panel && _panel->IsOpen(); }
    void ShowFoundBooks(const QStringList& ids);
    Q_INVOKABLE void Close(bool animated);
    const QStringList& CoverIds() const { return _coverIds; }

    QString HeaderText() const { return _headerText; }
    QColor HeaderColor() const { return _headerColor; }
    QUrl HeaderPicture() const { return _headerPicture; }
    QString CountText() const { return _countText; }
    // The buttons in use, in display order (the shown ones are the first as many as there are books).
    const QList<QPointer<SimilarBookButtonView>>& SimilarBookButtonViews() const { return _similarBookButtonViews; }
    const QList<QPointer<QQuickItem>>& Dividers() const { return _dividerGOs; }

signals:
    void contentChanged();

private:
    void ReturnHolderChildrenToPools();
    void BuildButtons(const QList<library::PublicationViewModel*>& books);

    QPointer<SceneObjectPool> _similarBookButtonsPool;
    QPointer<SceneObjectPool> _similarBookButtonsDividerPool;
    QList<QPointer<SimilarBookButtonView>> _similarBookButtonViews;
    QList<QPointer<QQuickItem>> _dividerGOs;
    QPointer<QQuickItem> _similarBookButtonsHolder;
    QPointer<Panel> _panel;
    QPointer<Panel> _backgroundBlockerPanel;
    QString _countTextKey = QStringLiteral("scanFoundBooksCount");
    VoidEvent _showCompleted;
    VoidEvent _hideCompleted;
    bool _initiated = false;
    QStringList _coverIds;
    QString _headerText;
    QColor _headerColor{0, 0, 0};
    QUrl _headerPicture;
    QString _countText;
};

// One layout of the media list (upright or sideways): title, the hint while the chapter is not downloaded,
// and the chapter's row, which always shows its media buttons; only those found on the page stay visible.
class SubmenuMediaList : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::Panel* _panel MEMBER _panel)
    Q_PROPERTY(folivo::library::ChapterButtonView* _chapterButtonView MEMBER _chapterButtonView)
    Q_PROPERTY(QString titleText READ TitleText NOTIFY listChanged)
    Q_PROPERTY(QString titleKey READ TitleKey NOTIFY listChanged)
    Q_PROPERTY(bool infoVisible READ InfoTextFieldIsActive NOTIFY listChanged)
    Q_PROPERTY(QColor backColor READ BackColor NOTIFY listChanged)
    Q_PROPERTY(QString chapterName READ ChapterName NOTIFY listChanged)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY listChanged)
public:
    using Component::Component;

    bool IsOpen() const { return _panel && _panel->IsOpen(); }
    Panel* GetPanel() const { return _panel; }
    void ShowPanel(bool animated);
    void HidePanel(bool animated);
    void SetTitleText(bool contentDownloaded, int contentCount);
    bool InfoTextFieldIsActive() const { return _infoVisible; }
    void ResetContentButtons();
    void BuildButtonList(library::ChapterViewModel* chapter, const QStringList& ids);

    QString TitleText() const { return _titleText; }
    QString TitleKey() const { return _titleKey; }
    library::ChapterButtonView* ChapterView() const { return _chapterButtonView; }
    // The view models of the media buttons that show, in the chapter's order.
    QList<library::ContentViewModel*> Buttons() const;
    QColor BackColor() const { return _backColor; }
    QString ChapterName() const;

signals:
    void listChanged();

private:
    QPointer<Panel> _panel;
    QPointer<library::ChapterButtonView> _chapterButtonView;
    QStringList _ids;
    QString _titleText;
    QString _titleKey;
    bool _infoVisible = false;
    QColor _backColor{0, 0, 0};
};

// When a page was recognised: the chapter's media found on it, in the layout of the current orientation.
class SubmenuMediaListController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::scan::SubmenuMediaList* _mediaListPortrait MEMBER _mediaListPortrait)
    Q_PROPERTY(folivo::scan::SubmenuMediaList* _mediaListLandscape MEMBER _mediaListLandscape)
    Q_PROPERTY(folivo::Panel* _backgroundBlockerPanel MEMBER _backgroundBlockerPanel)
    Q_PROPERTY(folivo::CanvasUIScaler* _canvasUIScaler MEMBER _canvasUIScaler)
    Q_PROPERTY(folivo::SceneEvent* _showCompleted READ ShowCompleted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _hideCompleted READ HideCompleted CONSTANT)
public:
    using Component::Component;

    VoidEvent* ShowCompleted() { return &_showCompleted; }
    VoidEvent* HideCompleted() { return &_hideCompleted; }
    bool IsOpen() const;
    void ShowFoundItems(const QStringList& ids, library::ChapterViewModel* chapter);
    Q_INVOKABLE void Close(bool animated);
    // Upright unless the canvas scaler reports its canvas lying on its side; without a scaler, upright.
    bool ScreenOrientationIsPortrait() const;
    int CurrentContentCount() const { return static_cast<int>(_currentContentIds.size()); }
    SubmenuMediaList* Portrait() const { return _mediaListPortrait; }
    SubmenuMediaList* Landscape() const { return _mediaListLandscape; }
    SubmenuMediaList* Current() const
    {
        return ScreenOrientationIsPortrait() ? _mediaListPortrait : _mediaListLandscape;
    }

protected:
    void OnCreate() override;

private:
    void OnChapterContentStateChanged();
    void OnOrientationChanged(bool orientationChanged);
    void SetTitles(bool downloaded);
    void BuildLists();

    QPointer<SubmenuMediaList> _mediaListPortrait;
    QPointer<SubmenuMediaList> _mediaListLandscape;
    QPointer<Panel> _backgroundBlockerPanel;
    QPointer<CanvasUIScaler> _canvasUIScaler;
    QPointer<library::ChapterViewModel> _chapterViewModel;
    QStringList _currentContentIds;
    VoidEvent _showCompleted;
    VoidEvent _hideCompleted;
};

// Closes whichever scan sub-menu is open.
class SubMenusController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::scan::SubmenuFoundDifferentBooksController* _submenuFoundDifferentBooksController MEMBER
                   _submenuFoundDifferentBooksController)
    Q_PROPERTY(folivo::scan::SubmenuMediaListController* _submenuMediaListController MEMBER _submenuMediaListController)
public:
    using Component::Component;
    Q_INVOKABLE void CloseCurrentSubmenuAnimated();

private:
    QPointer<SubmenuFoundDifferentBooksController> _submenuFoundDifferentBooksController;
    QPointer<SubmenuMediaListController> _submenuMediaListController;
};

}  // namespace folivo::scan
