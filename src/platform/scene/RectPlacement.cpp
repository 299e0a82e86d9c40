/*
 * Keeps an item's anchored offset in a transform that is its direct child: the first write creates
 * it, later writes reuse it, and an item without one reads as (0, 0).
 */
#include "platform/scene/RectPlacement.h"

#include <QMatrix4x4>
#include <QQuickItem>

namespace folivo {

namespace {
class AnchoredOffset : public QQuickTransform {
public:
    explicit AnchoredOffset(QObject* parent) : QQuickTransform(parent) {}
    // Qt's y axis points down, so the sign is flipped: (10, 20) moves the item 10 right and 20 up.
    void applyTo(QMatrix4x4* matrix) const override { matrix->translate(float(offset.x()), float(-offset.y())); }
    void Set(QPointF value)
    {
        if (value != offset) {
            offset = value;
            update();
        }
    }
    QPointF offset;
};

AnchoredOffset* Find(const QQuickItem* item)
{
    return item == nullptr ? nullptr : item->findChild<AnchoredOffset*>(QString(), Qt::FindDirectChildrenOnly);
}
}  // namespace

namespace RectPlacement {

QPointF AnchoredPosition(const QQuickItem* item)
{
    const AnchoredOffset* offset = Find(item);
    return offset != nullptr ? offset->offset : QPointF();
}

void SetAnchoredPosition(QQuickItem* item, QPointF position)
{
    if (item == nullptr) {
        return;
    }
    AnchoredOffset* offset = Find(item);
    if (offset == nullptr) {
        // The parent makes Find see it and deletes it with the item; appendToItem makes it take
        // effect.
        offset = new AnchoredOffset(item);
        offset->appendToItem(item);
    }
    offset->Set(position);
}

QSizeF Size(const QQuickItem* item)
{
    // A null item gives Qt's invalid size, -1 by -1.
    return item != nullptr ? item->size() : QSizeF();
}

QPointF Pivot(const QQuickItem* /*item*/)
{
    return {0.5, 0.5};
}

}  // namespace RectPlacement

}  // namespace folivo
