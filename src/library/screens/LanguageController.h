#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>

namespace folivo::library {

// The switch between the app's two languages, German and English.
class LanguageController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _analyticsTrackingOfInitialLanguage MEMBER _analyticsTrackingOfInitialLanguage)
    Q_PROPERTY(QString selectedLanguage READ SelectedLanguage NOTIFY languageChanged)
    Q_PROPERTY(QString otherLanguageName READ OtherLanguageName NOTIFY languageChanged)
public:
    explicit LanguageController(QObject* parent = nullptr);

    // "de" after "en"; "en" after any other language.
    Q_INVOKABLE void SwitchLanguage();
    QString SelectedLanguage() const;
    // The name, in its own language, of the language that the switch goes to.
    QString OtherLanguageName() const;

signals:
    void languageChanged();

protected:
    void OnReady() override;

private:
    bool _analyticsTrackingOfInitialLanguage = false;
};

}  // namespace folivo::library
