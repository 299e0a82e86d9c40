#pragma once

#include <QList>
#include <QQuickItem>

namespace folivo {

// The cells of a horizontal strip that can loop, shared by the looping grids: child i stands at home at
// i × cell width; while looping a child may stand one strip's width before its home or after it, so that the
// strip has no ends.
class LoopStrip {
public:
    QQuickItem* content = nullptr;
    double cellWidth = 0;
    int left = 0;   // cells to the left of the current one that count as visible
    int right = 0;  // and to its right
    // Within this distance a child counts as at home and the content as at 0; 0 asks for exact equality.
    double tolerance = 0;
    // Whether the content's current x, rather than the proposed one, tells that it has passed 0 to the right.
    bool currentXPassesZero = false;

    // The content's children that are cells: helpers such as a repeater are none.
    QList<QQuickItem*> Cells() const;
    bool AtHome(const QQuickItem* child, int i) const;
    bool IsZero(double x) const;

    // One loop step for a proposed content x (`last` is the x after the previous step): moves children from one
    // end to the other and answers the x to set, shifted by the strip's width where it passed an end.
    double Step(double x, double last) const;
    // The indexes of the cells in view for n cells at scroll value s, the current one and its neighbours.
    QList<int> VisibleIndexes(int n, double s, bool loopable) const;

private:
    void BringFirstHome(int k) const;
    void SendLastBeforeStart(int k) const;
    void SendFirstAfterEnd(int k) const;
    void BringLastHome(int k) const;
};

}  // namespace folivo
