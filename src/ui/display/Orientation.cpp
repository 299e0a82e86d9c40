/*
 * Handles screen orientation and safe areas, and passes item widths on to other items. The
 * orientation helper saves the device's state, changes it and later puts it back. The safe-area
 * helpers turn the device's safe rectangle, in pixels with y up, into parent fractions, and
 * PlaceAtAnchors flips those into QML's downward y. SafeAreaHelper then raises its event, on which
 * the strip and layout-padding components update themselves. The width setters at the end copy
 * their own item's width to a controlled item whenever it changes.
 */
#include "ui/display/Orientation.h"

#include <QQmlProperty>

#include <cmath>

namespace folivo {

namespace {
QSizeF ScreenSizeF()
{
    const QSize s = Device::Current().ScreenSize();
    return {static_cast<double>(s.width()), static_cast<double>(s.height())};
}

// Places an item at anchors (fractions of its parent, y up) and keeps it there as the parent resizes, as
// anchors do: a change of the window's height alone still reaches the fitted item.
void PlaceAtAnchors(QQuickItem* item, const QRectF& anchors, const QObject* owner, QMetaObject::Connection* w,
                    QMetaObject::Connection* h)
{
    QQuickItem* parent = item != nullptr ? item->parentItem() : nullptr;
    if (parent == nullptr) {
        return;
    }
    // The connections below belong to owner, not to the item, so they can fire after the item is
    // destroyed; the weak pointer lets place notice that.
    const QPointer<QQuickItem> guarded(item);
    auto place = [guarded, anchors] {
        if (!guarded || guarded->parentItem() == nullptr) {
            return;
        }
        const QQuickItem* p = guarded->parentItem();
        guarded->setX(anchors.left() * p->width());
        // With y up, the rectangle's bottom() is its larger y, the upper anchor. Anchors from 0.1
        // to 0.95 in a parent 1000 high give y 50 and height 850, leaving 100 free below.
        guarded->setY((1 - anchors.bottom()) * p->height());
        guarded->setWidth(anchors.width() * p->width());
        guarded->setHeight(anchors.height() * p->height());
    };
    // Without this, each new safe area would add another pair of handlers, and the older ones
    // would go on placing the item at outdated anchors.
    QObject::disconnect(*w);
    QObject::disconnect(*h);
    *w = QObject::connect(parent, &QQuickItem::widthChanged, owner, place);
    *h = QObject::connect(parent, &QQuickItem::heightChanged, owner, place);
    // The signals fire only on later resizes, so the first placement is made here.
    place();
}

bool IsAllowedBefore(Orientation now, const AutoRotation& saved)
{
    switch (now) {
        case Orientation::LandscapeLeft:
            return saved.landscapeLeft;
        case Orientation::LandscapeRight:
            return saved.landscapeRight;
        case Orientation::Portrait:
            return saved.portrait;
        case Orientation::PortraitUpsideDown:
            return saved.portraitUpsideDown;
    }
    return true;
}
}  // namespace

bool ScreenOrientationHelper::BeginOrientationChange(ScreenOrientation allowed)
{
    _allowedScreenOrientation = allowed;
    // Unknown means no change: the flag stays false, and the methods that put things back then
    // return at once.
    _screenOrientationChanged = allowed != ScreenOrientation::Unknown;
    if (!_screenOrientationChanged) {
        return false;
    }
    Device& device = Device::Current();
    // Has to be read before the request below, which may change it. There is room for one saved
    // state only, so a second change before the first is undone replaces it.
    _orientationBefore = device.CurrentOrientation();
    if (allowed != ScreenOrientation::AutoRotation) {
        // The cast relies on both enums giving the same number to the same orientation.
        device.RequestOrientation(static_cast<Orientation>(static_cast<int>(allowed)));
    }
    return true;
}

void ScreenOrientationHelper::SetNewScreenOrientation(ScreenOrientation allowed)
{
    if (!BeginOrientationChange(allowed) || allowed != ScreenOrientation::AutoRotation) {
        return;
    }
    Device& device = Device::Current();
    _saved = device.GetAutoRotation();
    device.SetAutoRotation(AutoRotation{true, false, true, true});
}

void ScreenOrientationHelper::ChangeBackToFormerScreenOrientation()
{
    if (!_screenOrientationChanged) {
        return;
    }
    Device& device = Device::Current();
    const Orientation now = device.CurrentOrientation();
    // Turns the screen back only if the saved rules forbid how it is held now. After starting in
    // portrait, a device now in landscape left stays there if the saved rules allow it, and is
    // asked for portrait if they do not.
    if (now != _orientationBefore && !IsAllowedBefore(now, _saved)) {
        device.RequestOrientation(_orientationBefore);
    }
    device.SetAutoRotation(_saved);
    // Auto-rotation is then in force again under the restored rules; the desktop has nothing more to do.
}

void ScreenOrientationHelper::LockScreenOrientation(ScreenOrientation allowed)
{
    if (!BeginOrientationChange(allowed)) {
        return;
    }
    Device& device = Device::Current();
    // Saved for every kind of lock, before the switch overwrites the rules; BeginOrientationChange
    // has already requested a fixed orientation by now.
    _saved = device.GetAutoRotation();
    switch (allowed) {
        case ScreenOrientation::Portrait:
            device.SetAutoRotation(AutoRotation{true, false, false, false});
            break;
        case ScreenOrientation::LandscapeLeft:
            device.SetAutoRotation(AutoRotation{false, false, true, true});
            break;
        case ScreenOrientation::AutoRotation:
            device.SetAutoRotation(AutoRotation{true, false, true, true});
            break;
        default:
            break;  // upside down and landscape right stay as requested
    }
}

void ScreenOrientationHelper::ReleaseScreenOrientation()
{
    if (!_screenOrientationChanged) {
        return;
    }
    // Cleared first, so a second release without a new lock does nothing. Here the former
    // orientation is requested unconditionally, unlike in ChangeBackToFormerScreenOrientation.
    _screenOrientationChanged = false;
    Device& device = Device::Current();
    device.RequestOrientation(_orientationBefore);
    device.SetAutoRotation(_saved);
}

QRectF SafeAreaHelper::AnchorsFor(const QRectF& s, QSizeF screen, bool top, bool bottom)
{
    const double w = screen.width();
    const double h = screen.height();
    // With no screen size yet the whole parent is used, which also avoids dividing by zero.
    if (w <= 0 || h <= 0) {
        return {0, 0, 1, 1};
    }
    const bool landscape = w > h;
    // With y up, topLeft() is the lower left corner. Landscape insets every edge; in portrait the
    // flags decide. On a 1000 by 2000 screen with a safe area from y 100 to 1900, top alone gives
    // anchors from 0 to 0.95 in height, and both flags give 0.05 to 0.95.
    const QPointF lower = landscape || bottom ? s.topLeft() : QPointF(0, 0);
    const QPointF upper = landscape || top ? s.topLeft() + QPointF(s.width(), s.height()) : QPointF(s.width(), h);
    return QRectF(QPointF(lower.x() / w, lower.y() / h), QPointF(upper.x() / w, upper.y() / h));
}

PaddingRect SafeAreaHelper::PaddingsFor(const QRectF& s, QSizeF screen, QSizeF full)
{
    const double w = screen.width();
    const double h = screen.height();
    PaddingRect p;
    if (w <= 0 || h <= 0) {
        return p;
    }
    double length = full.height();
    // The full size was taken once and may belong to the other orientation; the side that now runs
    // along the screen's height is then its width.
    if ((w / h > 1 && full.height() > full.width()) || (w / h < 1 && full.width() > full.height())) {
        length = full.width();
    }
    // Converts screen pixels to item units. For a 1000 by 2000 screen, a 500 by 1000 item and a
    // safe area from y 100 to 1900, f is 0.5 and top and bottom are 50 each. Turned to 2000 by
    // 1000, f is 500 / 1000, again 0.5.
    const double f = length / h;
    p.Top = static_cast<float>(f * (h - s.y() - s.height()));
    p.Bottom = static_cast<float>(f * s.y());
    p.Left = static_cast<float>(f * s.x());
    p.Right = static_cast<float>(f * (w - s.x() - s.width()));
    return p;
}

void SafeAreaHelper::OnCreate()
{
    if (Object() != nullptr) {
        // Must come before CheckForUpdate, which can shrink this very item to the safe area; the
        // paddings are measured against the unfitted size.
        _fullScreenRect = Object()->size();
    }
    connect(&Device::Current(), &Device::screenChanged, this, &SafeAreaHelper::CheckForUpdate);
    CheckForUpdate();
}

void SafeAreaHelper::CheckForUpdate()
{
    const QRectF safe = Device::Current().SafeArea();
    const int width = Device::Current().ScreenSize().width();
    if (safe != _lastSafeArea && width != _lastWidth) {
        UpdateSafeArea();
    }
}

void SafeAreaHelper::UpdateSafeArea()
{
    // Fitting comes first, so that listeners find the new placement and paddings when the event
    // reaches them.
    Fit(Device::Current().SafeArea());
    _safeAreaChanged.Raise();
    emit safeAreaChanged();
}

void SafeAreaHelper::Fit(const QRectF& safe)
{
    const QSizeF screen = ScreenSizeF();
    QQuickItem* item = Object();
    // The flag alone decides, with no platform test here. When it is off the item stays where it
    // is, but the safe area is still recorded and the paddings are still computed.
    if (_useOnAndroid && item != nullptr) {
        PlaceAtAnchors(item, AnchorsFor(safe, screen, _top, _bottom), this, &_parentWidth, &_parentHeight);
    }
    _lastSafeArea = safe;
    _lastWidth = static_cast<int>(screen.width());
    if (_calculateUnsafePaddings) {
        _paddings = PaddingsFor(safe, screen, _fullScreenRect);
    }
}

void AdoptRectTransformSizeFromUnsafeArea::OnCreate()
{
    if (_safeAreaHelper) {
        _safeAreaHelper->SafeAreaChanged().AddListener(this, [this] { Resize(); }, this);
    }
    // The fitted area follows its parent's size between two safe-area changes: the strips follow it too.
    for (QQuickItem* area : {_safeAreaRectTransform.data(), _unsafeAreaRectTransform.data()}) {
        if (area != nullptr) {
            connect(area, &QQuickItem::yChanged, this, &AdoptRectTransformSizeFromUnsafeArea::Resize);
            connect(area, &QQuickItem::heightChanged, this, &AdoptRectTransformSizeFromUnsafeArea::Resize);
        }
    }
}

void AdoptRectTransformSizeFromUnsafeArea::Resize()
{
    QQuickItem* own = Object();
    if (own == nullptr || !_safeAreaRectTransform || !_unsafeAreaRectTransform) {
        return;
    }
    const double d = _unsafeAreaRectTransform->height() - _safeAreaRectTransform->height();
    double above = 0;
    double below = 0;
    // When the safe area is as tall as the full one, both strips stay 0 and the writes below take
    // back any earlier margins.
    if (d > 0) {
        // The safe area's centre in the full area's space, y up from its centre.
        const QPointF centre = _safeAreaRectTransform->mapToItem(
            _unsafeAreaRectTransform,
            QPointF(_safeAreaRectTransform->width() / 2, _safeAreaRectTransform->height() / 2));
        // How far the safe centre lies above the full centre. With a full height of 1000 and a
        // safe area 850 high starting 50 from the top, the centre is at 475, a is 25 and h is 75,
        // so above is 50 and below is 100.
        const double a = _unsafeAreaRectTransform->height() / 2 - centre.y();
        const double h = d / 2;
        // A safe area reaching past an edge would give a negative strip, hence the floor of 0.
        above = std::max(0.0, h - a);
        below = std::max(0.0, h + a);
    }
    // The item's own anchors place it; its edges reach past them into the strips.
    if (_getTopSize) {
        // Negative margins push the edge outwards. QQmlProperty resolves the dotted path into the
        // anchors group; QObject::setProperty would just add a dynamic property of that name.
        QQmlProperty(own, QStringLiteral("anchors.topMargin")).write(-above);
    }
    if (_getBottomSize) {
        QQmlProperty(own, QStringLiteral("anchors.bottomMargin")).write(-below);
    }
}

void LayoutGroupSafeAreaListener::OnReady()
{
    if (_safeAreaHelper) {
        _safeAreaHelper->SafeAreaChanged().AddListener(this, [this] { Apply(); }, this);
    }
    // The helper may have raised its event before this listener was added, so the present paddings
    // are applied once here.
    Apply();
}

void LayoutGroupSafeAreaListener::Apply()
{
    if (_safeAreaHelper && _layoutGroup && _safeAreaHelper->UnsafePaddings()) {
        // Rounded up, so 33.2 becomes 34 and content does not reach a fraction of a unit into the
        // strip.
        _layoutGroup->setProperty("bottomPadding", std::ceil(_safeAreaHelper->UnsafePaddings()->Bottom));
    }
}

void SafeAreaHelper_FV::OnCreate()
{
    connect(&Device::Current(), &Device::screenChanged, this, &SafeAreaHelper_FV::Check);
    Check();
}

void SafeAreaHelper_FV::Check()
{
    const QRectF s = Device::Current().SafeArea();
    if (s == _lastSafeArea) {
        return;
    }
    QSizeF ref = ScreenSizeF();
    const bool safeWide = s.width() > s.height();
    // The safe area and the screen size can disagree about orientation. A safe area of 1800 by
    // 1000 against a 1000 by 2000 screen swaps the reference to 2000 by 1000, so x 100 gives
    // anchors from 0.05 to 0.95 across.
    if ((safeWide && ref.height() >= ref.width()) || (!safeWide && ref.height() < ref.width())) {
        ref = QSizeF(ref.height(), ref.width());
    }
    if (ref.width() > 0 && ref.height() > 0) {
        const QRectF anchors(QPointF(s.x() / ref.width(), s.y() / ref.height()),
                             QPointF((s.x() + s.width()) / ref.width(), (s.y() + s.height()) / ref.height()));
        PlaceAtAnchors(Object(), anchors, this, &_parentWidth, &_parentHeight);
    }
    _lastSafeArea = s;
}

void RectTransformWidthSetter::OnReady()
{
    if (Object() != nullptr) {
        connect(Object(), &QQuickItem::widthChanged, this, &RectTransformWidthSetter::Check);
    }
    Check();
}

void RectTransformWidthSetter::Check()
{
    // A repeated width is skipped, so a width given to the controlled item from elsewhere stays
    // until this item's own width changes.
    if (Object() == nullptr || Object()->width() == _width) {
        return;
    }
    _width = Object()->width();
    if (_controlledRT) {
        _controlledRT->setWidth(_width + paddingLeftRight);
    }
}

void LayoutElementWidthSetter::OnReady()
{
    if (Object() != nullptr) {
        connect(Object(), &QQuickItem::widthChanged, this, &LayoutElementWidthSetter::Check);
    }
    Check();
}

void LayoutElementWidthSetter::Check()
{
    if (Object() == nullptr || Object()->width() == _width) {
        return;
    }
    _width = Object()->width();
    if (_controlledLE) {
        // minimumWidth is an attached property, and the name Layout is resolved through the
        // imports of the item's QML context, so the context has to be passed along.
        QQmlProperty(_controlledLE, QStringLiteral("Layout.minimumWidth"), qmlContext(_controlledLE)).write(_width);
    }
}

}  // namespace folivo
