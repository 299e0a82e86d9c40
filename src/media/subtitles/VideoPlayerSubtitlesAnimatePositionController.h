#pragma once

#include "platform/scene/Component.h"

#include <QPointer>
#include <QQuickItem>

#include <limits>

namespace folivo {

// Keeps the subtitle box at a fixed distance above a panel that slides in and out (the player's controls), so
// that the text never sits under them and comes down when they have gone. Both are moved by their anchored
// positions.
class VideoPlayerSubtitlesAnimatePositionController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _subtitlesRT MEMBER _subtitlesRT)
    Q_PROPERTY(double _offsetY MEMBER _offsetY)
    Q_PROPERTY(QQuickItem* _referenceTransform MEMBER _referenceTransform)
public:
    using Component::Component;

    // Follows the reference once; what every frame does.
    void Follow();

protected:
    void OnCreate() override { SetUpdates(true); }
    void OnUpdate() override { Follow(); }

private:
    QPointer<QQuickItem> _subtitlesRT;
    double _offsetY = 0;
    QPointer<QQuickItem> _referenceTransform;
    double lastPosY = std::numeric_limits<double>::quiet_NaN();  // the first frame always places the box
};

}  // namespace folivo
