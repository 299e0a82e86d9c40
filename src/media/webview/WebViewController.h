#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "platform/web/WebView.h"
#include "ui/display/Orientation.h"
#include "ui/widgets/Spinner.h"

#include <QHash>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

namespace folivo {

struct WebViewHeaderConfig {
    bool showCloseButton = false;
    bool showRotateButton = false;
    bool showTaskTextButtons = false;  // a GeoGebra task's task and help texts
};

// The app's one in-app web view: opens a web address or a local page under an optional header, locks the
// orientation while open, forwards scripts to the page and takes its messages ("close", "save-and-close",
// "rotate"). Loading, failure and closing are reported through the four events.
class WebViewController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* _webViewHolder READ Holder WRITE SetHolder)
    Q_PROPERTY(folivo::Spinner* _loadingWheel MEMBER _loadingWheel)
    Q_PROPERTY(QString _messageScheme MEMBER _messageScheme)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ IsLoading NOTIFY stateChanged)
    Q_PROPERTY(bool showCloseButton READ ShowCloseButton NOTIFY stateChanged)
    Q_PROPERTY(bool showRotateButton READ ShowRotateButton NOTIFY stateChanged)
    Q_PROPERTY(bool showTaskTextButtons READ ShowTaskTextButtons NOTIFY stateChanged)
    Q_PROPERTY(bool overlayTextVisible READ OverlayTextVisible NOTIFY stateChanged)
public:
    explicit WebViewController(QObject* parent = nullptr);
    ~WebViewController() override;

    static WebViewController* Instance();

    // The one way to open a page. `depth` widens a local page's read access by that many folders up, but
    // never beyond `limitFolder` (the book), when one is given.
    void OpenLink(QString url, const WebViewHeaderConfig& header, int allowedOrientation,
                  std::function<void()> onLoadingComplete, int depth, bool callSaveAndCloseOnSuspend,
                  const QString& limitFolder = {});
    Q_INVOKABLE void Close();
    // Runs a script when a page exists; the handler gets the result code ("0" for success) and the data.
    void EvaluateJavaScript(const QString& script, WebView::ScriptDone handler = {});
    Q_INVOKABLE void BackButtonPressed();
    Q_INVOKABLE void OnClickButtonRotateScreen();
    Q_INVOKABLE void HideGeoGebraOverlayText();
    Q_INVOKABLE void ShowGeoGebraHelp();
    Q_INVOKABLE void ShowGeoGebraTask();
    // The header turns to its overlay-text form, whose back control hides the text.
    Q_INVOKABLE void SetHeaderToModeOverlayText();
    void SetWebViewZoomEnabled(bool enabled);
    bool WebViewZoomEnabled() const { return _zoomEnabled; }

    QObject* Holder() const { return _webViewHolder; }
    void SetHolder(QObject* holder) { _webViewHolder = qobject_cast<QQuickItem*>(holder); }
    bool IsOpen() const { return _open; }
    bool IsLoading() const { return _loading; }
    bool ShowCloseButton() const { return _header.showCloseButton; }
    bool ShowRotateButton() const { return _header.showRotateButton; }
    bool ShowTaskTextButtons() const { return _header.showTaskTextButtons; }
    bool OverlayTextVisible() const { return _overlayTextVisible; }
    WebView* View() const { return _webView.get(); }
    QString CurrentUrl() const;

    // The read-access folder for a "file://" address and a depth, as an address ("" when none).
    static QString AccessUrl(const QString& url, int depth);

    Event<QString> LoadingCompleteEvent;
    Event<QString> ErrorEvent;
    Event<QString> CloseEvent;
    Event<QString> CloseAndSaveEvent;
    Event<> CloseRequested;  // the screen goes back

signals:
    void stateChanged();

protected:
    void OnCreate() override;
    void OnRemove() override;

private:
    void LoadWebView();
    void OnLoadComplete(int status, const QString& url);
    void OnError(int code, const QString& text);
    void OnReceivedMessage(const QString& message);
    void DestroyWebView();
    void SetLoading(bool loading);

    QPointer<QQuickItem> _webViewHolder;
    QPointer<Spinner> _loadingWheel;
    QString _messageScheme;  // the deployment's setting when the scene gives none
    std::unique_ptr<WebView> _webView;
    std::vector<std::unique_ptr<WebView>> _closing;  // views waiting for their scripts' answers
    WebViewHeaderConfig _header;
    ScreenOrientationHelper _screenOrientationHelper;
    QString _urlToLoad;
    QString _accessFolder;
    std::function<void()> _onLoadingComplete;
    int _allowedOrientation = 0;
    int _generation = 0;
    bool _open = false;
    bool _loading = false;
    bool _overlayTextVisible = false;
    bool _zoomEnabled = true;
    bool _callSaveAndCloseOnSuspend = false;
    QHash<const WebView*, int> _pending;
};

}  // namespace folivo
