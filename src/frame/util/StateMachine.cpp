/*
 * Moves machines between named states, pairing an OnStateExit on the old state with an
 * OnStateEnter on the new one. Both machines resolve names through Find and record the result in
 * the shared base, where an empty state stands in when nothing is current, so the exit call needs
 * no null check.
 */
#include "frame/util/StateMachine.h"

#include <stdexcept>

namespace folivo {

IState* StateMachineBase::Find(const QString& name) const
{
    const auto it = _states.constFind(name);
    if (it == _states.constEnd() || *it == nullptr) {
        throw std::out_of_range("no state named '" + name.toStdString() + "'");
    }
    return *it;
}

void StateMachine::ChangeState(const QString& stateName, IStateChangeInfo* params)
{
    IState* next = Find(stateName);
    GetCurrentState()->OnStateExit(params);
    // Made current before its enter hook runs, so a hook that asks for the current state, or
    // changes it again, already works from the new one.
    MakeCurrent(next, stateName);
    next->OnStateEnter(params);
}

void StateMachine::ResetStates(IStateChangeInfo* params)
{
    GetCurrentState()->OnStateExit(params);
    MakeEmpty();
}

void StateMachineStack::PushState(const QString& stateName, IStateChangeInfo* params)
{
    IState* next = Find(stateName);
    if (!_stateStack.empty()) {
        // The covered state is told to exit but stays on the stack; PopState enters it again.
        _stateStack.front()->OnStateExit(params);
    }
    _stateStack.insert(_stateStack.begin(), next);
    _stateNameStack.insert(_stateNameStack.begin(), stateName);
    MakeCurrent(next, stateName);
    next->OnStateEnter(params);
}

void StateMachineStack::PopState(IStateChangeInfo* params)
{
    if (_stateStack.empty()) {
        throw std::out_of_range("the state stack is empty");
    }
    _stateStack.front()->OnStateExit(params);
    _stateStack.erase(_stateStack.begin());
    _stateNameStack.erase(_stateNameStack.begin());
    if (_stateStack.empty()) {
        MakeEmpty();
        return;
    }
    _stateStack.front()->OnStateEnter(params);
    MakeCurrent(_stateStack.front(), _stateNameStack.front());
}

void StateMachineStack::ResetStates(IStateChangeInfo* params)
{
    if (!_stateStack.empty()) {
        _stateStack.front()->OnStateExit(params);
    }
    _stateStack.clear();
    _stateNameStack.clear();
    MakeEmpty();
}

}  // namespace folivo
