/*
 * Keeps a map of named values that scene bindings read through the parameters property and that
 * SetFloat and SetBool write. Both go through Set, which notifies on each call, even when the
 * value is the same as before.
 */
#pragma once

#include "platform/scene/Component.h"

#include <QVariantMap>

namespace folivo {

// Named parameters that drive an object's animation states in the scene (`animator.parameters.IsOpen`).
class Animator : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantMap parameters READ Parameters NOTIFY parametersChanged)
public:
    using Component::Component;
    QVariantMap Parameters() const { return _parameters; }
    Q_INVOKABLE void SetFloat(const QString& name, double value) { Set(name, value); }
    Q_INVOKABLE void SetBool(const QString& name, bool value) { Set(name, value); }
    // A name that was not set gives an invalid QVariant.
    QVariant Get(const QString& name) const { return _parameters.value(name); }

signals:
    void parametersChanged();

private:
    void Set(const QString& name, const QVariant& value)
    {
        _parameters.insert(name, value);
        emit parametersChanged();
    }
    QVariantMap _parameters;
};

}  // namespace folivo
