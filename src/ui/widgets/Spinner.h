#pragma once

#include "platform/scene/Component.h"

#include <QPointer>
#include <QVector3D>

namespace folivo {

// The loading indicator: turns its item continuously at a speed per axis, optionally showing the angle in
// steps (for a picture drawn as segments). It costs frames only while it spins.
class Spinner : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _spinningTransform MEMBER _spinningTransform)
    Q_PROPERTY(bool _isSpinning READ IsSpinning WRITE SetSpinningOnStart)
    Q_PROPERTY(QVector3D _stepSizePerAxis MEMBER _stepSizePerAxis)
    Q_PROPERTY(QVector3D _degreesPerAxisPerSecond MEMBER _degreesPerAxisPerSecond)
public:
    using Component::Component;

    bool IsSpinning() const { return _isSpinning; }
    QVector3D DegreesPerAxisPerSecond() const { return _degreesPerAxisPerSecond; }
    void SetDegreesPerAxisPerSecond(QVector3D speed) { _degreesPerAxisPerSecond = speed; }
    void SetStepSizePerAxis(QVector3D steps) { _stepSizePerAxis = steps; }
    Q_INVOKABLE void EnableSpinning();
    Q_INVOKABLE void DisableSpinning();
    void SetRotation(QVector3D rotation);
    QVector3D CurrentRotation() const { return _currentRotation; }
    // The angles last shown (the item's rotation is the z angle; x and y go to a 3D transform when present).
    QVector3D ShownRotation() const { return _shown; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void Apply();
    void SetSpinningOnStart(bool spinning);

    QPointer<QQuickItem> _spinningTransform;
    bool _isSpinning = false;
    bool _spinOnStart = false;
    QVector3D _stepSizePerAxis;
    QVector3D _degreesPerAxisPerSecond;
    QVector3D _currentRotation;
    QVector3D _shown;
};

}  // namespace folivo
