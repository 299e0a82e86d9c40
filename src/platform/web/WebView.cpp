/*
 * Builds a web page item from inline QML and turns its reports into the events of the WebView.
 * Load first tells the guard what the page may read and then sets the address; the item's signals
 * come back through the invokable on... methods. Scripts go out with a number, under which their
 * callback waits in a table until the answer or a crash of the page process takes it out. After a
 * crash, load reports are ignored until the next Load.
 */
#include "platform/web/WebView.h"

#include "platform/core/Log.h"
#include "platform/web/ReadAccessGuard.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWebEngineProfile>
#include <QQuickWindow>
#include <QWebEngineLoadingInfo>

#include <unistd.h>

namespace folivo {

namespace {

// The page item. Its signals carry the engine's own types; it hands plain values to the WebView.
const char* const PageQml = R"(
import QtQuick
import QtWebEngine

WebEngineView {
    id: view
    required property QtObject bridge
    anchors.fill: parent
    profile: WebEngineProfile {}
    settings.localContentCanAccessFileUrls: true
    settings.javascriptCanOpenWindows: false
    // Messages are addresses of an unregistered scheme that page scripts open; they reach onNavigationRequested
    // only with this policy, and are rejected there, so that no other program gets them.
    settings.unknownUrlSchemePolicy: WebEngineSettings.AllowAllUnknownUrlSchemes
    onLoadingChanged: function(info) {
        bridge.onLoading(info.status, info.url, info.errorCode, info.errorDomain, info.errorString)
    }
    onNavigationRequested: function(request) {
        if (bridge.onNavigation(request.url, request.url.toString()))
            request.reject()
    }
    onRenderProcessTerminated: function(status, code) { bridge.onCrashed(status, code) }
    onZoomFactorChanged: bridge.onZoom()
    onWindowCloseRequested: bridge.onCloseRequested()
    function run(id, script) {
        runJavaScript(script, function(r) {
            if (r === undefined || r === null)
                bridge.onScriptDone(id, "2", "")
            else
                bridge.onScriptDone(id, String(r.c), String(r.d))
        })
    }
}
)";

QString JsString(const QString& text)
{
    // QJsonDocument takes an array or object, not a bare string, so the text travels in a
    // one-element array whose brackets are then cut off: a"b becomes ["a\"b"] and then "a\"b", a
    // literal that a script can contain.
    QString json = QString::fromUtf8(QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact));
    return json.mid(1, json.size() - 2);
}

}  // namespace

void WebView::PrepareEngine()
{
    // The engine's sandbox refuses to start for root; every other user keeps it.
    if (::geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
}

WebView::WebView(QQuickItem* holder, QQmlEngine* engine, QObject* parent)
    : QObject(parent), _holder(holder), _guard(std::make_unique<ReadAccessGuard>())
{
    PrepareEngine();
    if (engine == nullptr && holder != nullptr) {
        engine = qmlEngine(holder);
    }
    if (engine == nullptr || holder == nullptr) {
        Log::Error(QStringLiteral("Web view: no scene to show the page in"));
        return;
    }
    QQmlComponent component(engine);
    component.setData(PageQml, QUrl(QStringLiteral("qrc:/folivo/web/Page.qml")));
    QQmlContext* context = qmlContext(holder) != nullptr ? qmlContext(holder) : engine->rootContext();
    QObject* object = component.createWithInitialProperties(
        {
            {QStringLiteral("bridge"), QVariant::fromValue<QObject*>(this)},
        },
        context);
    // An item of another type leaves this null just as a failed creation does; the object is then
    // deleted, since nothing else holds it.
    _view = qobject_cast<QQuickItem*>(object);
    if (_view == nullptr) {
        Log::Error(QStringLiteral("Web view: the page could not be made: %1").arg(component.errorString()));
        delete object;
        return;
    }
    // The view's own profile, made with the page item: off the record, so nothing of a page is kept.
    _profile = _view->property("profile").value<QQuickWebEngineProfile*>();
    // The guard is attached before any address is set, so it sees the first page's requests too.
    if (_profile != nullptr) {
        _profile->setUrlRequestInterceptor(_guard.get());
    }
    _view->setParentItem(holder);
    SetVisible(false);
}

WebView::~WebView()
{
    _pending.clear();
    if (_view) {
        delete _view.data();
    }
    // The profile goes after its page (it is a child of this object).
}

void WebView::Load(const QUrl& url, const QString& readAccessFolder)
{
    if (!_view) {
        return;
    }
    _crashed = false;
    if (url.isLocalFile()) {
        const QString folder =
            readAccessFolder.isEmpty() ? QFileInfo(url.toLocalFile()).absolutePath() : readAccessFolder;
        _guard->SetPage(true, folder);
    } else {
        _guard->SetPage(false, {});
    }
    // Set last: the load starts here, and its requests must already meet the new page's rules in
    // the guard.
    _view->setProperty("url", url);
}

QUrl WebView::CurrentUrl() const
{
    return _view ? _view->property("url").toUrl() : QUrl();
}

// The script is passed as a string literal to an indirect eval, which runs it in the global scope,
// and the result is packed into an object with a code c and a text d. "1+1" gives "0" and "2", a
// string comes back unquoted, other values as JSON, undefined or null as "0" with empty text, and
// a thrown error as "1" with its message.
void WebView::RunScript(const QString& script, ScriptDone done)
{
    if (!_view) {
        return;
    }
    // Numbers are not reused, so a late answer cannot reach the callback of another script.
    const int id = _nextScript++;
    if (done) {
        _pending.emplace(id, std::move(done));
    }
    // The script runs as the page's own would; a thrown error comes back as its text.
    const QString wrapped = QStringLiteral(
                                "(function(){try{var r=(0,eval)(%1);return {c:'0',d:(r===undefined||r===null)?'':"
                                "(typeof r==='string'?r:JSON.stringify(r))}}catch(e){return {c:'1',d:String(e)}}})()")
                                .arg(JsString(script));
    QMetaObject::invokeMethod(_view, "run", Q_ARG(QVariant, id), Q_ARG(QVariant, wrapped));
}

void WebView::SetVisible(bool visible)
{
    // Hidden by opacity, never by the visible flag: when the renderer of a page that is not visible dies, the
    // engine (Qt 6.4) crashes the whole program instead of reporting it. Disabled, it takes no input meanwhile.
    if (_view) {
        _view->setOpacity(visible ? 1.0 : 0.0);
        _view->setEnabled(visible);
    }
}

void WebView::Park()
{
    SetVisible(false);
    if (_view && _view->window() != nullptr) {
        // The item leaves its holder, so it stays in a visible tree when the holder is hidden.
        _view->setParentItem(_view->window()->contentItem());
    }
}

bool WebView::IsVisible() const
{
    // SetVisible changes only the opacity, while a hidden parent changes only the visible flag, so
    // both are asked.
    return _view && _view->isVisible() && _view->opacity() > 0;
}

void WebView::SetZoomEnabled(bool enabled)
{
    _zoomEnabled = enabled;
    // Applied at once, so a page already zoomed goes back to 1.0 when zooming is turned off.
    onZoom();
}

QString WebView::ReadAccessFolder() const
{
    return _guard->Folder();
}

int WebView::BlockedRequests() const
{
    return _guard->Blocked();
}

void WebView::onLoading(int status, const QUrl& url, int errorCode, int errorDomain, const QString& text)
{
    // A message address is no page load, and a crash has already been reported through PageError.
    if (url.scheme().toLower() == _messageScheme || _crashed) {
        return;
    }
    if (status == QWebEngineLoadingInfo::LoadSucceededStatus) {
        PageFinished.Raise(url.isLocalFile() ? 0 : 200, url.toString());
    } else if (status == QWebEngineLoadingInfo::LoadFailedStatus) {
        // The server did answer, so a 404 counts as a finished page with status 404; a failure
        // without such an answer, such as an unknown host, goes to PageError.
        if ((errorDomain == QWebEngineLoadingInfo::HttpStatusCodeDomain ||
             errorDomain == QWebEngineLoadingInfo::HttpErrorDomain) &&
            errorCode >= 300) {
            PageFinished.Raise(errorCode, url.toString());
        } else {
            PageError.Raise(errorCode, text.isEmpty() ? QStringLiteral("The page could not be loaded") : text);
        }
    }
}

bool WebView::onNavigation(const QUrl& url, const QString& text)
{
    if (url.scheme().toLower() != _messageScheme) {
        return false;
    }
    // The message is what follows "scheme://", taken from the text as the page wrote it.
    QString message = text.mid(url.scheme().size() + 1);
    while (message.startsWith(QLatin1Char('/'))) {
        message.remove(0, 1);
    }
    while (message.endsWith(QLatin1Char('/'))) {
        message.chop(1);
    }
    MessageReceived.Raise(message);
    // True makes the page item reject the request, so the current page stays.
    return true;
}

void WebView::onCrashed(int status, int exitCode)
{
    if (_crashed) {
        return;
    }
    _crashed = true;
    // Waiting scripts get their answer before PageError is raised, so its listeners find no
    // callback of the dead page outstanding.
    AnswerPending(QStringLiteral("2"));
    // An exit code of 0 is reported as -1, so a crash never carries the code 0.
    PageError.Raise(exitCode != 0 ? exitCode : -1,
                    QStringLiteral("The page's process ended (status %1, exit code %2)").arg(status).arg(exitCode));
}

void WebView::onScriptDone(int id, const QString& code, const QString& data)
{
    // Taken out before the call, so a callback runs at most once. An unknown number, from a script
    // started without a callback or already answered by a crash, yields an empty function.
    const auto done = _pending.take(id);
    if (done) {
        done(code, data);
    }
}

void WebView::onCloseRequested()
{
    CloseRequested.Raise();
}

void WebView::onZoom()
{
    // Setting the factor makes the page item call this method again; the comparison with 1.0 ends
    // that second round.
    if (_view && !_zoomEnabled && _view->property("zoomFactor").toDouble() != 1.0) {
        _view->setProperty("zoomFactor", 1.0);
    }
}

void WebView::AnswerPending(const QString& code)
{
    // The table is emptied before the first call: a callback may start a new script, which then
    // enters the fresh table and not the one being walked. The order of the calls is that of the
    // hash, not of the scripts.
    const auto pending = std::exchange(_pending, {});
    for (const auto& done : pending) {
        done(code, {});
    }
}

}  // namespace folivo
