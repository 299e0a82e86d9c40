/*
 * Moves events and time forward for tests and records the log. StepUntil passes clock time without
 * waiting for it, while WaitFor lets real time pass.
 */
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace folivo::test {

void ProcessEvents()
{
    // Handling one event can post another, so several rounds let short chains finish.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
}

bool StepUntil(const std::function<bool()>& done, double seconds)
{
    const double frame = 1.0 / 60.0;
    for (double t = 0; t <= seconds; t += frame) {
        ProcessEvents();
        if (done()) {
            return true;
        }
        Clock().Step(frame);
    }
    // The last step may have posted events, so the condition gets one more chance after they are
    // sent.
    ProcessEvents();
    return done();
}

bool WaitFor(const std::function<bool()>& done, int milliseconds)
{
    // Read once per process. An unset variable gives 0, which becomes 1; a value of 4 turns 10000
    // ms into 40000 ms.
    static const int scale = std::max(1, qEnvironmentVariableIntValue("FOLIVO_TEST_TIME_SCALE"));
    const qint64 limit = qint64(milliseconds) * scale;
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limit) {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
        // A manual clock would stand still during the real wait, and code that waits for frames
        // with it.
        if (Clock().IsManual()) {
            Clock().Step(1.0 / 60.0);
        }
    }
    return true;
}

LogCapture::LogCapture()
{
    // Both lists grow together, so index i means the same line in each; Lines depends on that.
    _id = Log::AddListener([this](LogLevel level, const QString& line) {
        _lines << line;
        _levels << level;
    });
}

LogCapture::~LogCapture()
{
    Log::RemoveListener(_id);
}

QStringList LogCapture::Lines(LogLevel level) const
{
    QStringList out;
    for (int i = 0; i < _lines.size(); ++i) {
        if (_levels[i] == level) {
            out << _lines[i];
        }
    }
    return out;
}

bool LogCapture::Contains(const QString& text) const
{
    return Count(text) > 0;
}

int LogCapture::Count(const QString& text) const
{
    int n = 0;
    for (const auto& line : _lines) {
        n += line.contains(text) ? 1 : 0;
    }
    return n;
}

}  // namespace folivo::test
