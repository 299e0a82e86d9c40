/*
 * Holds interaction helpers that turn viewing directions, pointer gestures and link taps into
 * events. LookAtFocusHandler compares the angle to its targets with a cone on every update and
 * reports targets entering or leaving it. The pointer listener follows a gesture from press to
 * release and sorts it by where it began and ended, using the containment test of
 * RectTransformUtils. The multi-touch evaluator remembers whether a second finger joined,
 * OpenHyperlinks filters links by scheme before handing them to the device, and
 * SwitchActiveStateButton shows one of two opposite buttons.
 */
#include "frame/util/FocusComponents.h"

#include "frame/native/PointerInput.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

#include <QLineF>
#include <QUrl>

#include <cmath>

namespace folivo {

namespace {
float UnsignedAngle(QVector3D a, QVector3D b)
{
    const float denominator = std::sqrt(a.lengthSquared() * b.lengthSquared());
    // A vector of almost no length has no direction; it counts as angle 0 and avoids a division by
    // zero.
    if (denominator < 1e-15f) {
        return 0;
    }
    // Rounding can push the quotient just past 1, for which acos would return NaN.
    const float cosine = std::clamp(QVector3D::dotProduct(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * 180.0f / static_cast<float>(M_PI);
}

// Removes the part of `v` along the normal, leaving its projection onto the plane: (1, 2, 3) with
// the normal (0, 2, 0) becomes (1, 0, 3).
QVector3D Flatten(QVector3D v, QVector3D normal)
{
    const QVector3D n = normal.normalized();
    return v - n * QVector3D::dotProduct(v, n);
}
}  // namespace

void LookAtFocusHandler::OnCreate()
{
    if (!_focusSeeker) {
        _focusSeeker = &_origin;
    }
    Pose3D* own = Object() != nullptr ? Object()->findChild<Pose3D*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    // With no targets, or a null first entry, the handler watches the pose that is a direct child
    // of its own object.
    if (_targets.isEmpty() && own != nullptr) {
        _targets << own;
    } else if (!_targets.isEmpty() && _targets.first() == nullptr && own != nullptr) {
        _targets[0] = own;
    }
    // One loss without a target is announced at the start, so listeners of FocusLost must accept
    // null.
    FocusLost.Raise(this, nullptr);
    emit focusLost(nullptr);
    SetUpdates(_checkFocus);
}

// Switching the check off raises no FocusLost here and leaves the list of focused objects as it
// was.
void LookAtFocusHandler::SetCheckFocus(bool check)
{
    _checkFocus = check;
    SetUpdates(check);
}

void LookAtFocusHandler::OnUpdate()
{
    if (_checkFocus) {
        _isFocused = Check();
    }
}

// Gives the angle in degrees, 0 to 180, between the chosen axis of the seeker and the line to the
// target, which must not be null.
float LookAtFocusHandler::AngleTo(const Pose3D* target) const
{
    const Pose3D* seeker = _focusSeeker ? _focusSeeker.data() : &_origin;
    QVector3D v = target->position - seeker->position;
    QVector3D d;
    switch (_directionAxis) {
        case Up:
            d = seeker->Up();
            break;
        case Right:
            d = seeker->Right();
            break;
        case Back:
            d = -seeker->Forward();
            break;
        case Down:
            d = -seeker->Up();
            break;
        case Left:
            d = -seeker->Right();
            break;
        default:
            d = seeker->Forward();
            break;
    }
    // Flattening both vectors takes one rotation out of the comparison. With Y, a target straight
    // ahead but 45 degrees higher has angle 0. Y uses the world's vertical, whereas X and Z use
    // the seeker's own axes.
    switch (_fixedFocusAxis) {
        case X:
            v = Flatten(v, seeker->Right());
            d = Flatten(d, seeker->Right());
            break;
        case Y:
            v = Flatten(v, {0, 1, 0});
            d = Flatten(d, {0, 1, 0});
            break;
        case Z:
            v = Flatten(v, seeker->Forward());
            d = Flatten(d, seeker->Forward());
            break;
        default:
            break;
    }
    return UnsignedAngle(v, d);
}

float LookAtFocusHandler::GetFocusRating(const Pose3D* target) const
{
    // Gives 1 straight ahead, 0.5 at 45 degrees, 0 at 90 and -1 directly behind; null rates like
    // the last.
    return target != nullptr ? (90.0f - AngleTo(target)) / 90.0f : -1.0f;
}

bool LookAtFocusHandler::Check()
{
    const Pose3D* seeker = _focusSeeker ? _focusSeeker.data() : &_origin;
    for (Pose3D* target : _targets) {
        if (target == nullptr) {
            continue;
        }
        const float angle = AngleTo(target);
        const float distance = (target->position - seeker->position).length();
        bool inFocus = false;
        // Despite its name this is the greatest distance at which a target can be in focus; 0
        // means no limit.
        if (_minFocusDistance == 0 || distance <= _minFocusDistance) {
            // The cone narrows with distance. With a basic distance of 2 and an angle of 30, a
            // target at 4 has factor 0.5 and must lie within 7.5 degrees of the axis; at 2 it may
            // be 15 off.
            const float factor =
                distance > 0 && _minFocusValueBasicDistance > 0 ? _minFocusValueBasicDistance / distance : 1.0f;
            inFocus = angle <= factor * _minFocusAngle / 2.0f;
        }
        // Events mark changes only, not every update in focus. The list is changed before the
        // events are raised, so a listener that asks for the last focused object sees the new
        // state.
        const bool listed = _focusedObjects.contains(target);
        if (inFocus && !listed) {
            _focusedObjects << target;
            FocusFound.Raise(this, target);
            emit focusFound(target);
        } else if (!inFocus && listed) {
            _focusedObjects.removeAll(target);
            FocusLost.Raise(this, target);
            emit focusLost(target);
        }
    }
    return !_focusedObjects.isEmpty();
}

Pose3D* LookAtFocusHandler::LastFocusedObject() const
{
    // Newly focused targets are appended, so the last entry is the one that gained focus most
    // recently.
    return _focusedObjects.isEmpty() ? nullptr : _focusedObjects.last();
}

Pose3D* LookAtFocusHandler::BestRatedFocusedObject() const
{
    Pose3D* best = nullptr;
    float rating = 0;
    for (Pose3D* target : _focusedObjects) {
        const float r = GetFocusRating(target);
        // The null test admits the first target even if its rating is negative. On a tie the one
        // focused earlier stays.
        if (best == nullptr || r > rating) {
            best = target;
            rating = r;
        }
    }
    return best;
}

void RectTransformInteractionListener::OnReady()
{
    _rt = Object();
    PointerInput& input = PointerInput::Instance();
    input.Pressed.AddListener(this, [this](QPointF p) { OnPressed(p); });
    input.Moved.AddListener(this, [this](QPointF p) { OnMoved(p); });
    input.Released.AddListener(this, [this](QPointF p) { OnReleased(p); });
}

bool RectTransformInteractionListener::Contains(QPointF position) const
{
    return RectTransformUtils::RectTransformCointainsWorldPoint(_rt, position);
}

// Where the press lands decides which family of drag and click events the gesture can raise;
// _downInside carries this to the later handlers.
void RectTransformInteractionListener::OnPressed(QPointF position)
{
    if (!IsActive()) {
        return;
    }
    _pressed = true;
    _downInside = Contains(position);
    _wasDragged = false;
    _downPosition = position;
    (_downInside ? _pointerDownInside : _pointerDownOutside).Raise();
}

void RectTransformInteractionListener::OnMoved(QPointF position)
{
    if (!_pressed || _wasDragged || !IsActive()) {
        return;
    }
    // Small jitter stays a click. Once the threshold is passed the gesture remains a drag, even if
    // the pointer returns, and the begin event is not repeated.
    if (QLineF(_downPosition, position).length() > PointerInput::DragThreshold()) {
        _wasDragged = true;
        (_downInside ? _dragBeginInside : _dragBeginOutside).Raise();
    }
}

void RectTransformInteractionListener::OnReleased(QPointF position)
{
    // A release without a known press, or while inactive, raises nothing but still ends the
    // gesture, so later moves are not taken for a drag.
    if (!_pressed || !IsActive()) {
        _pressed = false;
        return;
    }
    const bool inside = Contains(position);
    (inside ? _pointerUpInside : _pointerUpOutside).Raise();
    // A gesture that crosses the border, in either direction, gets only the pointer-up event and
    // neither a click nor a drag end.
    if (_downInside && inside) {
        (_wasDragged ? _dragEndInside : _clickInside).Raise();
    } else if (!_downInside && !inside) {
        (_wasDragged ? _dragEndOutside : _clickOutside).Raise();
    }
    _pressed = false;
    _downInside = false;
    _wasDragged = false;
}

void MultiTouchClickEvaluator::OnReady()
{
    PointerInput::Instance().TouchesChanged.AddListener(this,
                                                        [this](int count, bool began) { OnTouches(count, began); });
}

void MultiTouchClickEvaluator::OnTouches(int count, bool oneJustBegan)
{
    // The flag outlasts the lifting of fingers: going from two touches to one changes nothing, and
    // only a fresh single touch resets it. A click evaluated after the release thus still knows of
    // the second finger.
    if (count == 1 && oneJustBegan) {
        _multiTouch = false;
    } else if (count >= 2) {
        _multiTouch = true;
    }
}

void MultiTouchClickEvaluator::EvaluateClick()
{
    (_multiTouch ? _withMultitouch : _withoutMultitouch).Raise();
}

bool OpenHyperlinks::IsOpenable(const QString& link)
{
    const QUrl url(link, QUrl::TolerantMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https") || scheme == QLatin1String("mailto"));
}

void OpenHyperlinks::OnCreate()
{
    _richTextLabel = Object();
    // The signal is looked up by name, so any item that declares it will do; others are left
    // unconnected.
    if (_richTextLabel && _richTextLabel->metaObject()->indexOfSignal("linkActivated(QString)") >= 0) {
        connect(_richTextLabel, SIGNAL(linkActivated(QString)), this, SLOT(OpenLink(QString)));
    }
}

bool OpenHyperlinks::OpenLink(const QString& link)
{
    if (!IsOpenable(link)) {
        // A book's text may carry any address; only web and mail ones leave the app.
        Log::Warning(QStringLiteral("A link that is no web or mail address was not opened"));
        return false;
    }
    // Tolerant parsing percent-encodes what a text may hold, such as the spaces of a mail subject.
    return Device::Current().OpenUrl(QUrl(link, QUrl::TolerantMode));
}

bool OpenHyperlinks::OpenLinkAt(QPointF position)
{
    QString link;
    // The call fails when the label has no linkAt method of this form. An empty answer means that
    // there is no link at the position.
    if (!_richTextLabel || !QMetaObject::invokeMethod(_richTextLabel, "linkAt", Q_RETURN_ARG(QString, link),
                                                      Q_ARG(qreal, position.x()), Q_ARG(qreal, position.y()))) {
        return false;
    }
    return !link.isEmpty() && OpenLink(link);
}

void SwitchActiveStateButton::Initialize()
{
    // A state set before initialization wins over the configured default.
    if (!_initialized) {
        SetInteractionToActivate(_activateButtonVisible);
    }
}

// A visible activate button means that the state is off, hence the crossed events. The event is
// raised on every call, even if the state stays the same, and also by Initialize().
void SwitchActiveStateButton::SetInteractionToActivate(bool activateButtonVisible)
{
    _activateButtonVisible = activateButtonVisible;
    _initialized = true;
    if (_activateButton) {
        _activateButton->setVisible(activateButtonVisible);
    }
    if (_deactivateButton) {
        _deactivateButton->setVisible(!activateButtonVisible);
    }
    (activateButtonVisible ? _deactivateEvent : _activateEvent).Raise();
}

std::array<QPointF, 4> RectTransformUtils::GetWorldCorners(const QQuickItem* rt)
{
    if (rt == nullptr) {
        return {};
    }
    const double w = rt->width();
    const double h = rt->height();
    // The order is bottom left, top left, top right, bottom right, with y growing downwards. A
    // null item gives four points at the origin.
    return {rt->mapToScene({0, h}), rt->mapToScene({0, 0}), rt->mapToScene({w, 0}), rt->mapToScene({w, h})};
}

bool RectTransformUtils::RectTransformCointainsWorldPoint(const QQuickItem* rt, QPointF worldPoint)
{
    // Testing in the item's own coordinates keeps the result right for rotated or scaled items.
    return rt != nullptr && rt->contains(rt->mapFromScene(worldPoint));
}

}  // namespace folivo
