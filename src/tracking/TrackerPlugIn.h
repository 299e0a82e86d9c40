#pragma once

#include "platform/scene/Component.h"
#include "tracking/IEventTracker.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::tracking {

// The base of a tracker plug-in that a scene holds. Its two app events exist from creation on, so that
// listeners can always be added.
class TrackerPlugIn : public folivo::Component, public IEventTracker {
    Q_OBJECT
    QML_ANONYMOUS
public:
    explicit TrackerPlugIn(QObject* parent = nullptr) : Component(parent) {}

    Event<>& ApplicationWillPause() override { return *_applicationWillPause; }
    void SetApplicationWillPause(std::shared_ptr<Event<>> event) override
    {
        if (event) {
            _applicationWillPause = std::move(event);
        }
    }
    Event<>& ApplicationWillQuit() override { return *_applicationWillQuit; }
    void SetApplicationWillQuit(std::shared_ptr<Event<>> event) override
    {
        if (event) {
            _applicationWillQuit = std::move(event);
        }
    }

private:
    std::shared_ptr<Event<>> _applicationWillPause = std::make_shared<Event<>>();
    std::shared_ptr<Event<>> _applicationWillQuit = std::make_shared<Event<>>();
};

}  // namespace folivo::tracking
