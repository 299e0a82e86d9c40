#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>

namespace folivo {

// One row of the log console: a label and a delete button that raises ClickDelete with the row.
class LogMessage : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _textfieldGO MEMBER _textfieldGO)
    Q_PROPERTY(folivo::SceneEvent* _clickDelete READ ClickDelete CONSTANT)
public:
    using Component::Component;
    SceneObjectEvent* ClickDelete() { return &_clickDelete; }
    Q_INVOKABLE void OnClickDelete() { _clickDelete.Raise(Object()); }
    void SetMessage(const QString& message);
    QString Message() const;
    QColor GetTextColor() const;  // black without a label
    void SetColor(const QColor& color);

private:
    QQuickItem* Label() const;

    QPointer<QQuickItem> _textfieldGO;
    SceneObjectEvent _clickDelete;
};

// An on-screen list of log rows, newest on top, with a limit; one console is in use at a time.
class LogConsole : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _debugLogsGO MEMBER _debugLogsGO)
    Q_PROPERTY(QQuickItem* _debugLogsHolder MEMBER _debugLogsHolder)
    Q_PROPERTY(QQmlComponent* _debugLogTextGO MEMBER _debugLogTextGO)
    Q_PROPERTY(int _maxLogMessagesCount READ MaxLogMessagesCount WRITE SetMaxLogMessagesCount)
    Q_PROPERTY(bool _loggingAllowed MEMBER _loggingAllowed)
public:
    enum LogColor { Undefined = 0, Black, Blue, Cyan, Green, Magenta, Red, White, Yellow };
    Q_ENUM(LogColor)

    using Component::Component;
    static LogConsole* Instance();

    // To the console in use, when there is one and it allows logging; else the message is dropped.
    static void Log(const QString& message, int logColor = Undefined, bool makeDebugLogToo = true);
    Q_INVOKABLE void LogMessage(const QString& message, int textColor = Undefined, bool makeDebugLogToo = true);
    Q_INVOKABLE void ShowLogs();
    Q_INVOKABLE void HideLogs();
    Q_INVOKABLE void ClearLogs();
    Q_INVOKABLE void DeleteLogMessage(QQuickItem* row);
    Q_INVOKABLE void OnClickMessageDelete(QQuickItem* row) { DeleteLogMessage(row); }
    Q_INVOKABLE void RemoveOldestLog();
    static QColor GetColorFromEnum(int enumValue, const QColor& fallBack);

    int MaxLogMessagesCount() const { return _maxLogMessagesCount; }
    void SetMaxLogMessagesCount(int count) { _maxLogMessagesCount = count; }
    QList<QQuickItem*> Rows() const;  // newest first

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    static QPointer<LogConsole> _instance;
    QPointer<QQuickItem> _debugLogsGO;
    QPointer<QQuickItem> _debugLogsHolder;
    QPointer<QQmlComponent> _debugLogTextGO;
    int _maxLogMessagesCount = 100;
    bool _loggingAllowed = true;
};

}  // namespace folivo
