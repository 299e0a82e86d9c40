/*
 * Keeps an on-screen list of log rows. The static Log passes a message to the console in use,
 * which drops old rows to keep the limit, makes a row from the row component, moves it to the top
 * and fills in text and colour. The holder's child items are the only record of the rows, so their
 * order is the order of age.
 */
#include "frame/diagnostics/LogConsole.h"

#include "frame/util/SceneObjectPooler.h"
#include "platform/core/Log.h"

namespace folivo {

QPointer<LogConsole> LogConsole::_instance;

QQuickItem* LogMessage::Label() const
{
    return _textfieldGO ? _textfieldGO.data() : nullptr;
}

void LogMessage::SetMessage(const QString& message)
{
    if (QQuickItem* label = Label()) {
        label->setProperty("text", message);
    }
}

QString LogMessage::Message() const
{
    return Label() != nullptr ? Label()->property("text").toString() : QString();
}

QColor LogMessage::GetTextColor() const
{
    // Stays invalid both without a label and for a label that has no colour property; either case
    // gives black.
    const QVariant c = Label() != nullptr ? Label()->property("color") : QVariant();
    return c.isValid() ? c.value<QColor>() : QColor(Qt::black);
}

void LogMessage::SetColor(const QColor& color)
{
    if (QQuickItem* label = Label()) {
        label->setProperty("color", color);
    }
}

LogConsole* LogConsole::Instance()
{
    return _instance;
}

void LogConsole::OnCreate()
{
    _instance = this;  // the console made last wins
    HideLogs();
}

void LogConsole::OnRemove()
{
    // When a newer console has taken over, removing the older one must not clear the newer one's
    // entry.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void LogConsole::Log(const QString& message, int logColor, bool makeDebugLogToo)
{
    // The switch is tested here and not in LogMessage, so a direct call to that method still adds
    // a row. A message dropped here does not reach the debug log either.
    if (_instance && _instance->_loggingAllowed) {
        _instance->LogMessage(message, logColor, makeDebugLogToo);
    }
}

// Each child of the holder counts as a row, so nothing else should be placed in it.
QList<QQuickItem*> LogConsole::Rows() const
{
    return _debugLogsHolder ? _debugLogsHolder->childItems() : QList<QQuickItem*>{};
}

void LogConsole::LogMessage(const QString& message, int textColor, bool makeDebugLogToo)
{
    if (makeDebugLogToo) {
        // Inside this class plain Log means the console's own method, hence the namespace. This
        // comes before the checks below, so the message is logged even if no row can be made.
        folivo::Log::Info(message);
    }
    if (!_debugLogsHolder || !_debugLogTextGO) {
        return;
    }
    if (_maxLogMessagesCount != -1) {
        // Makes room before the new row is added: with a limit of 100 and 100 rows, one goes and
        // the new one is the 100th. -1 means no limit, and 0 counts as 1, so the newest message
        // stays visible.
        while (!Rows().isEmpty() && Rows().size() >= std::max(_maxLogMessagesCount, 1)) {
            RemoveOldestLog();
        }
    }
    QQuickItem* row = SceneObjects::Instantiate(_debugLogTextGO, _debugLogsHolder, this);
    if (row == nullptr) {
        return;
    }
    const QList<QQuickItem*> rows = Rows();
    if (rows.size() > 1 && rows.first() != row) {
        row->stackBefore(rows.first());  // the newest on top, the oldest last
    }
    if (auto* entry = Component::FindOn<folivo::LogMessage>(row)) {
        entry->ClickDelete()->AddListener(this, [this](QQuickItem* r) { OnClickMessageDelete(r); });
        entry->SetMessage(message);
        // Undefined keeps the colour the row was made with, as does a number outside the enum,
        // through the fallback.
        if (textColor != Undefined) {
            entry->SetColor(GetColorFromEnum(textColor, entry->GetTextColor()));
        }
    }
    SceneObjects::SetActive(row, true);
}

void LogConsole::ShowLogs()
{
    if (_debugLogsGO) {
        _debugLogsGO->setVisible(true);
    }
}

void LogConsole::HideLogs()
{
    if (_debugLogsGO) {
        _debugLogsGO->setVisible(false);
    }
}

// Detaching takes the row out of Rows() at once, which the trimming loop needs in order to end.
// Destruction waits for the event loop because the call may come from the row's own delete button.
void LogConsole::DeleteLogMessage(QQuickItem* row)
{
    if (row == nullptr) {
        return;
    }
    row->setVisible(false);
    row->setParentItem(nullptr);
    row->deleteLater();
}

void LogConsole::ClearLogs()
{
    // A copy of the list, so detaching rows does not disturb the iteration.
    const QList<QQuickItem*> rows = Rows();
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        DeleteLogMessage(*it);
    }
}

void LogConsole::RemoveOldestLog()
{
    const QList<QQuickItem*> rows = Rows();
    if (!rows.isEmpty()) {
        DeleteLogMessage(rows.last());
    }
}

QColor LogConsole::GetColorFromEnum(int enumValue, const QColor& fallBack)
{
    switch (enumValue) {
        case Black:
            return QColor(0, 0, 0);
        case Blue:
            return QColor(0, 0, 255);
        case Cyan:
            return QColor(0, 255, 255);
        case Green:
            return QColor(0, 255, 0);
        case Magenta:
            return QColor(255, 0, 255);
        case Red:
            return QColor(255, 0, 0);
        case White:
            return QColor(255, 255, 255);
        case Yellow:
            return QColor(255, 255, 0);
        default:
            return fallBack;
    }
}

}  // namespace folivo
