/*
 * Colours buttons from their view models, tints the graphics of a button as its state changes, and
 * animates a menu icon. A view copies the model's colours to its items whenever it is told of an
 * update. For the tinted button, a state picks a colour, the multiplier scales it, and ApplyTint
 * fades from the tint now shown to the new one, multiplying it into each graphic's remembered
 * colour. The menu icon runs its two directions through one Animate call, which drops the running
 * tweens first.
 */
#include "ui/widgets/ColoredButtons.h"

#include "platform/scene/RectPlacement.h"

#include <QQuickWindow>

#include <algorithm>

namespace folivo {

namespace {
// Null items are skipped, so callers can pass parts that the scene left unset.
void Colour(QQuickItem* item, const QColor& c)
{
    if (item != nullptr) {
        item->setProperty("color", c);
    }
}
}  // namespace

void FilledColoredButtonViewModel::SetTextColor(const QColor& c)
{
    SetProperty(_textColor, c, QStringLiteral("TextColor"));
    // Sent on each call, even when the colour is the same as before.
    emit colorsChanged();
}

void FilledColoredButtonViewModel::SetButtonColor(const QColor& c)
{
    SetProperty(_buttonColor, c, QStringLiteral("ButtonColor"));
    emit colorsChanged();
}

void FilledColoredButtonView::ViewModelUpdated()
{
    if (ViewModel() == nullptr) {
        return;
    }
    Colour(_text, ViewModel()->TextColor());
    // The icon shares the text's colour; the model has no separate one for it.
    Colour(_icon, ViewModel()->TextColor());
    Colour(_buttonBG, ViewModel()->ButtonColor());
}

void OutlinedColoredButtonViewModel::SetHighlightColor(const QColor& c)
{
    SetProperty(_highlightColor, c, QStringLiteral("HighlightColor"));
    emit colorsChanged();
}

void OutlinedColoredButtonView::ViewModelUpdated()
{
    if (ViewModel() == nullptr) {
        return;
    }
    const QColor c = ViewModel()->HighlightColor();
    Colour(_textField, c);
    Colour(_icon, c);
    if (_outlineImage) {
        // An outline is a frame: its border takes the colour where it has one (a rectangle's fill stays).
        if (auto* border = _outlineImage->property("border").value<QObject*>()) {
            border->setProperty("color", c);
        } else {
            Colour(_outlineImage, c);
        }
    }
}

QList<QQuickItem*> MultiTargetButton::Graphics() const
{
    QList<QQuickItem*> graphics;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        // An invisible item ends the walk for its whole branch, so graphics below it are left out
        // too.
        if (!item->isVisible()) {
            return;
        }
        if (item != this && item->metaObject()->indexOfProperty("color") >= 0) {
            graphics.append(item);
        }
        for (QQuickItem* child : item->childItems()) {
            walk(child);
        }
    };
    walk(const_cast<MultiTargetButton*>(this));
    return graphics;
}

// Works channel by channel, alpha included: a red of 100 under a tint red of 200 becomes 100 * 200
// / 255, about 78. A white opaque tint leaves the colour as it is.
QColor MultiTargetButton::Tinted(const QColor& base, const QColor& tint)
{
    return QColor::fromRgbF(base.redF() * tint.redF(), base.greenF() * tint.greenF(), base.blueF() * tint.blueF(),
                            base.alphaF() * tint.alphaF());
}

void MultiTargetButton::OnStateTransition(VisualState state, bool instant)
{
    QColor c;
    switch (state) {
        case VisualState::Normal:
            c = _normal;
            break;
        case VisualState::Highlighted:
            c = _highlighted;
            break;
        case VisualState::Pressed:
            c = _pressed;
            break;
        case VisualState::Disabled:
            c = _disabled;
            break;
        default:
            c = QColor(0, 0, 0, 255);
    }
    // Without a target graphic nothing is tinted, although the tint would go to all the graphics
    // found and not just to the target.
    if (!isVisible() || _transition != Transition::ColorTint || !_targetGraphic) {
        return;
    }
    const auto m = static_cast<float>(_multiplier);
    // The cap keeps channels in range: 200 / 255 is 0.78, and a multiplier of 2 would make it
    // 1.57, so it becomes 1.
    c = QColor::fromRgbF(std::min(1.0F, c.redF() * m), std::min(1.0F, c.greenF() * m), std::min(1.0F, c.blueF() * m),
                         std::min(1.0F, c.alphaF() * m));
    ApplyTint(c, instant ? 0 : _fadeDuration);
}

void MultiTargetButton::ApplyTint(const QColor& tint, double duration)
{
    const QList<QQuickItem*> graphics = Graphics();
    for (QQuickItem* g : graphics) {
        // A graphic's colour is read the first time it is met, before this button has tinted it.
        // Reading it again later would take an already tinted colour as the base, and the tints
        // would pile up.
        if (!_base.contains(g)) {
            _base.insert(g, g->property("color").value<QColor>());
        }
    }
    if (_fade) {
        _fade->Kill(false);
        _fade.reset();
    }
    // Starting from the tint now shown, not from the previous state's colour, lets a fade that is
    // cut short turn to the new colour without a jump.
    const QColor from = _tint;
    auto set = [this, from, tint, graphics](double t) {
        const auto f = static_cast<float>(std::clamp(t, 0.0, 1.0));
        _tint = QColor::fromRgbF(
            from.redF() + (tint.redF() - from.redF()) * f, from.greenF() + (tint.greenF() - from.greenF()) * f,
            from.blueF() + (tint.blueF() - from.blueF()) * f, from.alphaF() + (tint.alphaF() - from.alphaF()) * f);
        for (QQuickItem* g : graphics) {
            Colour(g, Tinted(_base.value(g), _tint));
        }
    };
    // An instant change is applied before the call returns and leaves no tween behind.
    if (duration <= 0) {
        set(1);
        return;
    }
    _fade = Tweens::Number(this, [] { return 0.0; }, set, 1.0, duration);
    _fade->SetUnscaled(true);
}

// Records the outer stripes' heights while the icon is still in its menu form;
// AnimateToBurgerState brings them back to these.
void AnimatedBurgerButton::OnCreate()
{
    if (_stripe1Rect) {
        _stripe1OrgPosY = RectPlacement::AnchoredPosition(_stripe1Rect).y();
    }
    if (_stripe3Rect) {
        _stripe3OrgPosY = RectPlacement::AnchoredPosition(_stripe3Rect).y();
    }
}

void AnimatedBurgerButton::Toggle()
{
    _isInCloseState ? AnimateToBurgerState(_animationSpeed) : AnimateToCloseState(_animationSpeed);
}

void AnimatedBurgerButton::KillAll()
{
    for (auto& t : _tweens) {
        t->Kill(false);
    }
    _tweens.clear();
}

void AnimatedBurgerButton::Animate(double rotation1, double y1, double alpha2, double rotation3, double y3,
                                   double speed)
{
    // Tweens of an earlier call must go first, or two would drive the same stripe towards
    // different ends.
    KillAll();
    auto moveY = [this](QQuickItem* item, double y, double s) {
        auto get = [item] { return RectPlacement::AnchoredPosition(item).y(); };
        auto set = [item](double v) {
            // The x is read afresh at each step, so the tween changes the height alone.
            RectPlacement::SetAnchoredPosition(item, QPointF(RectPlacement::AnchoredPosition(item).x(), v));
        };
        _tweens.push_back(Tweens::Number(item, get, set, y, s));
    };
    if (_stripe1Rect) {
        _tweens.push_back(Tweens::Rotation(_stripe1Rect, rotation1, speed));
        moveY(_stripe1Rect, y1, speed);
    }
    if (_stripe2Image) {
        _tweens.push_back(Tweens::Opacity(_stripe2Image, alpha2, speed));
    }
    if (_stripe3Rect) {
        _tweens.push_back(Tweens::Rotation(_stripe3Rect, rotation3, speed));
        moveY(_stripe3Rect, y3, speed);
    }
}

void AnimatedBurgerButton::AnimateToCloseState(double speed)
{
    // The outer stripes turn 45 degrees in opposite directions and both move to height 0, where
    // they cross, while the middle one fades out.
    Animate(45, 0, 0, -45, 0, speed);
    // The state flips as the animation starts, so a Toggle halfway through turns the icon back.
    _isInCloseState = true;
    emit stateChanged();
}

void AnimatedBurgerButton::AnimateToBurgerState(double speed)
{
    Animate(0, _stripe1OrgPosY, 1, 0, _stripe3OrgPosY, speed);
    _isInCloseState = false;
    emit stateChanged();
}

}  // namespace folivo
