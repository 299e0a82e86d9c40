#pragma once

#include "frame/navigation/ParameterBags.h"
#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/OpacityGroup.h"

#include <QPointer>

namespace folivo {

// An animated screen area: screens, pop-ups, menus and the loading screen show and hide through it.
class IPanel {
public:
    virtual ~IPanel() = default;
    virtual VoidEvent* ShowStarted() = 0;
    virtual VoidEvent* ShowCompleted() = 0;
    virtual VoidEvent* HideStarted() = 0;
    virtual VoidEvent* HideCompleted() = 0;
    virtual void Show(bool animate, NavigationDirection direction) = 0;
    virtual void Hide(bool animate, NavigationDirection direction) = 0;
    virtual bool IsOpen() const = 0;

    // The panel among the components of an object, or null.
    static IPanel* On(const QObject* object);
};

// The common show and hide protocol of the panel kinds. `IsOpen` follows the last request at once; the
// completion events come from the end of the animation, after the call has returned. Tweens run on unscaled
// time, for TweenTimeInUse seconds (0 is an unanimated change).
class Panel : public folivo::Component, public IPanel {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool _isOpenOnStart MEMBER _isOpenOnStart)
    Q_PROPERTY(bool _overrideTweenTime READ OverrideTweenTime WRITE SetOverrideTweenTime)
    Q_PROPERTY(double _tweenTimeOverride READ TweenTimeOverride WRITE SetTweenTimeOverride)
    Q_PROPERTY(folivo::SceneEvent* _showStarted READ ShowStarted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _showCompleted READ ShowCompleted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _hideStarted READ HideStarted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _hideCompleted READ HideCompleted CONSTANT)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY isOpenChanged)
public:
    explicit Panel(QObject* parent = nullptr);

    VoidEvent* ShowStarted() override { return &_showStarted; }
    VoidEvent* ShowCompleted() override { return &_showCompleted; }
    VoidEvent* HideStarted() override { return &_hideStarted; }
    VoidEvent* HideCompleted() override { return &_hideCompleted; }
    void Show(bool animate, NavigationDirection direction) override;
    void Hide(bool animate, NavigationDirection direction) override;
    bool IsOpen() const override { return _isOpen; }
    Q_INVOKABLE void Show() { Show(true, NavigationDirection::Forward); }
    Q_INVOKABLE void Hide() { Hide(true, NavigationDirection::Forward); }
    Q_INVOKABLE void Toggle(bool animate = true);

    void SetInteractable(bool interactable);
    bool IsInteractable() const;
    bool OverrideTweenTime() const { return _overrideTweenTime; }
    void SetOverrideTweenTime(bool value);
    double TweenTimeOverride() const { return _tweenTimeOverride; }
    void SetTweenTimeOverride(double seconds);
    double TweenTimeInUse() const { return _tweenTimeInUse; }
    bool IsOpenOnStart() const { return _isOpenOnStart; }
    void SetIsOpenOnStart(bool open) { _isOpenOnStart = open; }
    bool IsInitialized() const { return _isInitialized; }
    OpacityGroup* Group() const { return _opacityGroup; }

    // The default tween time of every panel: 0.4 s unless the built-in settings say otherwise.
    static double TweenTimeDefault();
    // Reads the built-in settings "PanelsDefaultSettings" (PanelsDefaultSettingsFile registers the frame's
    // own); false when there are none.
    static bool DefaultSettings();
    static inline const QString PanelsDefaultSettingsFile =
        QStringLiteral(":/qt/qml/Folivo/Frame/navigation/PanelsDefaultSettings.xml");

signals:
    void isOpenChanged();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void UpdateTweenTimeInUse();
    virtual void KillTweens() = 0;
    virtual void DoShow(double speed, NavigationDirection direction) = 0;
    virtual void DoHide(double speed, NavigationDirection direction) = 0;

    // Helpers of the kinds.
    void Activate(bool active);
    double Alpha() const;
    void SetAlpha(double alpha);
    // Fades the opacity group (or the object, without one) and then runs `end`.
    void Fade(double to, double speed, std::function<void()> end);
    void StopGroupTweens();

private:
    void SetOpen(bool open);

    QPointer<OpacityGroup> _opacityGroup;
    bool _isOpenOnStart = false;
    bool _overrideTweenTime = false;
    double _tweenTimeOverride = 0.4;
    double _tweenTimeInUse = 0.4;
    VoidEvent _showStarted;
    VoidEvent _showCompleted;
    VoidEvent _hideStarted;
    VoidEvent _hideCompleted;
    bool _isInitialized = false;
    bool _isOpen = true;
};

}  // namespace folivo
