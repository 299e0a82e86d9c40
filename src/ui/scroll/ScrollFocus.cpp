/*
 * Measures where elements lie in a scroll view and moves or hides them to suit. All of it rests on
 * the content's anchored y, which is 0 at the top and grows as the list scrolls down, and on the
 * normalized y, which runs the other way from 1 at the top to 0 at the bottom. Focusing takes a
 * rectangle now and scrolls in a delayed call, once the layout has changed. The header, footer and
 * visibility parts run once when ready and again on positionChanged, so they do no work while the
 * view rests.
 */
#include "ui/scroll/ScrollFocus.h"

#include "platform/scene/FrameLoop.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>

namespace folivo {

namespace {
// The smallest positive float, so a comparison with it only tells zero from non-zero; it is no
// tolerance for rounding.
constexpr double kEpsilon = std::numeric_limits<float>::denorm_min();

// Positioners lay out when the window polishes before it draws, which need not come before a delayed call of
// this frame: the element, what it holds and what holds it up to the content are laid out now, innermost first.
void LayOut(QQuickItem* item)
{
    for (QQuickItem* child : item->childItems()) {
        LayOut(child);
    }
    item->ensurePolished();
}

// Goes up to the content and includes it; a target outside the content is followed up to the root
// item.
void LayOutAround(QQuickItem* target, const QQuickItem* content)
{
    LayOut(target);
    for (QQuickItem* p = target->parentItem(); p != nullptr; p = p->parentItem()) {
        p->ensurePolished();
        if (p == content) {
            break;
        }
    }
}
}  // namespace

// Gives no rectangle for a null target, a visible area that is gone, or a vertical edge that maps
// to NaN or infinity. Only top and bottom are checked because the callers scroll vertically.
std::optional<QRectF> ScrollRectFocusSetter::RectIn(QQuickItem* target) const
{
    if (target == nullptr || !_visibleArea) {
        return std::nullopt;
    }
    const QRectF r = target->mapRectToItem(_visibleArea, target->boundingRect());
    if (!std::isfinite(r.top()) || !std::isfinite(r.bottom())) {
        return std::nullopt;
    }
    return r;
}

void ScrollRectFocusSetter::KillTween()
{
    if (_focusPositionTween) {
        _focusPositionTween->Kill(false);
        _focusPositionTween.reset();
    }
}

// With pinning, the rectangle is taken at once, while the element still stands where the user sees
// it; Focus compares it with the place after the layout. Call it before the change that moves the
// element.
void ScrollRectFocusSetter::SetFocusToElementVertically(QQuickItem* target, bool pinAtElementPosition)
{
    KillTween();
    if (pinAtElementPosition) {
        if (auto r = RectIn(target)) {
            targetRectInViewport = *r;
        }
    }
    // A second request before the delayed call replaces the first, so one Focus runs, for the
    // latest target. An id of 0 means that none is waiting.
    if (_pending != 0) {
        CancelCall(_pending);
    }
    // After the layout of this frame has settled.
    QPointer<QQuickItem> guarded = target;
    _pending = CallLater(0, [this, guarded] {
        _pending = 0;
        if (guarded) {
            Focus(guarded);
        }
    });
}

// Lays out first, since the rectangles are stale until then, next undoes the shift since pinning,
// and last scrolls if an edge still sticks out.
void ScrollRectFocusSetter::Focus(QQuickItem* target)
{
    if (!_scrollRect || !_visibleArea || _scrollRect->Content() == nullptr) {
        return;
    }
    LayOutAround(target, _scrollRect->Content());
    auto r = RectIn(target);
    if (!r) {
        return;
    }
    // How far the element's top edge has moved up since it was pinned: the list follows it back.
    const double shift = targetRectInViewport.top() - r->top();
    // Pinned at top 200 and now at 140, the shift is 60: lowering the anchored y by 60 moves the
    // content down and the element back to 200. An element that moved down gives a negative shift
    // and is left there.
    if (shift > kEpsilon) {
        const QPointF p = _scrollRect->ContentAnchoredPosition();
        _scrollRect->SetContentAnchoredPosition(QPointF(p.x(), p.y() - shift));
        // The content has just moved, so the old rectangle no longer holds for the edge tests
        // below.
        r = RectIn(target);
        if (!r) {
            return;
        }
    }
    const double h = _visibleArea->height();
    if (_scrollRect->ContentSize().height() <= h) {
        return;  // nothing to scroll
    }
    const double top = r->top();
    // Room left under the element, negative when it sticks out. In an area 600 high, an element
    // from 500 to 650 gives -50 and goes to the lower border; one taller than the area is aligned
    // by its top instead, so that its beginning shows.
    const double bottom = h - r->bottom();
    if (top < 0) {
        BringToBorder(target, true);
    } else if (bottom < 0) {
        BringToBorder(target, r->height() > h);
    }
}

void ScrollRectFocusSetter::BringToBorder(QQuickItem* target, bool toTop)
{
    auto r = RectIn(target);
    if (!r) {
        return;
    }
    const double h = _visibleArea->height();
    const QPointF p = _scrollRect->ContentAnchoredPosition();
    const double range = std::max(0.0, _scrollRect->ContentSize().height() - _scrollRect->height());
    // With the anchored y at 100, the element's bottom at 650, a height of 600 and a padding of
    // 20, the new y is 100 + (650 - 580) = 170. The clamp keeps the content from being scrolled
    // past either end.
    double y = toTop ? p.y() + r->top() : p.y() + (r->bottom() - (h - _bottomPadding));
    y = std::clamp(y, 0.0, range);
    _scrollRect->StopMovement();
    // A range of 0 must leave here, as the normalized position below divides by it.
    if (!_animated || range <= 0) {
        _scrollRect->SetContentAnchoredPosition(QPointF(p.x(), y));
        return;
    }
    ScrollView* view = _scrollRect;
    // Turns the direction round: y 170 in a range of 680 becomes 1 - 0.25 = 0.75.
    const double normalized = 1 - y / range;
    _focusPositionTween = Tweens::Number(
        view, [view] { return view->NormalizedPosition().y(); },
        [view](double v) { view->SetNormalizedPosition(QPointF(view->NormalizedPosition().x(), v)); }, normalized, 1.2);
}

void ScrollRectWithHeaderAndFooter::OnReady()
{
    if (!_scrollRect) {
        return;
    }
    connect(_scrollRect, &ScrollView::positionChanged, this, &ScrollRectWithHeaderAndFooter::Place);
    if (_scrollRect->Content() != nullptr) {
        connect(_scrollRect->Content(), &QQuickItem::heightChanged, this, &ScrollRectWithHeaderAndFooter::Place);
    }
    Place();
}

void ScrollRectWithHeaderAndFooter::Place()
{
    if (!_scrollRect || _scrollRect->Content() == nullptr) {
        return;
    }
    QQuickItem* content = _scrollRect->Content();
    // Start positions are read once, before the layout group is switched off and before the first
    // setY here; read later, they would be this method's own results.
    if (!_initialized) {
        _initialized = true;
        if (_headerRT) {
            _headerPosYStart = _headerRT->y();
        }
        if (_footerRT) {
            _footerPosYStart = _footerRT->y();
            const double contentBottom =
                content->mapToItem(_footerRT->parentItem(), QPointF(0, content->height() * content->scale())).y();
            _footerGap = _footerRT->y() - contentBottom;
        }
    }
    // From now on header and footer are placed here, not by the layout.
    if (_verticalLayoutGroup && _verticalLayoutGroup->isEnabled()) {
        _verticalLayoutGroup->setEnabled(false);
    }
    const double scrolled = _scrollRect->ContentAnchoredPosition().y();
    if (_headerRT) {
        // With a start of 0, scrolling by 80 puts the header at -80. Pulling the content down by
        // 30 gives 30, which pinning holds at 0.
        double y = _headerPosYStart - scrolled;
        if (_pinHeader && y > _headerPosYStart) {
            y = _headerPosYStart;  // pulled down: the header stays where it started
        }
        _headerRT->setY(y);
    }
    if (_footerRT && _footerRT->parentItem() != nullptr) {
        const double contentBottom =
            content->mapToItem(_footerRT->parentItem(), QPointF(0, content->height() * content->scale())).y();
        double y = contentBottom + _footerGap;
        if (_pinFooter && y < _footerPosYStart) {
            y = _footerPosYStart;  // pulled up: the footer stays where it started
        }
        _footerRT->setY(y);
    }
}

// By default an element counts as visible when its top right or bottom left corner is in the area.
// By borders only the vertical extent counts: one from -100 to 700 over an area of 0 to 600 has
// both corners outside, yet is visible.
bool ScrollRectContentObject::IsInVisibleArea(QQuickItem* visibleArea) const
{
    QQuickItem* own = Object();
    if (own == nullptr || visibleArea == nullptr) {
        return false;
    }
    const QRectF area = visibleArea->boundingRect();
    const QPointF topRight = own->mapToItem(visibleArea, QPointF(own->width(), 0));
    const QPointF bottomLeft = own->mapToItem(visibleArea, QPointF(0, own->height()));
    if (!_calculateByBorders) {
        return area.contains(topRight) || area.contains(bottomLeft);
    }
    // Off only when it lies wholly below or wholly above the viewport.
    return !(topRight.y() > area.bottom() || bottomLeft.y() < area.top());
}

bool ScrollRectContentObject::IsShown() const
{
    return !_hidden;
}

void ScrollRectContentObject::SetShown(bool shown)
{
    QQuickItem* own = Object();
    // Leaving when nothing changes also protects the kept opacity: hiding twice would otherwise
    // store 0, and the element would come back transparent.
    if (own == nullptr || shown == !_hidden) {
        return;
    }
    if (!shown) {
        _keptOpacity = own->opacity();
        // Opacity rather than visibility, because Qt Quick positioners leave out invisible items
        // and the rest of the list would move up.
        own->setOpacity(0);
        own->setEnabled(false);
    } else {
        own->setOpacity(_keptOpacity);
        own->setEnabled(true);
    }
    _hidden = !shown;
}

// Searches the tree only while the stored list is empty and then keeps what it found. Elements
// destroyed since are left out of the returned list.
QList<ScrollRectContentObject*> ScrollRectContentActiveStateHandler::TargetContents()
{
    if (_targetContents.isEmpty() && Object() != nullptr) {
        // Through the item tree: a repeater's elements are items below, not QObject children.
        std::function<void(QQuickItem*)> collect = [&](QQuickItem* item) {
            for (QQuickItem* child : item->childItems()) {
                if (auto* o = FindOn<ScrollRectContentObject>(child)) {
                    _targetContents.append(o);
                }
                collect(child);
            }
        };
        collect(Object());
    }
    QList<ScrollRectContentObject*> list;
    for (const auto& o : _targetContents) {
        if (o) {
            list.append(o);
        }
    }
    return list;
}

void ScrollRectContentActiveStateHandler::OnReady()
{
    // A view set from outside wins; otherwise the nearest one is taken, starting at the own item.
    if (!_scrollRect) {
        for (QQuickItem* p = Object(); p != nullptr; p = p->parentItem()) {
            if (auto* view = qobject_cast<ScrollView*>(p)) {
                _scrollRect = view;
                break;
            }
        }
    }
    if (_scrollRect) {
        // On every movement rather than every frame: a list at rest costs nothing.
        connect(_scrollRect, &ScrollView::positionChanged, this, &ScrollRectContentActiveStateHandler::Check);
        // The signal comes only with movement, so the first state has to be set here.
        Check();
    }
}

void ScrollRectContentActiveStateHandler::Check()
{
    if (!_scrollRect) {
        return;
    }
    for (ScrollRectContentObject* o : TargetContents()) {
        if (o->IsActiveScrollContent()) {
            o->SetShown(o->IsInVisibleArea(_scrollRect));
        }
    }
}

void ScrollViewPositionResetter::ResetScrollRectPosition()
{
    if (!_scrollRect) {
        return;
    }
    const QPointF n = _scrollRect->NormalizedPosition();
    // Already at the top left corner, or pulled beyond it, so there is nothing to animate.
    if (n.y() >= 1 && n.x() <= 0) {
        return;
    }
    ScrollView* view = _scrollRect;
    // Two running tweens would both write the position.
    if (_tween) {
        _tween->Kill(false);
    }
    _tween = Tweens::Point(
        view, [view] { return view->NormalizedPosition(); }, [view](QPointF p) { view->SetNormalizedPosition(p); },
        QPointF(0, 1), 0.2);
}

}  // namespace folivo
