#pragma once

#include "platform/scene/Event.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QQmlEngine;
class QQuickWebEngineProfile;

namespace folivo {

class ReadAccessGuard;

// The embedded web view: a page filling its holder item. A local page reads only files inside its read-access
// folder (its own folder when none is given); a web page reads no local file. The page talks to the app by
// opening addresses of the message scheme ("folivo://close"), which never load.
class WebView : public QObject {
    Q_OBJECT
public:
    // The engine of the holder's scene is used when none is given.
    explicit WebView(QQuickItem* holder, QQmlEngine* engine = nullptr, QObject* parent = nullptr);
    ~WebView() override;

    // Call before the first page: the engine's sandbox cannot run as root.
    static void PrepareEngine();

    // A web address or a file:// address; readAccessFolder only counts for a local page.
    void Load(const QUrl& url, const QString& readAccessFolder = {});
    QUrl CurrentUrl() const;
    bool IsValid() const { return _view != nullptr; }

    // Runs a script in the page; `done` gets "0" and the script's value as text, or another code and the error.
    // Scripts still unanswered when the page goes away are answered with "2".
    using ScriptDone = std::function<void(const QString& code, const QString& data)>;
    void RunScript(const QString& script, ScriptDone done = {});

    void SetMessageScheme(const QString& scheme) { _messageScheme = scheme.toLower(); }
    QString MessageScheme() const { return _messageScheme; }
    void SetVisible(bool visible);
    // Hides the page under the window itself, for a page that outlives its screen a little (answers still out):
    // its item must stay within a visible one, see SetVisible.
    void Park();
    bool IsVisible() const;
    void SetZoomEnabled(bool enabled);
    bool ZoomEnabled() const { return _zoomEnabled; }
    QString ReadAccessFolder() const;  // canonical, empty for a web page
    int BlockedRequests() const;

    // status 200 for a web page, 0 for a local file; an HTTP error status comes here too.
    Event<int, QString> PageFinished;
    // A page that could not load, or whose process died: code and text.
    Event<int, QString> PageError;
    // The message's path: "close" for "folivo://close".
    Event<QString> MessageReceived;
    // The page asks to close its window (window.close()).
    Event<> CloseRequested;

    // The inline page item reports here; not for the app's code.
    Q_INVOKABLE void onLoading(int status, const QUrl& url, int errorCode, int errorDomain, const QString& text);
    Q_INVOKABLE bool onNavigation(const QUrl& url, const QString& text);
    Q_INVOKABLE void onCrashed(int status, int exitCode);
    Q_INVOKABLE void onScriptDone(int id, const QString& code, const QString& data);
    Q_INVOKABLE void onZoom();
    Q_INVOKABLE void onCloseRequested();

private:
    void AnswerPending(const QString& code);

    QPointer<QQuickItem> _holder;
    QPointer<QQuickItem> _view;
    QQuickWebEngineProfile* _profile = nullptr;
    std::unique_ptr<ReadAccessGuard> _guard;
    QString _messageScheme = QStringLiteral("folivo");
    QHash<int, ScriptDone> _pending;
    int _nextScript = 1;
    bool _zoomEnabled = true;
    bool _crashed = false;
};

}  // namespace folivo
