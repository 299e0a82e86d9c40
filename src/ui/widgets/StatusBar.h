/*
 * Carries status-bar wishes from screens and panels to one view that announces changes. A setting
 * component holds a view model and hands it to the view; the view's own operations then change
 * whichever model it currently has, and its event is raised when the model is updated.
 */
#pragma once

#include "frame/mvvm/View.h"
#include "frame/mvvm/ViewModelBase.h"
#include "frame/navigation/NavigationInterfaces.h"
#include "frame/navigation/Panel.h"
#include "frame/util/TypedEvents.h"

#include <QPointer>

namespace folivo {

// The numbers are what QML writes through the int properties, so renumbering changes the meaning
// of existing scenes: a style of 1 is LightContent.
enum class StatusBarStyle { Default = 0, LightContent = 1, BlackTranslucent = 2, BlackOpaque = 3 };
enum class StatusBarAnimation { None = 0, Fade = 1, Slide = 2 };
// Says when the bar is wanted at all, apart from the IsActive flag; the view model stores both and
// doesn't combine them.
enum class StatusBarActivation { WithNotch = 0, Always = 1, Never = 2 };

// A screen's or a panel's wishes for the system status bar.
class StatusBarServiceViewModel : public folivo::ViewModelBase {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _activation READ ActivationValue WRITE SetActivationValue)
    Q_PROPERTY(bool _isActive READ IsActive WRITE SetIsActive)
    Q_PROPERTY(int _style READ StyleValue WRITE SetStyleValue)
    Q_PROPERTY(int _animation READ AnimationValue WRITE SetAnimationValue)
public:
    using ViewModelBase::ViewModelBase;
    StatusBarActivation Activation() const { return _activation; }
    // The typed setters go through SetProperty with the property's name, and the int setters call
    // them, so changes from C++ and from QML take the same path.
    void SetActivation(StatusBarActivation v) { SetProperty(_activation, v, QStringLiteral("Activation")); }
    bool IsActive() const { return _isActive; }
    void SetIsActive(bool v) { SetProperty(_isActive, v, QStringLiteral("IsActive")); }
    StatusBarStyle Style() const { return _style; }
    void SetStyle(StatusBarStyle v) { SetProperty(_style, v, QStringLiteral("Style")); }
    StatusBarAnimation Animation() const { return _animation; }
    void SetAnimation(StatusBarAnimation v) { SetProperty(_animation, v, QStringLiteral("Animation")); }

private:
    int ActivationValue() const { return static_cast<int>(_activation); }
    // The number is cast as it stands, so a caller has to pass one of the enumerators' values,
    // here 0 to 2.
    void SetActivationValue(int v) { SetActivation(static_cast<StatusBarActivation>(v)); }
    int StyleValue() const { return static_cast<int>(_style); }
    void SetStyleValue(int v) { SetStyle(static_cast<StatusBarStyle>(v)); }
    int AnimationValue() const { return static_cast<int>(_animation); }
    void SetAnimationValue(int v) { SetAnimation(static_cast<StatusBarAnimation>(v)); }

    StatusBarActivation _activation = StatusBarActivation::WithNotch;
    bool _isActive = false;
    StatusBarStyle _style = StatusBarStyle::Default;
    StatusBarAnimation _animation = StatusBarAnimation::None;
};

// The one status-bar view; it lives across scene loads and announces every change of its settings.
#ifdef Q_MOC_RUN
class StatusBarServiceView : public folivo::View
#else
class StatusBarServiceView : public ViewBase<StatusBarServiceViewModel>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::SceneEvent* _statusBarChanged READ ChangedForScene CONSTANT)
public:
    using ViewBase::ViewBase;
    // Returned by reference: a listener attaches to the event inside the view, which ends with the
    // view.
    VoidEvent& StatusBarChanged() { return _statusBarChanged; }
    // Sets the active flag on the current view model, so the change stays with that model when the
    // view is given another one.
    Q_INVOKABLE void Show(bool active);
    // This and the calls below take no argument, so a scene event can be wired straight to one
    // fixed value.
    Q_INVOKABLE void SetAnimationToNone()
    {
        Apply([](auto* vm) { vm->SetAnimation(StatusBarAnimation::None); });
    }
    Q_INVOKABLE void SetAnimationToFade()
    {
        Apply([](auto* vm) { vm->SetAnimation(StatusBarAnimation::Fade); });
    }
    Q_INVOKABLE void SetAnimationToSlide()
    {
        Apply([](auto* vm) { vm->SetAnimation(StatusBarAnimation::Slide); });
    }
    Q_INVOKABLE void SetStyleDefault()
    {
        Apply([](auto* vm) { vm->SetStyle(StatusBarStyle::Default); });
    }
    Q_INVOKABLE void SetStyleLightContent()
    {
        Apply([](auto* vm) { vm->SetStyle(StatusBarStyle::LightContent); });
    }
    Q_INVOKABLE void SetStyleBlackTranslucent()
    {
        Apply([](auto* vm) { vm->SetStyle(StatusBarStyle::BlackTranslucent); });
    }
    Q_INVOKABLE void SetStyleBlackOpaque()
    {
        Apply([](auto* vm) { vm->SetStyle(StatusBarStyle::BlackOpaque); });
    }

protected:
    void OnCreate() override;
    // The event carries no data; a listener reads the new settings from the view's model.
    void ViewModelUpdated() override { _statusBarChanged.Raise(); }

private:
    template <typename F>
    void Apply(F f)
    {
        // Before a model is set, a request is dropped, not stored for later.
        if (ViewModel() != nullptr) {
            f(ViewModel());
        }
    }
    SceneEvent* ChangedForScene() { return &_statusBarChanged; }
    VoidEvent _statusBarChanged;
};

// The native status bar's facade: a desktop window has none, so every operation is empty.
namespace StatusBarPluginManager {
inline bool IsNotchDevice()
{
    return false;
}
inline void Show(bool /*isShow*/)
{
}
inline void SetBarStyle(StatusBarStyle /*style*/)
{
}
inline void SetBarAnimation(StatusBarAnimation /*animation*/)
{
}
inline float GetStatusBarHeight()
{
    // A layout that adds this height reserves no space.
    return 0;
}
}  // namespace StatusBarPluginManager

// A screen's settings, applied when it is navigated to.
class NavigationScreenStatusBarSetting : public folivo::Component, public INavigationAware {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::StatusBarServiceViewModel* _statusBarViewModel MEMBER _statusBarViewModel)
    Q_PROPERTY(folivo::StatusBarServiceView* _statusBarView MEMBER _statusBarView)
public:
    using Component::Component;
    void OnNavigatedTo(const NavigationParameters& parameters) override;
    // Leaving the screen undoes nothing here: the view keeps this screen's model until another is
    // set.
    void OnNavigatedFrom(const NavigationParameters&) override {}
    void OnNavigatedToComplete(const NavigationParameters&) override {}
    void OnNavigatedFromComplete(const NavigationParameters&) override {}

private:
    QPointer<StatusBarServiceViewModel> _statusBarViewModel;
    QPointer<StatusBarServiceView> _statusBarView;
};

// A panel's settings, in force while it is shown.
class PanelLinkedStatusBarSetting : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::StatusBarServiceViewModel* _statusBarViewModel MEMBER _statusBarViewModel)
    Q_PROPERTY(folivo::StatusBarServiceView* _statusBarView MEMBER _statusBarView)
public:
    using Component::Component;
    void OnPanelShowStarted();
    void OnPanelCloseStarted();

protected:
    void OnCreate() override;

private:
    QPointer<StatusBarServiceViewModel> _statusBarViewModel;
    QPointer<StatusBarServiceView> _statusBarView;
    // Looked up in OnCreate and null when none is found; the listeners are then not registered.
    IPanel* _panel = nullptr;
    // Its address is the tag, its value is unused. The show listener is registered under the this
    // pointer, so removing the hide listener leaves that one in place.
    char _closeTag = 0;  // identifies the hide listener
};

}  // namespace folivo
