/*
 * Registers the object with Language from constructor to destructor and passes text through
 * SetText(), whether it was looked up by key in OnCreate() or SetId() or handed in by a caller.
 * SetText() picks the label, writes its "text" property and then raises the event.
 */
#include "frame/localization/MultiLanguageTextObject.h"

#include "frame/localization/Language.h"
#include "platform/core/Log.h"

namespace folivo {

MultiLanguageTextObject::MultiLanguageTextObject(QObject* parent) : Component(parent)
{
    Language::Bind(this);
}

MultiLanguageTextObject::~MultiLanguageTextObject()
{
    Language::Unbind(this);
}

void MultiLanguageTextObject::OnCreate()
{
    // A text set before creation has already turned _initialized on, so the key lookup does not
    // overwrite it.
    if (!_initialized && !_id.isEmpty()) {
        SetText(Language::GetText(_id), true);
    }
}

void MultiLanguageTextObject::SetId(const QString& newId, bool updateText)
{
    _id = newId;
    if (updateText) {
        SetText(Language::GetText(newId), true);
    }
}

void MultiLanguageTextObject::SetText(const std::optional<QString>& text, bool triggerTextUpdatedEvent)
{
    if (_debugLog) {
        Log::Info(QStringLiteral("SetText : ") + text.value_or(QString()) + QStringLiteral(" my ID : ") + _id);
    }
    if (!text) {
        return;
    }
    _initialized = true;
    // The own object is tried only when the scene set neither label. If both are set, _textField
    // wins and _richTextLabel stays untouched.
    if (!_textField && !_richTextLabel) {
        // The object itself is the label when it has a text.
        QQuickItem* own = Object();
        if (own != nullptr && own->metaObject()->indexOfProperty("text") >= 0) {
            _textField = own;
        }
    }
    if (_textField) {
        _textField->setProperty("text", *text);
    } else if (_richTextLabel) {
        _richTextLabel->setProperty("text", *text);
    }
    if (triggerTextUpdatedEvent) {
        _textUpdatedEvent.Raise(*text);
    }
}

}  // namespace folivo
