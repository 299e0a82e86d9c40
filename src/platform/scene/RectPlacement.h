#pragma once

#include <QPointF>
#include <QSizeF>

class QQuickItem;

namespace folivo {

// The one place that speaks of a layout rectangle the way panels and scroll code compute with it: an
// anchored position is the item's offset from where its layout put it, with y pointing up, and the pivot is
// its centre. The offset is a transform, so it never fights the item's anchors.
namespace RectPlacement {
QPointF AnchoredPosition(const QQuickItem* item);
void SetAnchoredPosition(QQuickItem* item, QPointF position);
QSizeF Size(const QQuickItem* item);
QPointF Pivot(const QQuickItem* item);
}  // namespace RectPlacement

}  // namespace folivo
