#pragma once

#include <QString>

#include <functional>

namespace folivo {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The one log of the app. Messages below the filter level are dropped; the build mode sets the filter.
class Log {
public:
    static void Info(const QString& message);
    static void Warning(const QString& message);
    static void Error(const QString& message);
    static void Write(LogLevel level, const QString& message);

    static void SetFilter(LogLevel lowest);
    static LogLevel Filter();

    // Tests and diagnostics listen to every message that passes the filter.
    using Listener = std::function<void(LogLevel, const QString&)>;
    static int AddListener(Listener listener);
    static void RemoveListener(int id);
};

}  // namespace folivo
