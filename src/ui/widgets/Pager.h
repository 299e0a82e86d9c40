#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QUrl>

namespace folivo {

// One page icon of a pager; its selector image shows whether it is the current page.
class PagerIcon : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int pageIndex MEMBER pageIndex NOTIFY stateChanged)
    // The page's number from 1, by which it is named, and whether it is the current page.
    Q_PROPERTY(int pageNumber READ PageNumber NOTIFY stateChanged)
    Q_PROPERTY(bool selected READ Selected NOTIFY stateChanged)
    Q_PROPERTY(QQuickItem* selectorImage MEMBER selectorImage)
    Q_PROPERTY(folivo::SceneEvent* _iconClicked READ IconClickedForScene CONSTANT)
public:
    using Component::Component;
    IntEvent& IconClicked() { return _iconClicked; }
    Q_INVOKABLE void OnClick() { _iconClicked.Raise(pageIndex); }
    void SetSelectorColor(const QColor& color);
    void SetSelectorImage(const QUrl& sprite);
    bool HasSelectorImage() const { return selectorImage != nullptr; }
    int PageNumber() const { return pageIndex + 1; }
    bool Selected() const { return _selected; }
    void SetPage(int index, bool selected);

    int pageIndex = 0;
    QPointer<QQuickItem> selectorImage;

signals:
    void stateChanged();

private:
    SceneEvent* IconClickedForScene() { return &_iconClicked; }
    IntEvent _iconClicked;
    bool _selected = false;
};

// The row of page icons under a paged view: one icon per page (the children of its item), the current one
// marked. It never changes the page itself on a click; its listener decides.
class Pager : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _pageCount READ PageCount WRITE SetPageCountOnStart)
    Q_PROPERTY(QQmlComponent* _pageIconTemplate MEMBER _pageIconTemplate)
    Q_PROPERTY(QColor idleColor MEMBER idleColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectedColor MEMBER selectedColor NOTIFY colorsChanged)
    Q_PROPERTY(QUrl _idleSprite MEMBER _idleSprite)
    Q_PROPERTY(QUrl _selectedSprite MEMBER _selectedSprite)
    Q_PROPERTY(int currentPage READ CurrentPage NOTIFY pageChanged)
    Q_PROPERTY(folivo::SceneEvent* _pagerIconClicked READ PagerIconClickedForScene CONSTANT)
public:
    using Component::Component;

    Q_INVOKABLE void SetPageCount(int count);
    Q_INVOKABLE void SetPage(int pageIndex);
    Q_INVOKABLE void OnUserClickPagerIcon(int index) { _pagerIconClicked.Raise(index); }
    int PageCount() const { return _pageCount; }
    int CurrentPage() const { return _currentPageIndex; }
    IntEvent& PagerIconClicked() { return _pagerIconClicked; }

    QColor idleColor{221, 214, 210};
    QColor selectedColor{43, 38, 35};

signals:
    void colorsChanged();
    void pageChanged();

protected:
    void OnCreate() override;

private:
    void SetPageCountOnStart(int count);
    SceneEvent* PagerIconClickedForScene() { return &_pagerIconClicked; }

    IntEvent _pagerIconClicked;
    int _pageCount = 0;
    int _currentPageIndex = 0;
    QPointer<QQuickItem> currentPageIconImage;
    QPointer<QQmlComponent> _pageIconTemplate;
    QUrl _idleSprite;
    QUrl _selectedSprite;
};

}  // namespace folivo
