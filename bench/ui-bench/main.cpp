// ui-bench: the library's speed bars (see LibraryBench.h), then how fast the content screens start and whether
// they hold memory. It opens the spoken audio, a ten times longer one, the video and a local page on the real decoders
// and web engine, each from the moment its screen is shown to the moment it plays or shows, a 24-megapixel photo
// until its full picture is on screen, and opens and closes every player 50 times. Prints one line each; the start
// ratio of the long audio to the short one says whether starting depends on the file's length.
//   ui-bench [--media]      (--media: the content screens only)
#include "LibraryBench.h"
#include "media/audio/AudioPlayer.h"
#include "media/photos/PhotoViewerController.h"
#include "media/player/ContentPlayers.h"
#include "media/player/MediaPaths.h"
#include "media/video/VideoPlayerController.h"
#include "media/webview/WebViewController.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/PictureItem.h"
#include "platform/scene/Component.h"

#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace folivo;

namespace {

// Runs the event loop until `done` or the limit; the milliseconds it took, or -1.
double Until(const std::function<bool()>& done, int limitMs = 15000)
{
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > limitMs) {
            return -1;
        }
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

double ResidentMb()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> fields = f.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096.0 / (1024.0 * 1024.0) : 0;
}

MediaContent Item(ContentType type, const QString& file)
{
    MediaContent c;
    c.type = type;
    c.title = file;
    c.bookDirectory = QStringLiteral("bench");
    c.chapterFolder = QStringLiteral("ch1");
    c.contentFilename = file;
    return c;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    // The library's screens first, each start in a process of its own; then the players.
    if (argc >= 3 && QByteArray(argv[1]) == "--library") {
        return RunLibraryChild(QByteArray(argv[2]).toInt(), argc >= 4 && QByteArray(argv[3]) == "full");
    }
    const bool mediaOnly = argc >= 2 && QByteArray(argv[1]) == "--media";
    if (!mediaOnly) {
        if (const int failed = RunLibraryBench(argv[0]); failed != 0) {
            return failed;
        }
    }

    QTemporaryDir data;
    MediaPaths::SetDataRoot(data.path());
    const QString chapter = MediaPaths::ChapterFolder(QStringLiteral("bench"), QStringLiteral("ch1"));
    QDir().mkpath(chapter);
    const QString source = QStringLiteral(FOLIVO_MEDIA_DATA);
    QFile::copy(source + QStringLiteral("/leaf.mp3"), chapter + QStringLiteral("/short.mp3"));
    QFile::copy(source + QStringLiteral("/growth.mp4"), chapter + QStringLiteral("/video.mp4"));
    {
        // MPEG audio frames follow each other: ten copies make one ten times longer stream.
        QFile in(source + QStringLiteral("/leaf.mp3"));
        QFile out(chapter + QStringLiteral("/long.mp3"));
        if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
            return 1;
        }
        const QByteArray bytes = in.readAll();
        for (int i = 0; i < 10; ++i) {
            out.write(bytes);
        }
    }
    {
        // A 24-megapixel photo (6000 x 4000) with a small preview, as a camera's picture of a page would be.
        QImage big(6000, 4000, QImage::Format_RGB32);
        big.fill(QColor(40, 120, 60));
        QPainter(&big).fillRect(0, 0, 3000, 4000, QColor(200, 180, 40));
        big.save(chapter + QStringLiteral("/big.jpg"), "JPEG", 85);
        big.scaled(300, 200).save(chapter + QStringLiteral("/big_preview.jpg"), "JPEG", 80);
    }
    QFile page(chapter + QStringLiteral("/page.html"));
    page.open(QIODevice::WriteOnly);
    page.write("<html><body><h1>Page</h1></body></html>");
    page.close();

    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
    QQuickWindow window;
    window.resize(412, 915);
    QQmlComponent component(&engine);
    component.setData("import QtQuick\nimport Folivo.Media\nMediaScreens {}",
                      QUrl(QStringLiteral("qrc:/bench/Scene.qml")));
    auto* root = qobject_cast<QQuickItem*>(component.create());
    if (root == nullptr) {
        std::fprintf(stderr, "ui-bench: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    root->setParentItem(window.contentItem());
    root->setSize(window.size());
    window.show();
    SceneRuntime::Instance().Adopt(root);
    auto* players = root->findChild<ContentPlayers*>();
    auto* audio = root->findChild<AudioPlayer*>();
    auto* video = root->findChild<VideoPlayerController*>();
    auto* web = root->findChild<WebViewController*>();
    auto* photos = root->findChild<PhotoViewerController*>();
    audio->Playback().SetMuted(true);
    video->Playback().SetMuted(true);

    auto start = [&](const MediaContent& c, const std::function<bool()>& shown) {
        players->Open(c);
        const double ms = Until(shown);
        players->CloseCurrent();
        Until([] { return false; }, 100);
        return ms;
    };
    auto audioPlays = [&] { return audio->Playback().IsPlaying() && audio->Playback().Position() > 0; };
    auto videoPlays = [&] { return video->Playback().IsPlaying() && video->Playback().Position() > 0; };
    auto pageShows = [&] { return web->View() != nullptr && web->View()->IsVisible(); };

    start(Item(ContentType::Audio, QStringLiteral("short.mp3")), audioPlays);      // warm-up: the decoders load once
    start(Item(ContentType::HTML_Local, QStringLiteral("page.html")), pageShows);  // and the web engine
    const double shortMs = start(Item(ContentType::Audio, QStringLiteral("short.mp3")), audioPlays);
    const double longMs = start(Item(ContentType::Audio, QStringLiteral("long.mp3")), audioPlays);
    const double videoMs = start(Item(ContentType::Video, QStringLiteral("video.mp4")), videoPlays);
    const double pageMs = start(Item(ContentType::HTML_Local, QStringLiteral("page.html")), pageShows);
    std::printf("audio start\t%.0f ms\t(9 s file)\n", shortMs);
    std::printf("audio start\t%.0f ms\t(90 s file)\tratio %.2f\n", longMs, shortMs > 0 ? longMs / shortMs : 0.0);
    std::printf("video start\t%.0f ms\n", videoMs);
    std::printf("page shown\t%.0f ms\n", pageMs);

    // The photo: from the screen's showing to its full picture on screen in the on-screen cell.
    MediaContent photo = Item(ContentType::Picture, QString());
    photo.pictures.append({QStringLiteral("big.jpg"), QStringLiteral("big_preview.jpg"), QStringLiteral("Big"), {}});
    auto photoShows = [&] {
        // The full picture, decoded at the largest side that the viewer keeps.
        PanelPhotoViewerController* panel = photos->Panel();
        PictureItem* cell = panel != nullptr && panel->OnScreen() != nullptr ? panel->OnScreen()->Picture() : nullptr;
        return cell != nullptr && cell->PictureSize().width() == ImageDecoder::DefaultMaxSide &&
               cell->IsPictureOnScreen();
    };
    // The main thread's longest turn away from its event loop while the photo opens: a decode or an upload on
    // it would stall a frame by that much (with the basic render loop the frame is drawn on that thread too).
    double longestStallMs = 0;
    QElapsedTimer sinceTick;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, &ticker, [&] {
        if (sinceTick.isValid()) {
            longestStallMs = std::max(longestStallMs, static_cast<double>(sinceTick.nsecsElapsed()) / 1e6);
        }
        sinceTick.start();
    });
    ticker.start();
    const double photoBefore = ResidentMb();
    players->Open(photo);
    const double photoMs = Until(photoShows);
    Until([] { return false; }, 100);  // drawn once
    const double photoPeak = ResidentMb();
    ticker.stop();
    players->CloseCurrent();
    Until([] { return false; }, 100);
    std::printf("photo 24 MP shown\t%.0f ms\t%+.1f MB while open\tlongest stall %.1f ms\n", photoMs,
                photoPeak - photoBefore, longestStallMs);
    std::fflush(stdout);

    const struct {
        const char* name;
        MediaContent content;
        std::function<bool()> shown;
    } players50[] = {
        {"audio", Item(ContentType::Audio, QStringLiteral("short.mp3")), audioPlays},
        {"video", Item(ContentType::Video, QStringLiteral("video.mp4")), videoPlays},
        {"page", Item(ContentType::HTML_Local, QStringLiteral("page.html")), pageShows},
        {"photo", photo, photoShows},
    };
    for (const auto& p : players50) {
        for (int i = 0; i < 5; ++i) {
            start(p.content, p.shown);
        }
        // Two rounds: memory that the first round's allocations leave to the allocator shows there once.
        for (int round = 1; round <= 2; ++round) {
            const double before = ResidentMb();
            for (int i = 0; i < 50; ++i) {
                start(p.content, p.shown);
            }
            const double after = ResidentMb();
            std::printf("%s 50 times (round %d)\t%.1f MB before\t%.1f MB after\t%+.1f MB\n", p.name, round, before,
                        after, after - before);
            std::fflush(stdout);
        }
    }
    delete root;
    return 0;
}
