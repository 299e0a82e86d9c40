/*
 * Opens one page at a time in a WebView that is created on the first load and reused until the
 * screen closes. OpenLink checks the address, locks the orientation and loads a little later; the
 * view's events then lead to OnLoadComplete, OnError or Close. _generation goes up with each
 * opening and closing, so delayed steps of an earlier opening do nothing. _pending counts
 * unanswered scripts per view, and a closed view with answers still due waits in _closing, so that
 * work being saved is not lost.
 */
#include "media/webview/WebViewController.h"

#include "frame/settings/DeploymentSettings.h"
#include "frame/util/SceneObjectPooler.h"
#include "media/player/MediaPaths.h"
#include "platform/core/Log.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace folivo {

namespace {

// Returns a reference, so that OnCreate, OnRemove and the destructor can set the pointer through
// it.
WebViewController*& TheInstance()
{
    static WebViewController* instance = nullptr;
    return instance;
}

constexpr double AnswerWaitSeconds = 4.0;  // how long a closing page may take to answer its scripts

}  // namespace

WebViewController::WebViewController(QObject* parent) : Component(parent)
{
}

WebViewController::~WebViewController()
{
    // Cleared only when it still points here: a newer controller may have registered meanwhile and
    // must stay reachable. OnRemove does the same.
    if (TheInstance() == this) {
        TheInstance() = nullptr;
    }
}

WebViewController* WebViewController::Instance()
{
    return TheInstance();
}

void WebViewController::OnCreate()
{
    TheInstance() = this;
    SetLoading(false);
}

// Does not emit stateChanged. Callers emit it themselves once their other fields are set, so QML
// sees them change together.
void WebViewController::SetLoading(bool loading)
{
    _loading = loading;
    if (_loadingWheel) {
        SceneObjects::SetActive(_loadingWheel->Object(), loading);
    }
}

void WebViewController::OnRemove()
{
    if (TheInstance() == this) {
        TheInstance() = nullptr;
    }
}

QString WebViewController::AccessUrl(const QString& url, int depth)
{
    if (depth < 1) {
        return {};
    }
    QString access = url;
    for (int count = 0; count < depth;) {
        const qsizetype p = access.lastIndexOf(QLatin1Char('/'));
        if (p < 7) {
            break;  // never below "file://" itself
        }
        access.truncate(p);
        ++count;
    }
    return access;
}

QString WebViewController::CurrentUrl() const
{
    return _webView ? _webView->CurrentUrl().toString() : QString();
}

void WebViewController::OpenLink(QString url, const WebViewHeaderConfig& header, int allowedOrientation,
                                 std::function<void()> onLoadingComplete, int depth, bool callSaveAndCloseOnSuspend,
                                 const QString& limitFolder)
{
    // Taken by value into the delayed calls below, which compare it with _generation to see
    // whether their opening is still the current one.
    const int generation = ++_generation;
    _overlayTextVisible = false;
    _callSaveAndCloseOnSuspend = callSaveAndCloseOnSuspend;
    _onLoadingComplete = std::move(onLoadingComplete);
    _header = header;
    _allowedOrientation = allowedOrientation;
    if (url.contains(QStringLiteral("http://")) || url.contains(QStringLiteral("https://"))) {
        url.replace(QLatin1Char(' '), QStringLiteral("%20"));
    }
    _urlToLoad = url;
    _accessFolder.clear();
    QString refused;
    if (url.startsWith(QStringLiteral("file://"))) {
        const QString page = QUrl(url).toLocalFile();
        const QString access = AccessUrl(url, depth);
        _accessFolder = access.isEmpty() ? QFileInfo(page).absolutePath() : QUrl(access).toLocalFile();
        Log::Info(QStringLiteral("_urlToLoad : ") + url);
        Log::Info(QStringLiteral("accessURL : ") + access);
        // A page reads at most its own book, whatever depth its content asks for.
        if (!limitFolder.isEmpty()) {
            // The page itself must lie in the book, or it is refused. A read folder that reaches
            // too far is only narrowed: with the limit /books/b1, a depth that climbs to /books
            // ends at /books/b1. Testing the made-up child "/x" lets a folder that is exactly the
            // book pass.
            if (!MediaPaths::IsInside(page, limitFolder)) {
                refused = QStringLiteral("The page lies outside its book: %1").arg(page);
            } else if (!MediaPaths::IsInside(_accessFolder + QStringLiteral("/x"), limitFolder)) {
                _accessFolder = QDir::cleanPath(limitFolder);
            }
        }
    } else if (!url.startsWith(QStringLiteral("http://")) && !url.startsWith(QStringLiteral("https://"))) {
        refused = QStringLiteral("Not an address that the web view opens: %1").arg(url);
    }
    _open = true;
    SetLoading(true);
    emit stateChanged();
    // A view left from the previous page is reused. It stays hidden until OnLoadComplete shows the
    // new page.
    if (_webView) {
        _webView->SetVisible(false);
    }
    // A refusal still leaves the screen open, so that the error can be shown on it. It is reported
    // through CallLater, after OpenLink has returned to its caller.
    if (!refused.isEmpty()) {
        CallLater(0, [this, generation, refused] {
            if (generation == _generation) {
                OnError(-1, refused);
            }
        });
        return;
    }
    // Lock the orientation first, and load once it has turned. A second opening gives the first one's back.
    _screenOrientationHelper.ReleaseScreenOrientation();
    if (allowedOrientation < 1 || allowedOrientation > 5) {
        allowedOrientation = 0;
        Log::Info(QStringLiteral("Screen Orientation is not set, it is unknown, so don´t change anything"));
    }
    _screenOrientationHelper.LockScreenOrientation(static_cast<ScreenOrientation>(allowedOrientation));
    // Without a lock nothing has to turn, so there is no wait; otherwise the load waits 0.1
    // seconds. A Close() or another OpenLink in that time makes this call do nothing.
    CallLater(allowedOrientation == 0 ? 0.0 : 0.1, [this, generation] {
        if (generation == _generation && _open) {
            LoadWebView();
        }
    });
}

void WebViewController::LoadWebView()
{
    if (!_webView) {
        _webView = std::make_unique<WebView>(_webViewHolder.data());
        WebView* view = _webView.get();
        view->PageFinished.AddListener(this, [this, view](int status, const QString& url) {
            // A view that has been closed can still send events while it waits for its end. By
            // then it is no longer _webView, so the comparison drops them. The other listeners do
            // the same.
            if (view == _webView.get()) {
                OnLoadComplete(status, url);
            }
        });
        view->PageError.AddListener(this, [this, view](int code, const QString& text) {
            if (view == _webView.get()) {
                OnError(code, text);
            }
        });
        view->MessageReceived.AddListener(this, [this, view](const QString& m) {
            if (view == _webView.get()) {
                OnReceivedMessage(m);
            }
        });
        // The page closes its own window: the screen closes with it.
        view->CloseRequested.AddListener(this, [this, view] {
            if (view == _webView.get()) {
                Close();
            }
        });
    }
    // Scheme and zoom are set before each load, not just on creation, because either may have
    // changed while no view existed or since the last page.
    _webView->SetMessageScheme(_messageScheme.isEmpty() ? DeploymentSettings::Current().webMessageScheme
                                                        : _messageScheme);
    _webView->SetZoomEnabled(_zoomEnabled);
    _webView->Load(QUrl(_urlToLoad), _accessFolder);
}

void WebViewController::OnLoadComplete(int status, const QString& url)
{
    Log::Info(QStringLiteral("WebView OnLoadComplete statusCode : %1").arg(status));
    Log::Info(QStringLiteral("WebView OnLoadComplete url : ") + url);
    // Any status other than 200 or 0 is a failure, and the address is then passed on as the error
    // text.
    if (status != 200 && status != 0) {
        OnError(status, url);
        return;
    }
    SetLoading(false);
    emit stateChanged();
    // Runs before the view is shown, so the scripts that set up the page are sent while it is
    // still hidden.
    if (_onLoadingComplete) {
        _onLoadingComplete();
    }
    LoadingCompleteEvent.Raise(url);
    // The callback or a listener may have closed the screen, as OnLoadingCompleteMarkerText does
    // without a configuration, so the view is checked again.
    if (_webView) {
        _webView->SetVisible(true);
    }
}

// Neither closes the screen nor touches the view; that is left to the listeners. As they are
// removed afterwards, whoever wants to hear of errors has to add its listener again for the next
// opening.
void WebViewController::OnError(int code, const QString& text)
{
    Log::Warning(QStringLiteral("WebView OnError : ") + text);
    Log::Warning(QStringLiteral("WebView errorCode : %1").arg(code));
    SetLoading(false);
    emit stateChanged();
    ErrorEvent.Raise(text);
    ErrorEvent.RemoveAllListeners();  // each failure is reported once
}

void WebViewController::OnReceivedMessage(const QString& message)
{
    // Read before anything closes, since CurrentUrl() is empty once the view is gone.
    const QString url = CurrentUrl();
    if (message == QStringLiteral("close")) {
        CloseEvent.Raise(url);
        Close();
    } else if (message == QStringLiteral("save-and-close")) {
        // Saving comes before Close(), because its scripts need the page. Messages other than
        // these three are ignored.
        CloseAndSaveEvent.Raise(url);
        CloseEvent.Raise(url);
        Close();
    } else if (message == QStringLiteral("rotate")) {
        OnClickButtonRotateScreen();
    }
}

// Without a view the handler is never called, so nothing may depend on it running. With one, the
// script is counted until its answer arrives.
void WebViewController::EvaluateJavaScript(const QString& script, WebView::ScriptDone handler)
{
    if (!_webView) {
        return;
    }
    const WebView* view = _webView.get();
    ++_pending[view];
    _webView->RunScript(script, [this, view, handler = std::move(handler)](const QString& code, const QString& data) {
        // An answer that comes after the closing wait has removed the entry creates it anew at 0
        // and counts to -1. The test for <= 0 removes that one as well.
        if (--_pending[view] <= 0) {
            _pending.remove(view);
        }
        if (handler) {
            handler(code, data);
        }
        // A closing view goes once its last answer is in.
        if (!_pending.contains(view)) {
            // Deferred because this code runs inside a callback of the view that would be deleted.
            // When marker-text work is saved, two scripts are out: the first answer leaves a count
            // of 1, and only the second lets the view go. For a view that is still open, nothing
            // in _closing matches.
            CallLater(0, [this, view] {
                std::erase_if(_closing,
                              [view, this](const auto& v) { return v.get() == view && !_pending.contains(view); });
            });
        }
    });
}

void WebViewController::BackButtonPressed()
{
    // The first press only hides the help or task text; the next one saves and closes.
    if (_overlayTextVisible) {
        HideGeoGebraOverlayText();
        return;
    }
    const QString url = _webView ? CurrentUrl() : QStringLiteral("unknown");
    CloseAndSaveEvent.Raise(url);
    CloseEvent.Raise(url);
    Close();
}

void WebViewController::OnClickButtonRotateScreen()
{
    Log::Info(QStringLiteral("OnClickButtonRotateScreen"));
    Device& device = Device::Current();
    // Switches between these two orientations only. In any other one the button does nothing.
    if (device.CurrentOrientation() == Orientation::LandscapeLeft) {
        Log::Info(QStringLiteral("change to Portrait"));
        device.RequestOrientation(Orientation::Portrait);
    } else if (device.CurrentOrientation() == Orientation::Portrait) {
        Log::Info(QStringLiteral("change to Landscape"));
        device.RequestOrientation(Orientation::LandscapeLeft);
    }
}

void WebViewController::HideGeoGebraOverlayText()
{
    _overlayTextVisible = false;
    emit stateChanged();
    EvaluateJavaScript(QStringLiteral("app.hideText();"));
}

void WebViewController::ShowGeoGebraHelp()
{
    EvaluateJavaScript(QStringLiteral("app.showHelpText();"));
    SetHeaderToModeOverlayText();
}

void WebViewController::ShowGeoGebraTask()
{
    EvaluateJavaScript(QStringLiteral("app.showTaskText();"));
    SetHeaderToModeOverlayText();
}

void WebViewController::SetHeaderToModeOverlayText()
{
    _overlayTextVisible = true;
    emit stateChanged();
}

void WebViewController::SetWebViewZoomEnabled(bool enabled)
{
    // Kept even without a view, and applied by LoadWebView later.
    _zoomEnabled = enabled;
    if (_webView) {
        _webView->SetZoomEnabled(enabled);
    }
}

void WebViewController::Close()
{
    // Makes a second call harmless, for example from a listener of CloseRequested: _open is
    // already false when the event is raised.
    if (!_open) {
        return;
    }
    ++_generation;
    _open = false;
    SetLoading(false);
    _screenOrientationHelper.ReleaseScreenOrientation();
    emit stateChanged();
    // Raised while the view still exists, so listeners can still send scripts. DestroyWebView then
    // sees those in _pending and keeps the page.
    CloseRequested.Raise();
    DestroyWebView();
}

void WebViewController::DestroyWebView()
{
    _urlToLoad.clear();
    if (!_webView) {
        return;
    }
    _webView->SetVisible(false);
    const WebView* view = _webView.get();
    if (!_pending.contains(view)) {
        // Later: a close often comes from inside one of the page's own signals.
        _webView.release()->deleteLater();
        return;
    }
    // Scripts still out (the pupil's work on its way): keep the page until they answer, or for a while.
    _webView->Park();
    _closing.push_back(std::move(_webView));
    // Sets an upper limit for a page that never answers. If the answers came in time, the view is
    // already gone and nothing matches; the pointer is only compared, never followed.
    FrameLoop::Instance().CallLater(
        this, AnswerWaitSeconds,
        [this, view] {
            _pending.remove(view);
            std::erase_if(_closing, [view](const auto& v) { return v.get() == view; });
        },
        TimeKind::Unscaled);
}

}  // namespace folivo
