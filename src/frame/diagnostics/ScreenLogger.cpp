/*
 * Keeps a table of named values on screen. Log stores a value under its name and queues one
 * redraw, and UpdateRows then matches the sorted entries to a list of reusable rows, making new
 * rows as needed. The static entry points reach the scene's logger through _instance, so a logger
 * must have registered itself before anything is logged.
 */
#include "frame/diagnostics/ScreenLogger.h"

#include <QQmlComponent>
#include <QQmlEngine>

#include <stdexcept>

namespace folivo {

// Becomes null by itself when the logger is destroyed, so the logger of a later scene can
// register.
QPointer<ScreenLogger> ScreenLogger::_instance;

QString ScreenLogListLine::Key() const
{
    return _keyText ? _keyText->property("text").toString() : QString();
}
void ScreenLogListLine::SetKey(const QString& key)
{
    if (_keyText) {
        _keyText->setProperty("text", key);
    }
}
QString ScreenLogListLine::Value() const
{
    return _valueText ? _valueText->property("text").toString() : QString();
}
void ScreenLogListLine::SetValue(const QString& value)
{
    if (_valueText) {
        _valueText->setProperty("text", value);
    }
}

ScreenLogListLine* ScreenLogListLine::CreateLine(QQuickItem* parent)
{
    // A row needs the QML engine of its parent; a null parent, or one that no engine knows, gives
    // no row, and UpdateRows then stops.
    QQmlEngine* engine = parent != nullptr ? qmlEngine(parent) : nullptr;
    if (engine == nullptr) {
        return nullptr;
    }
    // Labels are Quick's own text items, so they are made from QML.
    QQmlComponent component(engine);
    component.setData(R"(
import QtQuick
Item {
    objectName: "DebugListLine"
    width: parent ? parent.width : 0
    height: 25
    Text { objectName: "KeyText"; width: parent.width * 0.3; height: parent.height; font.pixelSize: 20; wrapMode: Text.NoWrap; textFormat: Text.PlainText }
    Item {
        objectName: "ValueObj"; x: parent.width * 0.3; width: parent.width * 0.7; height: parent.height
        Text { anchors.fill: parent; font.pixelSize: 20; wrapMode: Text.NoWrap; textFormat: Text.PlainText }
    }
}
)",
                      QUrl(QStringLiteral("qrc:/folivo/DebugListLine.qml")));
    auto* row = qobject_cast<QQuickItem*>(component.beginCreate(engine->rootContext()));
    if (row == nullptr) {
        return nullptr;
    }
    // The QObject parent owns the row and deletes it, while the parent item places it on screen.
    // Both are set before completeCreate, so the row is already in its place when creation
    // finishes.
    row->setParent(parent);
    row->setParentItem(parent);
    component.completeCreate();
    auto* line = new ScreenLogListLine(row);
    line->_keyText = row->findChild<QQuickItem*>(QStringLiteral("KeyText"));
    QQuickItem* valueObj = row->findChild<QQuickItem*>(QStringLiteral("ValueObj"));
    // The value label has no object name of its own and is reached as the first child item of
    // ValueObj.
    line->_valueText =
        valueObj != nullptr && !valueObj->childItems().isEmpty() ? valueObj->childItems().first() : nullptr;
    SceneRuntime::Instance().Adopt(line);
    return line;
}

ScreenLogger::~ScreenLogger()
{
    // A second logger that Register refused also ends here, and it must not clear the registration
    // of the first.
    if (_instance == this) {
        _instance = nullptr;
    }
}

void ScreenLogger::Register()
{
    if (_instance && _instance != this) {
        throw std::logic_error(std::string(metaObject()->className()) + " is designed to exist only once per scene.");
    }
    _instance = this;
}

ScreenLogger* ScreenLogger::Instance()
{
    if (!_instance) {
        throw std::logic_error(
            "ScreenLogger has to be created in the scene from the design environment's menu before it is used.");
    }
    return _instance;
}

void ScreenLogger::OnReady()
{
    // Rows left in the scene from design time go.
    if (Object() != nullptr) {
        for (ScreenLogListLine* line : Object()->findChildren<ScreenLogListLine*>()) {
            if (QQuickItem* row = line->Object()) {
                // deleteLater removes the row only later, so it is taken off the screen here at
                // once.
                row->setParentItem(nullptr);
                row->deleteLater();
            }
        }
    }
    UpdateRows();
}

void ScreenLogger::Log(const QString& uniqueEntryId, const QVariant& value)
{
    ScreenLogger* logger = Instance();
    logger->_logEntries[uniqueEntryId] = value.toString();
    // One update at the next frame, rather than a step every frame while nothing changes.
    if (!logger->_updateQueued) {
        logger->_updateQueued = true;
        logger->CallLater(0, [logger] { logger->UpdateRows(); });
    }
}

void ScreenLogger::ForceUpdate()
{
    Instance()->UpdateRows();
}

void ScreenLogger::UpdateRows()
{
    // Cleared first, so that an early return below still lets the next Log queue an update.
    _updateQueued = false;
    // Rows destroyed elsewhere leave null pointers; dropping them closes the gaps, and the loop
    // makes the missing rows again.
    std::erase_if(_listLines, [](const QPointer<ScreenLogListLine>& l) { return l.isNull(); });
    size_t i = 0;
    for (const auto& [key, value] : _logEntries) {
        if (_listLines.size() < i + 1) {
            ScreenLogListLine* line = ScreenLogListLine::CreateLine(Object());
            if (line == nullptr) {
                return;
            }
            _listLines.push_back(line);
        }
        // Rows belong to positions, not to keys. With only "b" logged, row 0 shows "b"; once "a"
        // is logged, row 0 shows "a" and a new row at y = 25 shows "b".
        if (QQuickItem* row = _listLines[i]->Object()) {
            row->setY(static_cast<double>(i) * 25);
        }
        _listLines[i]->SetKey(key);
        _listLines[i]->SetValue(value);
        ++i;
    }
}

}  // namespace folivo
