/*
 * A click flips the state through SetChecked, so checkedChanged comes before toggled; with
 * checkable off, it does nothing.
 */
#include "platform/widgets/Checkable.h"

namespace folivo {

void Checkable::SetChecked(bool checked)
{
    if (_checked == checked) {
        return;
    }
    _checked = checked;
    emit checkedChanged();
    RefreshState();
}

void Checkable::OnClick()
{
    if (_checkable) {
        SetChecked(!_checked);
        emit toggled(_checked);
    }
}

}  // namespace folivo
