#pragma once

#include "media/player/MediaContent.h"
#include "media/webview/WebViewController.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <QPointer>
#include <QQuickItem>

#include <functional>

namespace folivo {

class ContentUsedDetectionController;

// Opens one media item by its type: the audio or video player, the photo viewer, the web view (web links,
// local pages, marker texts, GeoGebra), the system's browser, the share sheet, or the not-available screen.
// This is how the app's screens open a content: `players.Open(content)`; a failure raises ErrorLoadingContent
// with the text key of the pop-up to show.
class ContentPlayers : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* _audioScreen MEMBER _audioScreen)
    Q_PROPERTY(QObject* _videoScreen MEMBER _videoScreen)
    Q_PROPERTY(QObject* _photoScreen MEMBER _photoScreen)
    Q_PROPERTY(QObject* _webScreen MEMBER _webScreen)
    Q_PROPERTY(QObject* _notAvailableScreen MEMBER _notAvailableScreen)
    Q_PROPERTY(QObject* _contentUsedDetection MEMBER _usedDetection)
    // The scan screen, when the scene has one: a video closed over it keeps the orientation it had.
    Q_PROPERTY(QObject* _scanScreen MEMBER _scanScreen)
    Q_PROPERTY(bool isOpen READ IsOpen NOTIFY openChanged)
public:
    using Component::Component;
    ~ContentPlayers() override;

    void Open(const MediaContent& content);
    // A content button's view model (the library's ContentViewModel), as the book screens hand it over.
    Q_INVOKABLE void OpenViewModel(QObject* contentViewModel);
    Q_INVOKABLE void CloseCurrent();
    bool IsOpen() const { return _current != nullptr; }
    QObject* CurrentScreen() const { return _current; }
    // The audio or video player or the web view shows: the device stays awake, whatever work ends meanwhile.
    bool ShowsAPlayer() const;

    // The language's text of a key ("contentNotAvailable", ...); empty texts until it is set.
    static void SetTextSource(std::function<QString(const QString&)> text);

    static int WebOrientation(int contentOrientation);  // Landscape 2 -> 3, Portrait 1 -> 1, else 5
    static WebViewHeaderConfig HeaderMode(ContentType type);
    static QString ContentFilePath(const MediaContent& content);
    static QString HtmlLink(const MediaContent& content);
    // An address the system's handler may get: a web address, or an existing file of the content's own book.
    static bool MayHandOut(const QString& address, const MediaContent& content);

    Event<QString> ErrorLoadingContent;  // the pop-up's text key
    Event<QString> AssetRequested;       // what the tracker reports for every opening

signals:
    void openChanged();

protected:
    void OnCreate() override;

private:
    void ShowScreen(QObject* screen);
    void OpenInWebView(const MediaContent& content, const QString& url, int depth, std::function<void()> loaded,
                       const QString& failureKey);
    QString BookLimit(const QString& path, const MediaContent& content) const;

    QPointer<QObject> _audioScreen;
    QPointer<QObject> _videoScreen;
    QPointer<QObject> _photoScreen;
    QPointer<QObject> _webScreen;
    QPointer<QObject> _notAvailableScreen;
    QPointer<QObject> _usedDetection;
    QPointer<QObject> _scanScreen;
    QPointer<QObject> _current;
    bool _wired = false;
};

}  // namespace folivo
