#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QUrl>

namespace folivo::library {

// Buttons of the scenes that open the library's screens.
class OpenLibraryButton : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    // The library, as the new root.
    Q_INVOKABLE void OnClick();
};

class NavigateToBookSelectionScreenButton : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _setAsRootScreen MEMBER _setAsRootScreen)
public:
    using Component::Component;
    Q_INVOKABLE void OnClick();

private:
    bool _setAsRootScreen = false;
};

// The information screens, each pushed over the current one.
class PublicOverlayScreensController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
public:
    using Component::Component;
    Q_INVOKABLE void OpenScreenAbout();
    Q_INVOKABLE void OpenScreenDataProtection();
    Q_INVOKABLE void OpenScreenHelp();
};

// The publisher's support page, in the system browser: `url`, or the settings' page when it is empty.
class ButtonSupport : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QUrl url MEMBER url NOTIFY urlChanged)
    Q_PROPERTY(bool available READ Available NOTIFY urlChanged)
public:
    using Component::Component;
    Q_INVOKABLE void OnClick();
    QUrl Page() const;
    bool Available() const { return !Page().isEmpty(); }
    QUrl url;

signals:
    void urlChanged();
};

// A mail to the support address (`url`, or the settings' address when it is empty), with the app's name as the
// subject.
class ButtonSupportLink : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString url MEMBER url NOTIFY urlChanged)
    Q_PROPERTY(bool available READ Available NOTIFY urlChanged)
public:
    using Component::Component;
    Q_INVOKABLE void OnClick();
    // The mail link for an address; the address is escaped afresh each time.
    static QUrl MailLink(const QString& address);
    QString Address() const;
    bool Available() const { return !Address().isEmpty(); }
    QString url = QStringLiteral("");

signals:
    void urlChanged();
};

}  // namespace folivo::library
