#pragma once

#include "media/player/MediaContent.h"
#include "platform/scene/Component.h"

#include <functional>

namespace folivo {

// Marks a content as used once it has been open for a while: a content screen shown for 3 s, or, for a content
// handed to another program, a return to the app more than 3 s after it was handed out. A pending external
// start marks only the content it was started for.
class ContentUsedDetectionController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double _contentUsedDetectionTimeDuration MEMBER _duration)
public:
    using Component::Component;

    // The content now shown; its markUsed is what a timer calls.
    void SetCurrentContent(const MediaContent& content) { _current = content.markUsed; }
    void StartContentUsedDetectionTimerForInternalContent();
    void StartContentUsedDetectionTimerForExternalContent();
    Q_INVOKABLE void CancelDetection();
    void SetCurrentContentUsed();
    // The app came back to the foreground.
    void Resumed();

protected:
    void OnResume() override { Resumed(); }

private:
    double _duration = 3;
    double _timeOnStartDetectionForExternalContent = -1;
    int _call = 0;
    std::function<void()> _current;
    std::function<void()> _external;
};

}  // namespace folivo
