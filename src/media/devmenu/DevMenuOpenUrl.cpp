#include "media/devmenu/DevMenuOpenUrl.h"

#include "frame/settings/DeploymentSettings.h"
#include "media/webview/WebTaskBridge.h"
#include "media/webview/WebViewController.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace folivo {

namespace {
constexpr int AutoRotationCode = 5;  // the orientation code for free rotation

WebViewController* Web()
{
    WebViewController* web = WebViewController::Instance();
    if (web == nullptr) {
        Log::Warning(QStringLiteral("No web view in the scene to open the address in"));
    }
    return web;
}
}  // namespace

void DevMenuOpenUrl::OpenUrl()
{
    if (WebViewController* web = Web()) {
        web->OpenLink(_url, WebViewHeaderConfig{}, 0, {}, 0, false);
    }
}

void DevMenuOpenUrl::OpenUrlRotationTest()
{
    if (WebViewController* web = Web()) {
        web->OpenLink(_url, WebViewHeaderConfig{true, true}, AutoRotationCode, {}, 0, false);
    }
}

void WebPreviewMenuOpenUrl::OnCreate()
{
    if (_baseUrl.isEmpty() && !DeploymentSettings::Current().webPreviewUrl.isEmpty()) {
        _baseUrl = DeploymentSettings::Current().webPreviewUrl;
        emit baseUrlChanged();
    }
}

void WebPreviewMenuOpenUrl::OpenUrl()
{
    WebViewController* web = Web();
    if (web == nullptr) {
        return;
    }
    web->ErrorEvent.RemoveListener(this, this);
    web->ErrorEvent.AddListener(this, [this](const QString& message) { OnOpenLinkError(message); }, this);
    web->OpenLink(
        _baseUrl + _code, WebViewHeaderConfig{}, _allowedOrientation,
        [self = QPointer(this)] {
            if (self) {
                self->OnLoadUrlComplete();
            }
        },
        0, false);
}

void WebPreviewMenuOpenUrl::OnLoadUrlComplete()
{
    WebViewController* web = WebViewController::Instance();
    if (web == nullptr) {
        return;
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = Device::Current().Dpi() > 0 ? Device::Current().Dpi()
                                                   : (screen != nullptr ? screen->physicalDotsPerInch() : 160.0);
    const int width = screen != nullptr ? static_cast<int>(screen->size().width() * screen->devicePixelRatio()) : 0;
    web->EvaluateJavaScript(QStringLiteral("app.setDPI(%1);").arg(WebTaskBridge::ScriptNumber(dpi)));
    web->EvaluateJavaScript(QStringLiteral("app.setDeviceWidth(%1);").arg(width));
}

void WebPreviewMenuOpenUrl::OnOpenLinkError(const QString& errorMessage)
{
    if (WebViewController* web = WebViewController::Instance()) {
        web->ErrorEvent.RemoveListener(this, this);
        web->Close();
    }
    Log::Info(QStringLiteral("errorMessage : ") + errorMessage);
}

}  // namespace folivo
