/*
 * Filters messages by level, prints those that pass through Qt's message functions and then hands
 * them to the listeners. Filter, listener table and id counter sit behind one mutex, so calls may
 * come from several threads. Printing and listener calls run after the mutex is released, on the
 * thread that logged.
 */
#include "platform/core/Log.h"

#include <QDebug>
#include <QMutex>

#include <map>

namespace folivo {

namespace {
struct LogState {
    QMutex mutex;
    LogLevel filter = LogLevel::Info;
    int nextId = 1;
    std::map<int, Log::Listener> listeners;
};

LogState& State()
{
    static LogState state;
    return state;
}
}  // namespace

void Log::Info(const QString& message)
{
    Write(LogLevel::Info, message);
}
void Log::Warning(const QString& message)
{
    Write(LogLevel::Warning, message);
}
void Log::Error(const QString& message)
{
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, const QString& message)
{
    auto& state = State();
    std::map<int, Listener> listeners;
    {
        QMutexLocker lock(&state.mutex);
        if (level < state.filter) {
            return;
        }
        // Copied so that listeners run without the lock: QMutex is not recursive, and a listener
        // that adds or removes one would deadlock. One removed meanwhile can still get this
        // message.
        listeners = state.listeners;
    }
    switch (level) {
        case LogLevel::Info:
            qInfo().noquote() << message;
            break;
        case LogLevel::Warning:
            qWarning().noquote() << message;
            break;
        case LogLevel::Error:
            qCritical().noquote() << message;
            break;
    }
    for (auto& [id, listener] : listeners) {
        listener(level, message);
    }
}

void Log::SetFilter(LogLevel lowest)
{
    QMutexLocker lock(&State().mutex);
    State().filter = lowest;
}

LogLevel Log::Filter()
{
    QMutexLocker lock(&State().mutex);
    return State().filter;
}

int Log::AddListener(Listener listener)
{
    QMutexLocker lock(&State().mutex);
    // Ids are not reused, so a stale id cannot remove a newer listener.
    const int id = State().nextId++;
    State().listeners.emplace(id, std::move(listener));
    return id;
}

void Log::RemoveListener(int id)
{
    QMutexLocker lock(&State().mutex);
    State().listeners.erase(id);
}

}  // namespace folivo
