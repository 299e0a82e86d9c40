#pragma once

#include "platform/widgets/Pressable.h"

namespace folivo {

// A pressable with an on/off state that a click flips (a switch, a check box, a chip).
class Checkable : public folivo::Pressable {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool checked READ IsChecked WRITE SetChecked NOTIFY checkedChanged)
    Q_PROPERTY(bool checkable MEMBER _checkable NOTIFY checkableChanged)
public:
    explicit Checkable(QQuickItem* parent = nullptr) : Pressable(parent) {}

    bool IsChecked() const { return _checked; }
    void SetChecked(bool checked);

signals:
    void checkedChanged();
    void checkableChanged();
    // Only for a change by the user (click, key, screen reader), not by code.
    void toggled(bool checked);

protected:
    void OnClick() override;
    VisualState RestingState() const override { return _checked ? VisualState::Selected : VisualState::Normal; }

private:
    bool _checked = false;
    bool _checkable = true;
};

}  // namespace folivo
