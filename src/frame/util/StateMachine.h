#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QMetaEnum>
#include <QString>

#include <type_traits>
#include <vector>

namespace folivo {

// Whatever a caller passes along with a change of state.
class IStateChangeInfo {
public:
    virtual ~IStateChangeInfo() = default;
};

class IState {
public:
    virtual ~IState() = default;
    virtual void StateUpdate(float elapsedTime) = 0;
    virtual void OnStateEnter(IStateChangeInfo* params) = 0;
    virtual void OnStateExit(IStateChangeInfo* params) = 0;
};

// What changes a machine's state by name.
class IChangeState {
public:
    virtual ~IChangeState() = default;
    virtual void ChangeState(const QString& stateName, IStateChangeInfo* params) = 0;
};

// A state that does nothing until a derived state says otherwise.
class State : public IState {
public:
    void StateUpdate(float /*elapsedTime*/) override {}
    void OnStateEnter(IStateChangeInfo* /*params*/) override {}
    void OnStateExit(IStateChangeInfo* /*params*/) override {}
};

// The same as a scene component, so that a state can sit on an object and be configured there.
class StateMB : public folivo::Component, public IState {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    void StateUpdate(float /*elapsedTime*/) override {}
    void OnStateEnter(IStateChangeInfo* /*params*/) override {}
    void OnStateExit(IStateChangeInfo* /*params*/) override {}
};

// The text that names a state: an enumeration value's name, a text as it is, a number in digits.
template <typename T>
QString StateNameOf(const T& o)
{
    if constexpr (std::is_enum_v<T> && QtPrivate::IsQEnumHelper<T>::Value) {
        return QString::fromLatin1(QMetaEnum::fromType<T>().valueToKey(static_cast<int>(o)));
    } else if constexpr (std::is_enum_v<T>) {
        return QString::number(static_cast<long long>(o));
    } else if constexpr (std::is_arithmetic_v<T>) {
        return QString::number(o);
    } else {
        return QString(o);
    }
}

// Named states with enter, exit and update hooks. The machine does not own its states.
class StateMachineBase {
public:
    virtual ~StateMachineBase() = default;
    void Update(float elapsedTime) { _currentState->StateUpdate(elapsedTime); }
    void Add(const QString& name, IState* state) { _states.insert(name, state); }
    template <typename T>
    void Add(const T& o, IState* state)
    {
        Add(StateNameOf(o), state);
    }
    IState* GetCurrentState() const { return _currentState; }
    QString GetCurrentStateName() const { return _currentStateName; }
    bool IsEmptyState() const { return _currentState == &_empty; }

protected:
    StateMachineBase() = default;
    // The state of a name; std::out_of_range for a name never added.
    IState* Find(const QString& name) const;
    void MakeCurrent(IState* state, const QString& name)
    {
        _currentState = state;
        _currentStateName = name;
    }
    void MakeEmpty() { MakeCurrent(&_empty, QString()); }

private:
    QHash<QString, IState*> _states;
    State _empty;
    IState* _currentState = &_empty;
    QString _currentStateName;
};

// One current state, changed by name.
class StateMachine : public StateMachineBase, public IChangeState {
public:
    // An unknown name throws std::out_of_range before the current state is told anything.
    void ChangeState(const QString& stateName, IStateChangeInfo* params = nullptr) override;
    template <typename T>
    void ChangeState(const T& o, IStateChangeInfo* params = nullptr)
    {
        ChangeState(StateNameOf(o), params);
    }
    void ResetStates(IStateChangeInfo* params = nullptr);
};

// States on a stack: the top one is current.
class StateMachineStack : public StateMachineBase {
public:
    void PushState(const QString& stateName, IStateChangeInfo* params = nullptr);
    // An empty stack throws std::out_of_range.
    void PopState(IStateChangeInfo* params = nullptr);
    void ResetStates(IStateChangeInfo* params = nullptr);
    int Depth() const { return static_cast<int>(_stateStack.size()); }

private:
    std::vector<IState*> _stateStack;  // the top at index 0
    std::vector<QString> _stateNameStack;
};

}  // namespace folivo
