/*
 * Declares panels whose showing and hiding is described in the scene as lists of tween and
 * extension records. The records become working objects when a QelTransition is constructed, and a
 * panel passes itself to that transition with each Show or Hide. The transition then works on the
 * panel through its alpha, item and events, and the panel learns of a finished show from its own
 * ShowCompleted event. Later edits of the record lists do not reach a transition already built.
 */
#pragma once

#include "frame/navigation/Panel.h"
#include "platform/scene/Tween.h"

#include <QMap>
#include <QPointer>
#include <QQmlListProperty>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace folivo {

class QelPanel;
class OpacityGroup;

// One tween of a transition, as the scene describes it.
class TweenParameters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(TweenType type MEMBER type)
    Q_PROPERTY(double speed MEMBER speed)
    Q_PROPERTY(double delay MEMBER delay)
    Q_PROPERTY(bool animateShow MEMBER animateShow)
    Q_PROPERTY(bool animateHide MEMBER animateHide)
    Q_PROPERTY(bool reverseDirection MEMBER reverseDirection)
public:
    enum TweenType { None = 0, AlphaFade = 1, SlideToSide = 2, Scale = 3 };
    Q_ENUM(TweenType)
    using QObject::QObject;

    // None builds no tween, so a record does nothing until the scene sets a type.
    TweenType type = None;
    double speed = 0.4;
    double delay = 0;
    // With this off, a scale or slide still sets alpha to 1 at once, while a fade leaves it alone.
    bool animateShow = true;
    bool animateHide = true;
    // Matters to slides only, and there only for the direction Forward.
    bool reverseDirection = false;
};

// One extension of a transition: acts on the panel at one of four moments.
class ExtensionParameters : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(ExtensionType type MEMBER type)
    Q_PROPERTY(ExtensionTrigger trigger MEMBER trigger)
    Q_PROPERTY(int index MEMBER index)
public:
    // The type says what is done, the trigger says when: DisableAfterHide acts at whichever
    // trigger is set, and after a hide only because that is the default below.
    enum ExtensionType { None = 0, DisableAfterHide = 1, SetSiblingIndex = 2 };
    Q_ENUM(ExtensionType)
    enum ExtensionTrigger { BeforeShow = 0, AfterShow = 1, BeforeHide = 2, AfterHide = 3 };
    Q_ENUM(ExtensionTrigger)
    using QObject::QObject;

    ExtensionType type = None;
    ExtensionTrigger trigger = AfterHide;
    // Place among the siblings for SetSiblingIndex, counted from 0; DisableAfterHide does not use
    // it.
    int index = 0;
};

// One object serves every panel that uses its transition, so an implementation must take the
// panel's state from the arguments and store none of it.
class IQelTransitionTween {
public:
    virtual ~IQelTransitionTween() = default;
    // Each returns the tween to play (or none) and puts the step to run after it into `callback`.
    virtual TweenPtr Show(QelPanel* panel, bool animate, NavigationDirection direction,
                          std::function<void()>& callback) = 0;
    virtual TweenPtr Hide(QelPanel* panel, bool animate, NavigationDirection direction,
                          std::function<void()>& callback) = 0;
};

// Act is called directly at its trigger and returns nothing, so the sequence does not wait for
// work it starts.
class IQelTransitionExtension {
public:
    virtual ~IQelTransitionExtension() = default;
    virtual void Act(QelPanel* panel) = 0;
};

// Tweens that play together as one sequence, and extensions before and after showing and hiding. One
// transition may serve many panels; its sequences are the last ones played through it.
class QelTransition : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    // Copies what it needs from the records and keeps no pointer to them.
    QelTransition(const QList<TweenParameters*>& tweens, const QList<ExtensionParameters*>& extensions,
                  QObject* parent = nullptr);
    ~QelTransition() override;

    void Show(QelPanel* panel, bool animate, NavigationDirection direction);
    void Hide(QelPanel* panel, bool animate, NavigationDirection direction);
    void KillTweens();
    // Null until the first show. Each further show replaces it, whichever panel it is for, so a
    // panel takes its own copy right after starting.
    SequencePtr ShowSequence() const { return _showSequence; }
    SequencePtr HideSequence() const { return _hideSequence; }
    int TweenCount() const { return static_cast<int>(_tweens.size()); }

private:
    void Run(ExtensionParameters::ExtensionTrigger trigger, QelPanel* panel);
    SequencePtr Play(QelPanel* panel, bool show, bool animate, NavigationDirection direction);

    std::vector<std::unique_ptr<IQelTransitionTween>> _tweens;
    // Keyed by trigger value; within a list the extensions act in the order of their records.
    std::map<int, std::vector<std::unique_ptr<IQelTransitionExtension>>> _extensions;
    SequencePtr _showSequence;
    SequencePtr _hideSequence;
};

// Builds a transition's tween and extension objects from the scene's records.
class QelComponentCreator {
public:
    static std::vector<std::unique_ptr<IQelTransitionTween>> CreateTweeningObjects(
        const QList<TweenParameters*>& parameters);
    static std::map<int, std::vector<std::unique_ptr<IQelTransitionExtension>>> CreateExtensionObjects(
        const QList<ExtensionParameters*>& parameters);
};

// A panel that hands every show and hide to a transition: its own, one shared by a QelTransitionSetter, or
// one passed for a single call. It counts as closed until a show has completed.
class QelPanel : public folivo::Component, public IPanel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<folivo::TweenParameters> tweens READ TweensList)
    Q_PROPERTY(QQmlListProperty<folivo::ExtensionParameters> extensions READ ExtensionsList)
    Q_PROPERTY(bool _isOpenOnStart MEMBER _isOpenOnStart)
    Q_PROPERTY(bool _overrideTransition MEMBER _overrideTransition)
    Q_PROPERTY(bool _disableInteractiblesOnHide MEMBER _disableInteractiblesOnHide)
    Q_PROPERTY(folivo::SceneEvent* _showStarted READ ShowStarted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _showCompleted READ ShowCompleted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _hideStarted READ HideStarted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _hideCompleted READ HideCompleted CONSTANT)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY isOpenChanged)
public:
    explicit QelPanel(QObject* parent = nullptr);

    VoidEvent* ShowStarted() override { return &_showStarted; }
    VoidEvent* ShowCompleted() override { return &_showCompleted; }
    VoidEvent* HideStarted() override { return &_hideStarted; }
    VoidEvent* HideCompleted() override { return &_hideCompleted; }
    // The IPanel form uses _ownTransition; another transition needs the overload that takes one,
    // and that choice holds for the single call.
    void Show(bool animate, NavigationDirection direction) override { Show(_ownTransition, animate, direction); }
    void Hide(bool animate, NavigationDirection direction) override { Hide(_ownTransition, animate, direction); }
    bool IsOpen() const override { return _isOpen; }
    Q_INVOKABLE void Show() { Show(_ownTransition, true, NavigationDirection::Forward); }
    Q_INVOKABLE void Hide() { Hide(_ownTransition, true, NavigationDirection::Back); }
    void Show(QelTransition* transition, bool animate, NavigationDirection direction);
    void Hide(QelTransition* transition, bool animate, NavigationDirection direction);

    // Has no effect while _overrideTransition is set.
    void SetTransition(QelTransition* transition);
    QelTransition* OwnTransition() const { return _ownTransition; }
    QelTransition* CurrentTransition() const { return _currentTransition; }
    bool OverrideTransition() const { return _overrideTransition; }
    void SetOverrideTransition(bool value) { _overrideTransition = value; }
    void SetIsOpenOnStart(bool value) { _isOpenOnStart = value; }
    // Has to be filled before OnReady, the one place where the panel turns its records into a
    // transition.
    QList<TweenParameters*>& TweenRecords() { return _tweens; }
    QList<ExtensionParameters*>& ExtensionRecords() { return _extensions; }
    QQmlListProperty<TweenParameters> TweensList() { return {this, &_tweens}; }
    QQmlListProperty<ExtensionParameters> ExtensionsList() { return {this, &_extensions}; }

    // What the transitions change.
    double Alpha() const;
    void SetAlpha(double alpha);
    OpacityGroup* Group() const;
    const QObject* AlphaTarget() const;

signals:
    void isOpenChanged();

protected:
    void OnReady() override;

private:
    friend class QelTransitionSetter;
    void CreateTransition();
    void OnTransitionState(bool open);
    void SetOpen(bool open);

    // Transition of the last request that was carried out; it stays set after that request has
    // finished.
    QPointer<QelTransition> _currentTransition;
    // Watched, not owned through this pointer: it may be a child of this panel or of a
    // QelTransitionSetter, and it turns null when destroyed.
    QPointer<QelTransition> _ownTransition;
    SequencePtr _running;  // this panel's last show or hide
    // Starts true so that the Hide in OnReady passes its open check and brings the panel into its
    // hidden state.
    bool _isOpen = true;
    QList<TweenParameters*> _tweens;
    QList<ExtensionParameters*> _extensions;
    // Decides the first state in OnReady. Every Show or Hide clears it, even one that is then
    // ignored.
    bool _isOpenOnStart = false;
    bool _overrideTransition = false;
    // Works through the panel's OpacityGroup and has no effect without one.
    bool _disableInteractiblesOnHide = true;
    VoidEvent _showStarted;
    VoidEvent _showCompleted;
    VoidEvent _hideStarted;
    VoidEvent _hideCompleted;
};

// Builds one transition and hands it to every Qel panel that does not insist on its own.
class QelTransitionSetter : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQmlListProperty<folivo::TweenParameters> tweens READ TweensList)
    Q_PROPERTY(QQmlListProperty<folivo::ExtensionParameters> extensions READ ExtensionsList)
public:
    using Component::Component;
    QelTransition* Transition() const { return _transition; }
    QQmlListProperty<TweenParameters> TweensList() { return {this, &_tweens}; }
    QQmlListProperty<ExtensionParameters> ExtensionsList() { return {this, &_extensions}; }

protected:
    void OnCreate() override;

private:
    void CreateNew();
    void BroadcastTransition();
    // A child of the setter, so when the setter is destroyed the transition goes too and the
    // panels' pointers to it turn null.
    QPointer<QelTransition> _transition;
    QList<TweenParameters*> _tweens;
    QList<ExtensionParameters*> _extensions;
};

}  // namespace folivo
