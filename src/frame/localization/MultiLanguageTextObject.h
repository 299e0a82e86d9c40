#pragma once

#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

#include <optional>

namespace folivo {

// Binds one label to one text key of Language: the label takes its text when the component is created and at
// every reload. Without a label set in the scene it writes to the object it sits on.
class MultiLanguageTextObject : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _id READ Id WRITE SetIdOnly)
    Q_PROPERTY(QQuickItem* _textField MEMBER _textField)
    Q_PROPERTY(QQuickItem* _richTextLabel MEMBER _richTextLabel)
    Q_PROPERTY(bool debugLog MEMBER _debugLog)
    Q_PROPERTY(folivo::SceneEvent* _textUpdatedEvent READ TextUpdatedEvent CONSTANT)
public:
    explicit MultiLanguageTextObject(QObject* parent = nullptr);
    ~MultiLanguageTextObject() override;

    QString Id() const { return _id; }
    StringEvent* TextUpdatedEvent() { return &_textUpdatedEvent; }
    bool IsInitialized() const { return _initialized; }

    // Writes `text` to the label; no text at all leaves label and state as they are.
    void SetText(const std::optional<QString>& text, bool triggerTextUpdatedEvent = true);
    Q_INVOKABLE void SetText(const QString& text) { SetText(std::optional<QString>(text), true); }
    Q_INVOKABLE void SetId(const QString& newId, bool updateText = true);

protected:
    void OnCreate() override;

private:
    void SetIdOnly(const QString& id) { _id = id; }

    QString _id;
    QPointer<QQuickItem> _textField;
    QPointer<QQuickItem> _richTextLabel;
    bool _initialized = false;
    bool _debugLog = false;
    StringEvent _textUpdatedEvent;
};

}  // namespace folivo
