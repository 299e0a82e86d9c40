#pragma once

#include "platform/scene/Event.h"
#include "platform/widgets/ScrollView.h"

#include <QPointer>

namespace folivo {

// The scroll view a snapping grid drives: it reports its drags as events and hands a drag across its own axis
// to one parent scroll view, judged by the axes of both.
class ScrollRectExtended : public folivo::ScrollView {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::ScrollView* parentScrollRect MEMBER parentScrollRect NOTIFY parentScrollRectChanged)
public:
    explicit ScrollRectExtended(QQuickItem* parent = nullptr);

    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;

    bool SendEventsToParent() const { return sendEventsToParent; }

    Event<PointerData&> onDragStart;
    Event<PointerData&> onDragging;
    Event<PointerData&> onDragEnd;

    QPointer<ScrollView> parentScrollRect;

signals:
    void parentScrollRectChanged();

protected:
    void OnStart() override;

private:
    bool sendEventsToParent = false;
};

}  // namespace folivo
