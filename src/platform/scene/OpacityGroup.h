#pragma once

#include "platform/scene/Component.h"

namespace folivo {

// Alpha, interactable and pointer blocking of an object and everything below it. Pointer events reach the
// object only while it is interactable and blocks them.
class OpacityGroup : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double alpha READ Alpha WRITE SetAlpha NOTIFY alphaChanged)
    Q_PROPERTY(bool interactable READ Interactable WRITE SetInteractable NOTIFY interactableChanged)
    Q_PROPERTY(bool blocksRaycasts READ BlocksRaycasts WRITE SetBlocksRaycasts NOTIFY blocksRaycastsChanged)
public:
    using Component::Component;

    double Alpha() const { return _alpha; }
    void SetAlpha(double alpha);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool interactable);
    bool BlocksRaycasts() const { return _blocksRaycasts; }
    void SetBlocksRaycasts(bool blocks);

    void componentComplete() override;

signals:
    void alphaChanged();
    void interactableChanged();
    void blocksRaycastsChanged();

private:
    void Push();

    double _alpha = 1;
    bool _interactable = true;
    bool _blocksRaycasts = true;
};

}  // namespace folivo
