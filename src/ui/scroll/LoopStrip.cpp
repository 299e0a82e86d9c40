/*
 * Keeps a looping strip without gaps by shifting end cells a whole strip to either side as the
 * content scrolls. Step takes the direction from the proposed x and the last one, picks a branch
 * by the nearer end, and lets the four helpers move cells. Nothing is remembered between calls:
 * where a cell stands is read back from its own x. The wrap is seamless when the content's width
 * equals cell count × cell width, since cells shift by the latter and the content by the former.
 */
#include "ui/scroll/LoopStrip.h"

#include "ui/scroll/CellIndex.h"

#include <algorithm>
#include <cmath>

namespace folivo {

namespace {
// The clamp comes before the cast because a double outside int's range has no defined conversion;
// a value that is not finite gives 0, so no cell moves.
int Up(double v)
{
    return std::isfinite(v) ? static_cast<int>(std::ceil(std::clamp(v, -1e9, 1e9))) : 0;
}
}  // namespace

QList<QQuickItem*> LoopStrip::Cells() const
{
    QList<QQuickItem*> cells;
    if (content == nullptr) {
        return cells;
    }
    for (QQuickItem* child : content->childItems()) {
        // A repeater sits among the cells it makes, but is none of them.
        if (!child->inherits("QQuickRepeater")) {
            cells << child;
        }
    }
    return cells;
}

bool LoopStrip::AtHome(const QQuickItem* child, int i) const
{
    const double home = i * cellWidth;
    return tolerance > 0 ? std::abs(child->x() - home) < tolerance : child->x() == home;
}

bool LoopStrip::IsZero(double x) const
{
    return tolerance > 0 ? std::abs(x) < tolerance : x == 0;
}

void LoopStrip::BringFirstHome(int k) const
{
    const QList<QQuickItem*> cells = Cells();
    for (int i = 0; i < std::min({left + 1, k, static_cast<int>(cells.size())}); ++i) {
        if (!AtHome(cells[i], i)) {
            cells[i]->setX(i * cellWidth);
        }
    }
}

void LoopStrip::SendLastBeforeStart(int k) const
{
    const QList<QQuickItem*> cells = Cells();
    const int c = static_cast<int>(cells.size());
    for (int i = c - 1; i >= std::max(0, c - std::min(left + 1, k)); --i) {
        // A cell that has already been sent away is not at home and is left where it stands.
        if (AtHome(cells[i], i)) {
            cells[i]->setX((i - c) * cellWidth);
        }
    }
}

void LoopStrip::SendFirstAfterEnd(int k) const
{
    const QList<QQuickItem*> cells = Cells();
    const int c = static_cast<int>(cells.size());
    for (int i = 0; i < std::min({right + 1, k, c}); ++i) {
        if (AtHome(cells[i], i)) {
            cells[i]->setX((i + c) * cellWidth);
        }
    }
}

void LoopStrip::BringLastHome(int k) const
{
    const QList<QQuickItem*> cells = Cells();
    const int c = static_cast<int>(cells.size());
    for (int i = c - 1; i >= std::max(0, c - std::min(right + 1, k)); --i) {
        if (!AtHome(cells[i], i)) {
            cells[i]->setX(i * cellWidth);
        }
    }
}

// With 4 cells of 100 and no visible neighbours, moving left to -350 puts cell 0 at 400, behind
// the last. At -410 cell 0 goes back to 0, cell 3 to -100, and the answer is -10, which shows the
// same picture.
double LoopStrip::Step(double x, double last) const
{
    const double c = cellWidth;
    if (content == nullptr || c <= 0) {
        return x;
    }
    const double w = content->width();
    const int l = left;
    const int r = right;
    if (x < c * (r + 1) - w && x < last) {
        // Moving left, near the right end.
        const int k = Up((c * (r + 1) - w - x) / c);
        if (x < -w) {
            BringFirstHome(k);
            SendLastBeforeStart(l + 1);
            x += w;
        } else {
            SendFirstAfterEnd(k);
        }
    } else if (x > -c * (l + 1) && x > last) {
        // Moving right, near the left end.
        const int k = Up((x + c * (l + 1)) / c);
        if ((currentXPassesZero ? content->x() : x) > 0) {
            BringLastHome(k);
            SendFirstAfterEnd(r + 1);
            x -= w;
        } else {
            SendLastBeforeStart(k);
        }
    } else if (x < -c * l && x < last) {
        // Clear of the start: the cells lent to the left side go home, so that they are in place
        // when the right end comes near.
        BringLastHome(r + 1);
    } else if (x > c - w + c * r && x > last) {
        BringFirstHome(l + 1);
    } else if (IsZero(x)) {
        SendLastBeforeStart(l);
    }
    return x;
}

QList<int> LoopStrip::VisibleIndexes(int n, double s, bool loopable) const
{
    QList<int> indexes;
    if (n <= 0 || content == nullptr) {
        return indexes;
    }
    // A looping strip has n steps, so a result of n is cell 0 again; without looping the value 1
    // stands for the last cell, n - 1.
    int a = NearestCell(s * (loopable ? n : n - 1));
    a = a >= n ? a - n : std::max(a, 0);
    for (int j = left; j >= 1; --j) {
        const int i = a - j;
        indexes << (i < 0 ? i + n : i);
    }
    indexes << a;
    for (int j = 1; j <= right; ++j) {
        const int i = a + j;
        indexes << (i >= n ? i - n : i);
    }
    // The content lies off the current cell, so one more cell shows at one side: with cells of 100
    // and a = 1, an x of -130 adds the cell to the right, -70 the one to the left.
    const double x = std::abs(content->x());
    if (x > cellWidth * a) {
        const int i = a + right + 1;
        indexes << (i >= n ? i - n : i);
    } else if (x < cellWidth * a) {
        const int i = a - left - 1;
        indexes << (i < 0 ? i + n : i);
    }
    return indexes;
}

}  // namespace folivo
