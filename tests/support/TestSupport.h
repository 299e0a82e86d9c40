#pragma once

#include "platform/core/Log.h"
#include "platform/scene/FrameLoop.h"

#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace folivo::test {

// Time moves only when the test steps it; every test starts on a manual clock.
inline FrameLoop& Clock()
{
    return FrameLoop::Instance();
}

// Steps frames of 1/60 s (sending posted events between them) until `done` or `seconds` of clock time passed.
bool StepUntil(const std::function<bool()>& done, double seconds = 10.0);
// Runs the event loop for real until `done` or a real-time limit: for sockets and worker threads. The limit is
// multiplied by FOLIVO_TEST_TIME_SCALE where the build runs slower (the sanitizers).
bool WaitFor(const std::function<bool()>& done, int milliseconds = 10000);
// Sends posted events a few times, as a frame of the real loop would.
void ProcessEvents();

// Collects what the log says while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    QStringList Lines(LogLevel level) const;
    QStringList All() const { return _lines; }
    bool Contains(const QString& text) const;
    int Count(const QString& text) const;

private:
    int _id;
    QStringList _lines;
    QList<LogLevel> _levels;
};

}  // namespace folivo::test
