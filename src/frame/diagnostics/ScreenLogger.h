#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include <map>
#include <vector>

namespace folivo {

// One row of the value table: a key label and a value label.
class ScreenLogListLine : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _keyText MEMBER _keyText)
    Q_PROPERTY(QQuickItem* _valueText MEMBER _valueText)
public:
    using Component::Component;
    QString Key() const;
    void SetKey(const QString& key);
    QString Value() const;
    void SetValue(const QString& value);
    // A row "DebugListLine" of height 25 under `parent`: "KeyText" over 30 % of the width, "ValueObj" the rest.
    static ScreenLogListLine* CreateLine(QQuickItem* parent);

private:
    QPointer<QQuickItem> _keyText;
    QPointer<QQuickItem> _valueText;
};

// An on-screen table of named values, one per scene, shown in key order at the next frame.
class ScreenLogger : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    ~ScreenLogger() override;

    // Throws std::logic_error when no logger is in the scenes.
    static ScreenLogger* Instance();
    static void Log(const QString& uniqueEntryId, const QVariant& value);
    static void ForceUpdate();
    void ForceAwake() { Register(); }
    const std::vector<QPointer<ScreenLogListLine>>& Lines() const { return _listLines; }

protected:
    void OnCreate() override { Register(); }
    void OnReady() override;

private:
    void Register();
    void UpdateRows();

    static QPointer<ScreenLogger> _instance;
    std::vector<QPointer<ScreenLogListLine>> _listLines;
    std::map<QString, QString> _logEntries;
    bool _updateQueued = false;
};

}  // namespace folivo
