#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace folivo {

// Configures Language from the first scene when it is created, then removes its object.
class LanguageInitializer : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _defaultLanguage MEMBER _defaultLanguage)
    Q_PROPERTY(QString _fallbackLanguage MEMBER _fallbackLanguage)
    Q_PROPERTY(QString _languageXmlPersistentPath MEMBER _languageXmlPersistentPath)
    Q_PROPERTY(QString _languageXmlResourcesPath MEMBER _languageXmlResourcesPath)
public:
    using Component::Component;

protected:
    void OnCreate() override;
    void OnReady() override;

private:
    QString _defaultLanguage;
    QString _fallbackLanguage;
    QString _languageXmlPersistentPath;
    QString _languageXmlResourcesPath;
};

// Points Language at the built-in file and at the mirror's downloaded copy, and loads.
class LanguagePathConfigurator : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _enablePersistantDataPath MEMBER _enablePersistantDataPath)
public:
    using Component::Component;
    static QString DownloadedCopyPath();  // the mirror's language/Language.xml

protected:
    void OnCreate() override;

private:
    bool _enablePersistantDataPath = true;
};

// Copies the text of one label into another; a scene wires it to a text-updated event.
class MultilanguageTextSynchronizer : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QQuickItem* _textFieldOriginal MEMBER _textFieldOriginal)
    Q_PROPERTY(QQuickItem* _textFieldToSynchronize MEMBER _textFieldToSynchronize)
public:
    using Component::Component;
    Q_INVOKABLE void SynchronizeTextFields(const QString& text = {});

private:
    QPointer<QQuickItem> _textFieldOriginal;
    QPointer<QQuickItem> _textFieldToSynchronize;
};

}  // namespace folivo
