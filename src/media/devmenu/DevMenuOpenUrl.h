#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QString>

namespace folivo {

// The developer menu's address entry: opens the typed address in the in-app web view, plainly or with the
// header's close and rotate buttons and free rotation.
class DevMenuOpenUrl : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _url READ Url WRITE SetUrl)
public:
    using Component::Component;

    QString Url() const { return _url; }
    Q_INVOKABLE void SetUrl(const QString& url) { _url = url; }
    Q_INVOKABLE void OpenUrl();
    Q_INVOKABLE void OpenUrlRotationTest();

private:
    QString _url;
};

// Opens a preview of a hosted task (base address and code) and hands the page the display's DPI and width,
// as a hosted task gets them.
class WebPreviewMenuOpenUrl : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int _allowedOrientation MEMBER _allowedOrientation)
    Q_PROPERTY(QString _baseUrl MEMBER _baseUrl NOTIFY baseUrlChanged)
    Q_PROPERTY(QString _code READ Code WRITE SetCode)
public:
    using Component::Component;

    QString Code() const { return _code; }
    Q_INVOKABLE void SetCode(const QString& code) { _code = code; }
    Q_INVOKABLE void OpenUrl();
    void OnLoadUrlComplete();
    void OnOpenLinkError(const QString& errorMessage);

protected:
    // Without a scene value, the preview server of the settings.
    void OnCreate() override;

signals:
    void baseUrlChanged();

private:
    int _allowedOrientation = 0;
    QString _baseUrl;
    QString _code;
};

}  // namespace folivo
