/*
 * Opens addresses in the scene's one web view, for a typed address and for a task preview. The
 * plain entry hands over its address and is done. The preview also listens for errors and waits
 * for the load to complete, then passes the display's measures to the page by script; an error
 * closes the web view.
 */
#include "media/devmenu/DevMenuOpenUrl.h"

#include "frame/settings/DeploymentSettings.h"
#include "media/webview/WebTaskBridge.h"
#include "media/webview/WebViewController.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

#include <QPointer>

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
    // A base address set in the scene wins; the settings only fill an empty one.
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
    // Removed first, so that opening several previews in a row leaves one listener and one report
    // per error.
    web->ErrorEvent.RemoveListener(this, this);
    web->ErrorEvent.AddListener(this, [this](const QString& message) { OnOpenLinkError(message); }, this);
    // The load may complete after this component is gone; the QPointer is null by then and the
    // callback does nothing.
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
    const WebTaskBridge::Setup device = WebTaskBridge::DeviceSetup();
    // Both values are written into the script as bare numbers, so a width of 1080 runs
    // app.setDeviceWidth(1080);
    web->EvaluateJavaScript(QStringLiteral("app.setDPI(%1);").arg(WebTaskBridge::ScriptNumber(device.dpi)));
    web->EvaluateJavaScript(QStringLiteral("app.setDeviceWidth(%1);").arg(device.screenWidth));
}

void WebPreviewMenuOpenUrl::OnOpenLinkError(const QString& errorMessage)
{
    if (WebViewController* web = WebViewController::Instance()) {
        // Dropped before Close(), so that an error raised while closing does not come back here.
        web->ErrorEvent.RemoveListener(this, this);
        web->Close();
    }
    Log::Info(QStringLiteral("errorMessage : ") + errorMessage);
}

}  // namespace folivo
