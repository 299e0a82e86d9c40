/*
 * Takes a content through its opening: Open wires the screens once, sorts out the not-available
 * case, then picks a player, the web view or a system call by type. ShowScreen is the single place
 * that changes _current, and with it visibility, frame rate and usage detection. Closing runs the
 * other way: a player's close event leads to CloseCurrent, which lets the player leave and then
 * shows no screen, while the web view first closes itself and reports back. The static helpers
 * build paths and links and keep no state apart from the text source.
 */
#include "media/player/ContentPlayers.h"

// The book's view model first: the chapter's and the content's headers need it whole.
#include "library/viewmodels/PublicationViewModel.h"

#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/model/SleepTimeoutController.h"
#include "library/viewmodels/ChapterViewModel.h"
#include "library/viewmodels/ContentViewModel.h"

#include "media/audio/AudioPlayer.h"
#include "media/photos/PhotoViewerController.h"
#include "media/player/ContentPlayerScreen.h"
#include "media/player/ContentUsedDetection.h"
#include "media/player/LibraryContent.h"
#include "media/player/MediaPaths.h"
#include "media/video/VideoPlayerController.h"
#include "media/webview/WebTaskBridge.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"

#include <QFileInfo>
#include <QUrl>

namespace folivo {

namespace {

// A static inside the function is built at its first use, so it does not depend on the order in
// which globals are initialised. Returning a reference lets SetTextSource replace it.
std::function<QString(const QString&)>& TextSource()
{
    static std::function<QString(const QString&)> text;
    return text;
}

QString Text(const QString& key)
{
    return TextSource() ? TextSource()(key) : QString();
}

// Looks among the screen's descendants, not at the screen itself, and gives null for a null
// screen, so callers can pass an unset screen and test the result alone.
template <typename T>
T* Find(QObject* screen)
{
    return screen != nullptr ? screen->findChild<T*>() : nullptr;
}

// Its address, not its value, identifies the marker text's save listener, so that this one can be
// removed without touching others on the same event.
const int MarkerSaveTag = 0;

// Availability arrives in the filename field: these two values are not files but text keys, which
// Open also uses to look up the message.
bool IsNotAvailable(const MediaContent& content)
{
    return content.contentFilename == QStringLiteral("contentNotAvailableLicense") ||
           content.contentFilename == QStringLiteral("contentNotAvailable");
}

bool IsWebAddress(const QString& text)
{
    return text.startsWith(QStringLiteral("http://")) || text.startsWith(QStringLiteral("https://"));
}

}  // namespace

void ContentPlayers::SetTextSource(std::function<QString(const QString&)> text)
{
    TextSource() = std::move(text);
}

int ContentPlayers::WebOrientation(int contentOrientation)
{
    return contentOrientation == 2 ? 3 : contentOrientation == 1 ? 1 : 5;
}

WebViewHeaderConfig ContentPlayers::HeaderMode(ContentType type)
{
    WebViewHeaderConfig header;
    header.showCloseButton =
        type == ContentType::HTML_Local || type == ContentType::HTML_Local_Avallain || type == ContentType::Weblink;
    header.showTaskTextButtons = type == ContentType::HTML_Local_GeoGebra;
    return header;
}

// A file in the book's own folder wins over one in the unzipped book. The path returned last is
// not checked, so a caller that needs a real file has to test it, as Open does for its local flag.
QString ContentPlayers::ContentFilePath(const MediaContent& c)
{
    QString mirrored =
        MediaPaths::Inside(MediaPaths::BookFolder(c.bookDirectory),
                           MediaPaths::ChapterFolder(c.bookDirectory, c.chapterFolder), c.contentFilename);
    const QString unzippedFolder = MediaPaths::UnzippedChapterFolder(c.bookDirectory, c.chapterFolder);
    QString name = c.contentFilename;
    // A name that is a folder in the unzipped book stands for the page inside it: "task1" becomes
    // "task1/index.html".
    if (!QFileInfo(mirrored).isDir() &&
        QFileInfo(MediaPaths::Inside(MediaPaths::UnzippedBookFolder(c.bookDirectory), unzippedFolder, name)).isDir()) {
        name += QStringLiteral("/index.html");
    }
    if (!mirrored.isEmpty() && QFileInfo(mirrored).isFile()) {
        return mirrored;
    }
    return MediaPaths::Inside(MediaPaths::UnzippedBookFolder(c.bookDirectory), unzippedFolder, name);
}

QString ContentPlayers::HtmlLink(const MediaContent& c)
{
    auto file = [](const QString& path) {
        return path.isEmpty()
                   ? QString()
                   : QStringLiteral("file://") + QString(path).replace(QLatin1Char(' '), QStringLiteral("%20"));
    };
    switch (c.type) {
        case ContentType::Weblink:
        case ContentType::Weblink_ExternalView:
        case ContentType::Weblink_With_Close_Call: {
            // A web address is passed on unchanged. Anything else is taken as a file of the
            // chapter in the book's own folder; the unzipped book is not searched here, unlike for
            // the local pages below.
            if (c.contentFilename.contains(QStringLiteral("http://")) ||
                c.contentFilename.contains(QStringLiteral("https://"))) {
                return c.contentFilename;
            }
            const QString path =
                MediaPaths::Inside(MediaPaths::BookFolder(c.bookDirectory),
                                   MediaPaths::ChapterFolder(c.bookDirectory, c.chapterFolder), c.contentFilename);
            return path.isEmpty() ? QString() : QStringLiteral("file://") + path;  // spaces kept: the web view's rule
        }
        case ContentType::HTML_Local:
        case ContentType::HTML_Local_Avallain:
        case ContentType::HTML_Local_ExternalView:
        case ContentType::HTML_Local_With_Close_Call:
            return file(ContentFilePath(c));
        case ContentType::HTML_Local_Marker:
            return file(WebTaskBridge::MarkerTextEnginePath(c));
        case ContentType::HTML_Local_GeoGebra:
            return file(WebTaskBridge::GeoGebraEnginePath(c));
        default:
            return {};
    }
}

// Addresses of any scheme but http, https and file are refused. A file must exist and lie in one
// of this content's two book folders, so another book's file is refused as well.
bool ContentPlayers::MayHandOut(const QString& address, const MediaContent& c)
{
    if (IsWebAddress(address)) {
        return true;
    }
    if (!address.startsWith(QStringLiteral("file://"))) {
        return false;
    }
    // Goes through QUrl to turn "%20" back into a space; the raw text would name a file that does
    // not exist.
    const QString path = QUrl(address).toLocalFile();
    return QFileInfo(path).isFile() && (MediaPaths::IsInside(path, MediaPaths::BookFolder(c.bookDirectory)) ||
                                        MediaPaths::IsInside(path, MediaPaths::UnzippedBookFolder(c.bookDirectory)));
}

// Picks the folder that bounds a local page. A path outside the book's own folder gets the
// unzipped book's folder, without a test that it lies there.
QString ContentPlayers::BookLimit(const QString& path, const MediaContent& c) const
{
    const QString mirrored = MediaPaths::BookFolder(c.bookDirectory);
    return MediaPaths::IsInside(path, mirrored) ? mirrored : MediaPaths::UnzippedBookFolder(c.bookDirectory);
}

namespace {
// The players that answer the library's sleep rule: those of the scene loaded last.
const ContentPlayers* sleepRulePlayers = nullptr;
}  // namespace

ContentPlayers::~ContentPlayers()
{
    // When a new scene's players register before the old ones are destroyed, the query already
    // belongs to the new ones and must stay.
    if (sleepRulePlayers == this) {
        sleepRulePlayers = nullptr;
        library::SleepTimeoutController::SetContentScreenQuery({});
    }
}

void ContentPlayers::OnCreate()
{
    sleepRulePlayers = this;
    // The query is held outside this object, so it captures a QPointer and answers false once the
    // players are gone.
    library::SleepTimeoutController::SetContentScreenQuery(
        [self = QPointer<ContentPlayers>(this)] { return self && self->ShowsAPlayer(); });
}

bool ContentPlayers::ShowsAPlayer() const
{
    // The null test comes first because screens may be unset: with nothing open, null would equal
    // an unset audio screen and count as a player.
    return _current != nullptr && (_current == _audioScreen || _current == _videoScreen || _current == _webScreen);
}

void ContentPlayers::ShowScreen(QObject* screen)
{
    for (QObject* s : {_audioScreen.data(), _videoScreen.data(), _photoScreen.data(), _webScreen.data(),
                       _notAvailableScreen.data()}) {
        if (s != nullptr) {
            s->setProperty("visible", s == screen);
        }
    }
    QObject* before = _current;
    // Set before the old screen leaves, because Left resets the sleep rule, and a query made then
    // has to see the new state through ShowsAPlayer.
    _current = screen;
    // The old screen leaves before the new one is shown, since each saves and restores the frame
    // rate. From audio to video at default values, Left restores 60, then Shown saves 60 and sets
    // 30. The other way round, video would save 30 and then run at 60.
    if (before != nullptr && before != screen) {
        if (auto* contentScreen = Find<ContentPlayerScreen>(before)) {
            contentScreen->Left();
        }
    }
    // Opening another content on the same screen skips this, so the saved frame rate is not
    // overwritten by the screen's own.
    if (screen != nullptr && screen != before) {
        if (auto* contentScreen = Find<ContentPlayerScreen>(screen)) {
            contentScreen->Shown();
        }
    }
    // Runs even when the screen stays the same, so each newly opened content starts its own
    // detection. Closing, or the not-available screen, cancels it.
    auto* used = qobject_cast<ContentUsedDetectionController*>(_usedDetection);
    if (used != nullptr) {
        if (screen != nullptr && screen != _notAvailableScreen) {
            used->StartContentUsedDetectionTimerForInternalContent();
        } else {
            used->CancelDetection();
        }
    }
    emit openChanged();
}

// Does nothing to the players when no screen is open, since Find gives null for a null screen. A
// web view that is no longer open falls through to the end and is hidden like the others.
void ContentPlayers::CloseCurrent()
{
    if (auto* audio = Find<AudioPlayer>(_current)) {
        audio->Leave();
    }
    if (auto* video = Find<VideoPlayerController>(_current)) {
        video->Leave(_scanScreen && _scanScreen->property("visible").toBool());
    }
    if (auto* photos = Find<PhotoViewerController>(_current)) {
        photos->Leave();
    }
    if (auto* web = Find<WebViewController>(_current); web != nullptr && web->IsOpen()) {
        web->BackButtonPressed();
        return;  // the web view's close comes back through CloseRequested
    }
    ShowScreen(nullptr);
}

// A view model that yields no content is logged and ignored: no screen changes and no error event
// is raised.
void ContentPlayers::OpenViewModel(QObject* contentViewModel)
{
    const auto content = MediaContentOf(contentViewModel);
    if (!content) {
        Log::Error(QStringLiteral("No content to open"));
        return;
    }
    if (!IsNotAvailable(*content)) {
        // The selection is the item opened last; the not-available screen leaves it as it was.
        library::LibraryFeedback::HideToast();
        library::AppState::SetCurrentSelectedContentViewModel(
            qobject_cast<library::ContentViewModel*>(contentViewModel));
    }
    Open(*content);
}

// Tracking comes last and is raised for every type, even if its player was not found or a link was
// refused. The not-available case returns earlier and is not tracked.
void ContentPlayers::Open(const MediaContent& content)
{
    // The screens are searched at the first opening, so they have to be set and built by then. The
    // flag keeps later openings from adding the listeners again, which would raise each error
    // several times.
    if (!_wired) {
        _wired = true;
        auto back = [this] { CloseCurrent(); };
        auto offline = [this](const QString&) {
            ErrorLoadingContent.Raise(QStringLiteral("contentNotFoundOfflineContent"));
        };
        if (auto* audio = Find<AudioPlayer>(_audioScreen)) {
            audio->CloseRequested.AddListener(this, back);
            audio->ErrorLoadingContent.AddListener(this, offline);
        }
        if (auto* video = Find<VideoPlayerController>(_videoScreen)) {
            video->CloseRequested.AddListener(this, back);
            video->ErrorLoadingContent.AddListener(this, offline);
        }
        if (auto* web = Find<WebViewController>(_webScreen)) {
            // Goes straight to ShowScreen: CloseCurrent would press back again if the web view
            // still counted as open at this moment.
            web->CloseRequested.AddListener(this, [this] { ShowScreen(nullptr); });
        }
        if (_photoScreen) {
            // The screen is held as a plain QObject, so signal and slot are matched by name at run
            // time. Renaming either one still compiles but leaves the close button without effect.
            QObject::connect(_photoScreen, SIGNAL(closeClicked()), this, SLOT(CloseCurrent()));
        }
        if (_notAvailableScreen) {
            QObject::connect(_notAvailableScreen, SIGNAL(closeClicked()), this, SLOT(CloseCurrent()));
        }
    }
    if (IsNotAvailable(content)) {
        const QString text = Text(content.contentFilename);
        // Without a text source the lookup is empty, and the screen keeps the text it already has.
        if (_notAvailableScreen && !text.isEmpty()) {
            _notAvailableScreen->setProperty("text", text);
        }
        ShowScreen(_notAvailableScreen);
        return;
    }
    if (auto* web = Find<WebViewController>(_webScreen)) {
        web->CloseAndSaveEvent.RemoveListener(this, &MarkerSaveTag);  // saving belongs to the task it was set for
    }
    if (auto* used = qobject_cast<ContentUsedDetectionController*>(_usedDetection)) {
        used->SetCurrentContent(content);
    }
    QString trackValue = content.contentFilename;
    const bool local = QFileInfo(ContentFilePath(content)).isFile();
    switch (content.type) {
        case ContentType::Audio:
            if (auto* audio = Find<AudioPlayer>(_audioScreen)) {
                // The screen becomes current before the player opens, here and for video and
                // photos. A close requested during the opening then finds the right screen, and
                // showing it afterwards would not undo that close.
                ShowScreen(_audioScreen);
                audio->Open(content);
            }
            break;
        case ContentType::Video:
            if (auto* video = Find<VideoPlayerController>(_videoScreen)) {
                ShowScreen(_videoScreen);
                video->Open(content);
            }
            break;
        case ContentType::Picture:
            // A picture content may carry its files in the picture list alone. With an empty
            // filename and a first picture "a.jpg", "a.jpg" is tracked; with no pictures either,
            // the title is.
            if (trackValue.isEmpty() && !content.pictures.isEmpty()) {
                trackValue = content.pictures.first().filename;
            }
            if (auto* photos = Find<PhotoViewerController>(_photoScreen)) {
                ShowScreen(_photoScreen);
                photos->Open(content);
            }
            break;
        case ContentType::Weblink:
        case ContentType::Weblink_With_Close_Call:
            OpenInWebView(content, HtmlLink(content), 0, {}, QStringLiteral("contentNotFoundOnlineContent"));
            break;
        case ContentType::HTML_Local:
        case ContentType::HTML_Local_With_Close_Call:
        case ContentType::HTML_Local_Avallain:
            OpenInWebView(content, HtmlLink(content), local ? 4 : 3, {},
                          QStringLiteral("contentNotFoundOfflineContent"));
            break;
        case ContentType::HTML_Local_Marker: {
            auto* web = Find<WebViewController>(_webScreen);
            if (web == nullptr) {
                break;
            }
            // Added before the page opens, so that an early save is not missed. The lambda holds
            // its own copy of the content, because the reference passed to Open may be gone by the
            // time the user saves.
            web->CloseAndSaveEvent.AddListener(
                this,
                [this, web, content](const QString&) {
                    web->CloseAndSaveEvent.RemoveListener(this, &MarkerSaveTag);
                    WebTaskBridge::OnCloseAndSaveMarkerText(*web, content);
                },
                &MarkerSaveTag);
            OpenInWebView(
                content, HtmlLink(content), 5,
                [this, web, content] {
                    // The last callback deletes the marker text first and then chooses the way
                    // out: the content's repairChapter if it has one, otherwise the error event.
                    WebTaskBridge::OnLoadingCompleteMarkerText(
                        *web, content, WebTaskBridge::DeviceSetup(), Text, [this, content] {
                            WebTaskBridge::DeleteBrokenMarkerText(content);
                            if (content.repairChapter) {
                                content.repairChapter();  // offers the chapter's download again
                            } else {
                                ErrorLoadingContent.Raise(QStringLiteral("contentNotFoundOfflineContent"));
                            }
                        });
                },
                QStringLiteral("contentNotFoundOfflineContent"));
            break;
        }
        case ContentType::HTML_Local_GeoGebra: {
            auto* web = Find<WebViewController>(_webScreen);
            if (web == nullptr) {
                break;
            }
            web->SetWebViewZoomEnabled(false);
            Log::Info(QStringLiteral("Open GeoGebra WebView"));
            OpenInWebView(
                content, HtmlLink(content), 5,
                [web, content] {
                    WebTaskBridge::OnLoadingCompleteGeoGebra(*web, content, WebTaskBridge::DeviceSetup());
                },
                QStringLiteral("contentNotFoundOfflineContent"));
            break;
        }
        case ContentType::Weblink_ExternalView:
        case ContentType::HTML_Local_ExternalView: {
            const QString link = HtmlLink(content);
            // A refused link is logged without an error event, so no pop-up is asked for.
            if (MayHandOut(link, content)) {
                if (auto* used = qobject_cast<ContentUsedDetectionController*>(_usedDetection)) {
                    // No screen changes for an external view, so ShowScreen does not start the
                    // detection and it has to be started here.
                    used->StartContentUsedDetectionTimerForExternalContent();
                } else {
                    Log::Error(QStringLiteral("contentUsedDetectionController is null"));
                }
                Device::Current().OpenUrl(QUrl(link));
            } else {
                Log::Warning(QStringLiteral("Not handed to the system: %1").arg(link));
            }
            break;
        }
        case ContentType::NativeShare: {
            const QString file = MediaPaths::Inside(
                MediaPaths::BookFolder(content.bookDirectory),
                MediaPaths::ChapterFolder(content.bookDirectory, content.chapterFolder), content.contentFilename);
            // An empty path means there is no file to share. The class name is passed on only
            // together with an app id, as it means nothing without one.
            if (!file.isEmpty()) {
                Device::Current().ShareFile(
                    file, content.androidExternalAppId,
                    content.androidExternalAppId.isEmpty() ? QString() : content.androidExternalAppClassName);
            }
            break;
        }
        default:
            break;  // nothing opens for these types
    }
    AssetRequested.Raise(trackValue.isEmpty() ? content.title : trackValue);
}

void ContentPlayers::OpenInWebView(const MediaContent& content, const QString& url, int depth,
                                   std::function<void()> loaded, const QString& failureKey)
{
    auto* web = Find<WebViewController>(_webScreen);
    if (web == nullptr) {
        return;
    }
    // Set at each opening because all web contents share one web view; otherwise the zoom switched
    // off for GeoGebra would stay off for the next page.
    web->SetWebViewZoomEnabled(content.type != ContentType::HTML_Local_GeoGebra);
    // The listener carries this opening's text key. If older ones stayed, a local page failing
    // after a web link would raise the online key as well as the offline one.
    web->ErrorEvent.RemoveAllListeners();
    web->ErrorEvent.AddListener(this, [this, web, failureKey](const QString&) {
        web->Close();
        ErrorLoadingContent.Raise(failureKey);
    });
    int orientation = WebOrientation(content.screenOrientation);
    if (content.type == ContentType::HTML_Local_GeoGebra) {
        orientation = WebTaskBridge::GeoGebraOrientation(content, orientation);
    }
    const bool task =
        content.type == ContentType::HTML_Local_Marker || content.type == ContentType::HTML_Local_GeoGebra;
    ShowScreen(_webScreen);
    // Local pages are bound to their book's folder; web addresses get an empty limit. The link is
    // converted back to a plain path first, since the folder test works on paths without "%20".
    const QString limit =
        url.startsWith(QStringLiteral("file://")) ? BookLimit(QUrl(url).toLocalFile(), content) : QString();
    web->OpenLink(url, HeaderMode(content.type), orientation, std::move(loaded), depth, task, limit);
}

}  // namespace folivo
