/*
 * Turns an item at a set rate per second, optionally in steps. Each update adds to an exact angle,
 * and Apply derives the shown angle from it, so small increments add up between steps. Only the z
 * axis reaches the item.
 */
#include "ui/widgets/Spinner.h"

#include "platform/scene/FrameLoop.h"

#include <cmath>
#include <limits>

namespace folivo {

void Spinner::OnCreate()
{
    if (!_spinningTransform) {
        _spinningTransform = Object();
    }
    if (_spinOnStart) {
        _spinOnStart = false;
        EnableSpinning();
    }
}

void Spinner::SetSpinningOnStart(bool spinning)
{
    if (IsCreated()) {
        spinning ? EnableSpinning() : DisableSpinning();
    } else {
        _spinOnStart = spinning;
    }
}

void Spinner::EnableSpinning()
{
    if (_isSpinning) {
        return;
    }
    if (_spinningTransform) {
        // Spinning resumes from the item's present z rotation, even if something else has turned
        // it meanwhile.
        _currentRotation = QVector3D(_shown.x(), _shown.y(), static_cast<float>(_spinningTransform->rotation()));
    }
    _isSpinning = true;
    SetUpdates(true);
}

void Spinner::DisableSpinning()
{
    _isSpinning = false;
    SetUpdates(false);
}

void Spinner::SetRotation(QVector3D rotation)
{
    _currentRotation = rotation;
    Apply();
}

void Spinner::OnUpdate()
{
    if (!_isSpinning) {
        return;
    }
    _currentRotation += _degreesPerAxisPerSecond * static_cast<float>(FrameLoop::Instance().DeltaTime());
    Apply();
}

void Spinner::Apply()
{
    constexpr float epsilon = std::numeric_limits<float>::denorm_min();
    QVector3D shown;
    for (int axis = 0; axis < 3; ++axis) {
        const float step = _stepSizePerAxis[axis];
        const float angle = _currentRotation[axis];
        // A step of 0 shows the angle unchanged. With a step of 30, 100 shows as 90 and -100 as
        // -120, since floor rounds downwards.
        shown[axis] = std::abs(step) < epsilon ? angle : std::floor(angle / step) * step;
    }
    _shown = shown;
    if (_spinningTransform && std::isfinite(shown.z())) {
        _spinningTransform->setRotation(shown.z());
    }
    for (int axis = 0; axis < 3; ++axis) {
        float& a = _currentRotation[axis];
        // One turn at most is taken off per call: 365 becomes 5, but 800 becomes 440.
        if (a >= 360) {
            a -= 360;
        } else if (a <= -360) {
            a += 360;
        }
    }
}

}  // namespace folivo
