/*
 * Declares two pairs of view model and view for coloured buttons, a button that tints its graphics
 * by state, and a menu icon that animates between two forms. The view models hold colours and
 * signal changes; the views hold guarded pointers to scene items and paint them in
 * ViewModelUpdated. The tinting button and the icon have no view model: they keep their own state,
 * the current tint with the base colours in one case, the form with its running tweens in the
 * other.
 */
#pragma once

#include "frame/mvvm/View.h"
#include "frame/mvvm/ViewModelBase.h"
#include "platform/scene/Component.h"
#include "platform/scene/Tween.h"
#include "platform/widgets/Pressable.h"

#include <QColor>
#include <QPointer>

namespace folivo {

namespace ColorDefinitions {
// The publisher's default highlight colour.
inline const QColor valdrisDefault{218, 35, 42, 255};
}  // namespace ColorDefinitions

// Holds one colour for the text and icon and another for the background, black on white until set.
// Both properties share one change signal, so a binding to either is evaluated again when the
// other is set.
class FilledColoredButtonViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor _textColor READ TextColor WRITE SetTextColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor _buttonColor READ ButtonColor WRITE SetButtonColor NOTIFY colorsChanged)
public:
    using ViewModelBase::ViewModelBase;
    QColor TextColor() const { return _textColor; }
    void SetTextColor(const QColor& c);
    QColor ButtonColor() const { return _buttonColor; }
    void SetButtonColor(const QColor& c);

signals:
    void colorsChanged();

private:
    QColor _textColor{0, 0, 0, 255};
    QColor _buttonColor{255, 255, 255, 255};
};

#ifdef Q_MOC_RUN
// moc defines Q_MOC_RUN and so reads View as the base, while the compiler gets the template. The
// generated code calls into View directly, so ViewBase must keep deriving from it.
class FilledColoredButtonView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class FilledColoredButtonView : public ViewBase<FilledColoredButtonViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _text MEMBER _text)
    Q_PROPERTY(QQuickItem* _icon MEMBER _icon)
    Q_PROPERTY(QQuickItem* _buttonBG MEMBER _buttonBG)
public:
    using ViewBase::ViewBase;
    QQuickItem* Textfield() const { return _text; }
    QQuickItem* IconImage() const { return _icon; }

protected:
    void ViewModelUpdated() override;

private:
    // Guarded pointers turn null when the scene deletes the item, and painting then skips that
    // part.
    QPointer<QQuickItem> _text;
    QPointer<QQuickItem> _icon;
    QPointer<QQuickItem> _buttonBG;
};

// A single colour serves the text, icon and outline, so the three can't drift apart.
class OutlinedColoredButtonViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QColor _highlightColor READ HighlightColor WRITE SetHighlightColor NOTIFY colorsChanged)
public:
    using ViewModelBase::ViewModelBase;
    QColor HighlightColor() const { return _highlightColor; }
    void SetHighlightColor(const QColor& c);

signals:
    void colorsChanged();

private:
    QColor _highlightColor{0, 0, 0, 255};
};

#ifdef Q_MOC_RUN
class OutlinedColoredButtonView : public folivo::View
#else
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class OutlinedColoredButtonView : public ViewBase<OutlinedColoredButtonViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _icon MEMBER _icon)
    Q_PROPERTY(QQuickItem* _outlineImage MEMBER _outlineImage)
    Q_PROPERTY(QQuickItem* _textField MEMBER _textField)
public:
    using ViewBase::ViewBase;
    QQuickItem* IconImage() const { return _icon; }

protected:
    void ViewModelUpdated() override;

private:
    QPointer<QQuickItem> _icon;
    // May be an item with a border object, which then takes the colour, or a plain item coloured
    // as a whole.
    QPointer<QQuickItem> _outlineImage;
    QPointer<QQuickItem> _textField;
};

// A button that tints every graphic below it (not only its target) as its state changes, from its colour
// block: normal, highlighted, pressed, selected and disabled colours, a multiplier and a fade time.
class MultiTargetButton : public folivo::Pressable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Transition transition MEMBER _transition)
    Q_PROPERTY(QQuickItem* targetGraphic MEMBER _targetGraphic)
    Q_PROPERTY(QColor normalColor MEMBER _normal)
    Q_PROPERTY(QColor highlightedColor MEMBER _highlighted)
    Q_PROPERTY(QColor pressedColor MEMBER _pressed)
    Q_PROPERTY(QColor selectedColor MEMBER _selected)
    Q_PROPERTY(QColor disabledColor MEMBER _disabled)
    Q_PROPERTY(double colorMultiplier MEMBER _multiplier)
    Q_PROPERTY(double fadeDuration MEMBER _fadeDuration)
public:
    // A state change tints under ColorTint; with the other two values OnStateTransition leaves the
    // graphics alone.
    enum class Transition { None, ColorTint, SpriteSwap };
    Q_ENUM(Transition)

    explicit MultiTargetButton(QQuickItem* parent = nullptr) : Pressable(parent) {}

    // Every visible graphic (an item with a colour) on the button and below it, its own included.
    QList<QQuickItem*> Graphics() const;
    // The tint each graphic is drawn with: its own colour times the state's.
    static QColor Tinted(const QColor& base, const QColor& tint);

protected:
    void OnStateTransition(VisualState state, bool instant) override;

private:
    // Fades all visible graphics to the tint over the duration; zero or less applies it at once.
    void ApplyTint(const QColor& tint, double duration);

    Transition _transition = Transition::ColorTint;
    QPointer<QQuickItem> _targetGraphic;
    QColor _normal{255, 255, 255};
    QColor _highlighted{245, 245, 245};
    QColor _pressed{200, 200, 200};
    QColor _selected{245, 245, 245};
    QColor _disabled{200, 200, 200, 128};
    // Scales each channel of the state's colour, alpha too, with the result capped at full.
    double _multiplier = 1;
    double _fadeDuration = 0.1;
    // The tint shown at this moment, updated at each step of a fade; it starts as white, which
    // changes nothing when multiplied.
    QColor _tint{255, 255, 255};
    // The running fade, killed before the next tint begins so that two never write the same
    // colours.
    std::shared_ptr<Tween> _fade;
    // The untinted colour of each graphic, kept from its first tint. Each tint is multiplied into
    // this value, so a colour set on the graphic afterwards is painted over by the next one.
    QHash<QQuickItem*, QColor> _base;
};

// A three-stripe menu icon that turns into a cross and back.
class AnimatedBurgerButton : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _stripe1Rect MEMBER _stripe1Rect)
    Q_PROPERTY(QQuickItem* _stripe2Image MEMBER _stripe2Image)
    Q_PROPERTY(QQuickItem* _stripe3Rect MEMBER _stripe3Rect)
    Q_PROPERTY(double _animationSpeed MEMBER _animationSpeed)
    Q_PROPERTY(bool isInCloseState READ IsInCloseState NOTIFY stateChanged)
public:
    using Component::Component;

    bool IsInCloseState() const { return _isInCloseState; }
    Q_INVOKABLE void Toggle();
    Q_INVOKABLE void AnimateToCloseState(double speed);
    Q_INVOKABLE void AnimateToBurgerState(double speed);
    // Takes the same path as the animated change, with a duration of zero, so stateChanged is sent
    // here as well.
    Q_INVOKABLE void SetToCloseState() { AnimateToCloseState(0); }
    Q_INVOKABLE void SetToBurgerState() { AnimateToBurgerState(0); }

signals:
    void stateChanged();

protected:
    void OnCreate() override;

private:
    void Animate(double rotation1, double y1, double alpha2, double rotation3, double y3, double speed);
    void KillAll();

    QPointer<QQuickItem> _stripe1Rect;
    QPointer<QQuickItem> _stripe2Image;
    QPointer<QQuickItem> _stripe3Rect;
    // Passed on as the tweens' duration, so a larger value makes the change slower.
    double _animationSpeed = 0.4;
    // Heights of the outer stripes in the menu form, read in OnCreate; they stay 0 for a stripe
    // not set by then.
    double _stripe1OrgPosY = 0;
    double _stripe3OrgPosY = 0;
    // False is the three-stripe form, which the icon is taken to have at the start.
    bool _isInCloseState = false;
    std::vector<std::shared_ptr<Tween>> _tweens;
};

}  // namespace folivo
