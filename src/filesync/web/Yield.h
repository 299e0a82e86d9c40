#pragma once

#include "platform/scene/Task.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace folivo::filesync {

// co_await YieldToLoop(): lets the event loop run what is due (a frame, replies) and resumes right after, without
// waiting for the next frame.
class YieldToLoop : public ResumableAwaiter<YieldToLoop> {
public:
    bool await_ready() const noexcept { return false; }
    void Suspend()
    {
        auto handle = _handle;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [handle] { handle.resume(); }, Qt::QueuedConnection);
    }
    void await_resume() const { CheckResume(); }
};

}  // namespace folivo::filesync
