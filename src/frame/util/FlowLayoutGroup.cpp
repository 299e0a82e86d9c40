/*
 * Sizes the visible children and places them in wrapping rows or columns. Property setters emit
 * layoutChanged, which the constructor ties to polish(); child changes and a new size of the item
 * request a polish as well. Qt then calls updatePolish() before the next frame, and that runs
 * UpdateLayout(). UpdateLayout() places the children one after another, lets Spread() move those
 * of a finished line apart, and publishes the computed height through the implicit height and
 * contentHeightChanged.
 */
#include "frame/util/FlowLayoutGroup.h"

#include <cmath>

namespace folivo {

namespace {
double PreferredWidthOf(const QQuickItem* item)
{
    // An item without an implicit size, such as a plain rectangle, keeps the width it has.
    return item->implicitWidth() > 0 ? item->implicitWidth() : item->width();
}
double PreferredHeightOf(const QQuickItem* item)
{
    return item->implicitHeight() > 0 ? item->implicitHeight() : item->height();
}
}  // namespace

FlowLayoutGroup::FlowLayoutGroup(QQuickItem* parent) : QQuickItem(parent)
{
    // polish() only marks the item, so several property changes before a frame cost one layout
    // pass. The padding properties have no setters; their writes reach the layout through this
    // same signal.
    connect(this, &FlowLayoutGroup::layoutChanged, this, [this] { polish(); });
}

void FlowLayoutGroup::SetCellSize(QSizeF size)
{
    _cellSize = size;
    emit layoutChanged();
}
void FlowLayoutGroup::SetSpacing(QSizeF spacing)
{
    _spacing = spacing;
    emit layoutChanged();
}
void FlowLayoutGroup::SetHorizontal(bool horizontal)
{
    _horizontal = horizontal;
    emit layoutChanged();
}
void FlowLayoutGroup::SetForceExpand(bool expand)
{
    _forceExpand = expand;
    emit layoutChanged();
}
void FlowLayoutGroup::SetForceExpandLastLine(bool expand)
{
    _forceExpandLastLine = expand;
    emit layoutChanged();
}

double FlowLayoutGroup::MinimumWidth() const
{
    // Room for one cell between the paddings. The cell size feeds only the two width hints;
    // UpdateLayout() goes by the children's own sizes.
    return _left + _right + _cellSize.width();
}

double FlowLayoutGroup::PreferredWidth() const
{
    const auto n = static_cast<double>(Children().size());
    // Aims at a roughly square grid: five children need ceil(2.24) = 3 columns, so cells of 100
    // with spacing 10 give 3 * 110 - 10 = 320 plus the paddings. The subtraction removes the
    // spacing behind the last column.
    return (_cellSize.width() + _spacing.width()) * std::ceil(std::sqrt(n)) + _left + _right - _spacing.width();
}

QList<QQuickItem*> FlowLayoutGroup::Children() const
{
    QList<QQuickItem*> out;
    for (QQuickItem* child : childItems()) {
        // Hidden children take no place, which is why visibleChanged is watched in itemChange().
        if (child->isVisible()) {
            out << child;
        }
    }
    return out;
}

void FlowLayoutGroup::Changed()
{
    polish();
}

void FlowLayoutGroup::itemChange(ItemChange change, const ItemChangeData& data)
{
    if (change == ItemChildAddedChange && data.item != nullptr) {
        QQuickItem* child = data.item;
        // Only implicit sizes are watched. The layout sets the real sizes itself, so listening to
        // those would let a pass request another one.
        for (auto signal :
             {&QQuickItem::implicitWidthChanged, &QQuickItem::implicitHeightChanged, &QQuickItem::visibleChanged}) {
            connect(child, signal, this, &FlowLayoutGroup::Changed);
        }
        polish();
    } else if (change == ItemChildRemovedChange && data.item != nullptr) {
        // A child moved to another parent lives on; without this its changes would still trigger
        // layouts here.
        disconnect(data.item, nullptr, this, nullptr);
        polish();
    }
    QQuickItem::itemChange(change, data);
}

void FlowLayoutGroup::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move of the item does not affect where lines wrap.
    if (newGeometry.size() != oldGeometry.size()) {
        polish();
    }
}

void FlowLayoutGroup::updatePolish()
{
    UpdateLayout();
}

// Moves the children along one axis only; the other coordinate keeps the value UpdateLayout() gave
// it. The children must already have their final sizes, since each position builds on the size of
// the one before.
void FlowLayoutGroup::Spread(const QList<QQuickItem*>& line, double usable, double start, double fill, double spacing,
                             bool alongX)
{
    if (line.size() < 2) {
        return;  // one child stays at the line's start
    }
    const double gap = GetExpandDistance(static_cast<int>(line.size()), fill, usable, spacing);
    double at = start;
    for (QQuickItem* child : line) {
        if (alongX) {
            child->setX(at);
            at += child->width() + gap;
        } else {
            child->setY(at);
            at += child->height() + gap;
        }
    }
}

double FlowLayoutGroup::GetExpandDistance(int itemCount, double currentFill, double usableMaxSize, double spacing)
{
    if (itemCount < 2) {
        return 0;
    }
    // One spacing per child is taken out of the fill before the rest is shared among the gaps.
    // Three children of 100 with spacing 10 and a fill of 330 in a usable 400 get (400 - 300) / 2
    // = 50.
    return (usableMaxSize - (currentFill - itemCount * spacing)) / (itemCount - 1);
}

void FlowLayoutGroup::UpdateLayout()
{
    const QList<QQuickItem*> children = Children();
    const double usableW = width() - _left - _right;
    const double usableH = height() - _top - _bottom;
    const double sx = _spacing.width();
    const double sy = _spacing.height();
    // All sizes are set before any placing, because the wrap tests below read the size of the next
    // child.
    for (QQuickItem* child : children) {
        child->setSize({PreferredWidthOf(child), PreferredHeightOf(child)});
    }
    double currentRowWidth = 0;
    double totalHeight = 0;
    double lastMax = 0;
    double rowTallest = 0;
    double firstRowHeight = 0;
    bool firstRow = true;
    QList<QQuickItem*> line;
    for (qsizetype i = 0; i < children.size(); ++i) {
        QQuickItem* child = children[i];
        child->setPosition({_left + currentRowWidth, _top + totalHeight});
        line << child;
        const bool last = i + 1 == children.size();
        if (_horizontal) {
            currentRowWidth += child->width();
            if (child->height() > rowTallest) {
                rowTallest = lastMax = child->height();
                if (firstRow) {
                    firstRowHeight = rowTallest;
                }
            }
            // Leaving before the wrap test keeps the final line and its fill intact for the
            // spreading after the loop.
            if (last) {
                break;
            }
            // Looks ahead to the next child. With a usable width of 300, spacing 10 and children
            // of 100, the second ends at 210, and 210 + 10 + 100 = 320 starts a new row. A child
            // wider than the whole row still gets placed, alone in its row.
            if (currentRowWidth + sx + children[i + 1]->width() > usableW) {
                if (_forceExpand) {
                    Spread(line, usableW, _left, currentRowWidth, sx, true);
                }
                line.clear();
                currentRowWidth = 0;
                totalHeight += rowTallest + sy;
                rowTallest = lastMax = 0;
                firstRow = false;
            } else {
                currentRowWidth += sx;
            }
        } else {
            // In column mode totalHeight is the offset within the column and already holds the
            // spacing below the child, while currentRowWidth is the column's left offset.
            totalHeight += child->height() + sy;
            lastMax = std::max(lastMax, child->width());
            if (last) {
                break;
            }
            if (totalHeight + children[i + 1]->height() + sy > usableH) {
                if (_forceExpand) {
                    Spread(line, usableH, _top, totalHeight, sy, false);
                }
                line.clear();
                totalHeight = 0;
                // The next column starts beyond the widest child of this one.
                currentRowWidth += lastMax + sx;
                lastMax = 0;
            }
        }
    }
    // The loop spreads a line only when another follows, so the last one is handled here under its
    // own switch.
    if (_forceExpand && _forceExpandLastLine && !line.isEmpty()) {
        if (_horizontal) {
            Spread(line, usableW, _left, currentRowWidth, sx, true);
        } else {
            Spread(line, usableH, _top, totalHeight, sy, false);
        }
    }
    const double content = _horizontal ? firstRowHeight + totalHeight : totalHeight;
    // A new implicit height can resize this item and so request another pass; when that pass finds
    // the same content height, nothing more is announced.
    if (content != _preferredHeight) {
        _preferredHeight = _minHeight = content;
        setImplicitHeight(content + _top + _bottom);
        emit contentHeightChanged();
    }
}

}  // namespace folivo
