#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QPointer>
#include <QQmlComponent>

namespace folivo {

// One dot of the library's pager: shows its active object while it is the current page.
class PagerDot : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _activeGO MEMBER _activeGO)
    Q_PROPERTY(folivo::SceneEvent* Selected READ SelectedForScene CONSTANT)
public:
    using Component::Component;
    IntEvent& SelectedEvent() { return _selected; }
    // A tap on the dot: its index among its siblings.
    Q_INVOKABLE void OnClick();
    Q_INVOKABLE void SetActive(bool isActive);

private:
    SceneEvent* SelectedForScene() { return &_selected; }
    QPointer<QQuickItem> _activeGO;
    IntEvent _selected;
};

// The library's pager: one dot per child of an observed object, rebuilt whenever that child count changes,
// with optional previous and next buttons.
class LibraryPager : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _oberservedTransform READ Observed WRITE SetObserved)
    Q_PROPERTY(QQuickItem* _buttonPrev MEMBER _buttonPrev)
    Q_PROPERTY(QQuickItem* _dotsTransform MEMBER _dotsTransform)
    Q_PROPERTY(QQuickItem* _buttonNext MEMBER _buttonNext)
    Q_PROPERTY(QQmlComponent* _dotTemplate MEMBER _dotTemplate)
    Q_PROPERTY(folivo::SceneEvent* DotSelected READ DotSelectedForScene CONSTANT)
public:
    using Component::Component;
    QQuickItem* Observed() const { return _observed; }
    void SetObserved(QQuickItem* observed);
    IntEvent& DotSelectedEvent() { return _dotSelected; }
    Q_INVOKABLE void SetActiveIndex(int index);
    int DotCount() const;

protected:
    void OnCreate() override;

private:
    void Check();
    void Rebuild();
    SceneEvent* DotSelectedForScene() { return &_dotSelected; }

    QPointer<QQuickItem> _observed;
    QPointer<QQuickItem> _buttonPrev;
    QPointer<QQuickItem> _dotsTransform;
    QPointer<QQuickItem> _buttonNext;
    QPointer<QQmlComponent> _dotTemplate;
    IntEvent _dotSelected;
    int _lastChildCount = -1;
};

}  // namespace folivo
