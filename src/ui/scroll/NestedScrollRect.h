#pragma once

#include "platform/widgets/ScrollView.h"

namespace folivo {

// A scroll view inside another that passes drags across its own axes to all the scroll views around it
// (a sideways strip in a vertical list: vertical drags scroll the list).
class NestedScrollRect : public folivo::ScrollView {
    Q_OBJECT
    QML_ELEMENT
public:
    explicit NestedScrollRect(QQuickItem* parent = nullptr);

    void OnInitializePotentialDrag(PointerData& data) override;
    void OnBeginDrag(PointerData& data) override;
    void OnDrag(PointerData& data) override;
    void OnEndDrag(PointerData& data) override;

    bool RoutesToParent() const { return _routeToParent; }

private:
    bool _routeToParent = false;
};

}  // namespace folivo
