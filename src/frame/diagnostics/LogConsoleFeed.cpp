/*
 * Forwards log messages to the on-screen console from OnEnable until OnDisable or destruction, by
 * way of a log listener and a queued call to the main thread.
 */
#include "frame/diagnostics/LogConsoleFeed.h"

#include "frame/diagnostics/LogConsole.h"
#include "platform/core/Log.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QPointer>

namespace folivo {

LogConsoleFeed::~LogConsoleFeed()
{
    Stop();
}

void LogConsoleFeed::OnEnable()
{
    // Enabling twice would otherwise leave two listeners and show each message twice.
    Stop();
    QPointer<LogConsoleFeed> self(this);
    _listener = Log::AddListener([self](LogLevel level, const QString& message) {
        const int color = level == LogLevel::Error     ? LogConsole::Red
                          : level == LogLevel::Warning ? LogConsole::Magenta
                                                       : LogConsole::Undefined;
        // Queued: a row is a new scene object, which must not be made inside whatever is logging.
        QMetaObject::invokeMethod(
            qApp,
            [self, message, color] {
                // The feed may have been destroyed while the call was queued.
                if (self) {
                    // Passing true would log the text again, which would come back to this
                    // listener without end.
                    LogConsole::Log(message, color, false);
                }
            },
            Qt::QueuedConnection);
    });
}

void LogConsoleFeed::OnDisable()
{
    Stop();
}

void LogConsoleFeed::Stop()
{
    // -1 means no listener, so repeated calls do no harm.
    if (_listener >= 0) {
        Log::RemoveListener(_listener);
        _listener = -1;
    }
}

}  // namespace folivo
