/*
 * Tries the helpers for files, paths, pictures, video and the device against a temporary folder, a
 * FakeDevice and a short film. They report faults in different ways: reading a missing file gives
 * no value, a failed write or move throws, and a failed copy is logged and returns false. Some of
 * them depend on settings shared by the whole process, such as the data paths, the current Device
 * and the current DiskUtils. A test that sets one of these resets it, since the next test would
 * otherwise see it.
 */
#include "frame/native/DiskUtils.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/CopyHelper.h"
#include "frame/util/MUFileManager.h"
#include "frame/util/MUUtils.h"
#include "frame/util/OpenInFileBrowser.h"
#include "frame/util/TextureScale.h"
#include "frame/util/TextureUtil.h"
#include "frame/util/VideoPlayerExtentions.h"
#include "frame/util/WebUri.h"
#include "platform/device/FakeDevice.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMediaPlayer>
#include <QTemporaryDir>
#include <QVideoFrame>
#include <QVideoSink>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace folivo;

namespace {

// Gives each test a folder of its own, which QTemporaryDir deletes with the fixture.
class FileUtilTest : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    // Creates the parent folders first, because WriteBytesToPath throws when they are missing.
    void Write(const QString& name, const QByteArray& bytes)
    {
        QDir().mkpath(QFileInfo(Path(name)).path());
        MUFileManager::WriteBytesToPath(bytes, Path(name));
    }
    QTemporaryDir dir;
};

// Encodes a picture in memory. The buffer has to be open for writing before the image is saved
// into it.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

}  // namespace

TEST_F(FileUtilTest, ReadsMissingAsNoneEmptyAsEmptyAndRaisesOnWriteFaults)
{
    // A missing file gives no value at all, while an empty one gives an empty text, so callers can
    // tell the two apart.
    EXPECT_FALSE(MUFileManager::ReadTextFile(Path("none.txt")).has_value());
    EXPECT_FALSE(MUFileManager::ReadBytesFromFile(Path("none.txt")).has_value());
    Write("empty.txt", {});
    ASSERT_TRUE(MUFileManager::ReadTextFile(Path("empty.txt")).has_value());
    EXPECT_EQ(*MUFileManager::ReadTextFile(Path("empty.txt")), QString());
    Write("umlaut.txt", QStringLiteral("Übung").toUtf8());
    EXPECT_EQ(MUFileManager::ReadTextFile(Path("umlaut.txt")), QStringLiteral("Übung"));
    EXPECT_FALSE(MUFileManager::FileExists(dir.path()));  // a folder is no file

    EXPECT_THROW(MUFileManager::WriteBytesToPath("x", Path("no/such/folder/f")), std::runtime_error);
    // Move does not replace an existing target. It throws, and the source has to be still in
    // place.
    EXPECT_THROW(MUFileManager::Move(Path("umlaut.txt"), Path("empty.txt")), std::runtime_error);
    EXPECT_TRUE(QFile::exists(Path("umlaut.txt")));
    MUFileManager::Move(Path("umlaut.txt"), Path("moved.txt"));
    EXPECT_FALSE(QFile::exists(Path("umlaut.txt")));
    EXPECT_EQ(MUFileManager::ReadTextFile(Path("moved.txt")), QStringLiteral("Übung"));
}

TEST_F(FileUtilTest, CopyFileLogsItsFailure)
{
    test::LogCapture log;
    EXPECT_FALSE(MUFileManager::CopyFile(Path("none"), Path("copy")));
    EXPECT_TRUE(log.Contains(QStringLiteral("CopyFile failed")));
    Write("a", "bytes");
    EXPECT_TRUE(MUFileManager::CopyFile(Path("a"), Path("b")));
    EXPECT_EQ(MUFileManager::ReadBytesFromFile(Path("b")), QByteArray("bytes"));
}

TEST_F(FileUtilTest, CopiesStreamingAssetsOnceAndNeverMetaFiles)
{
    MUFileManager::SetStreamingAssetsPath(Path("assets"));
    IOConfig::SetPersistentDataPath(Path("persistent"));
    Write("assets/shipped/a.txt", "a");
    Write("assets/shipped/sub/b.txt", "b");
    Write("assets/shipped/sub/b.txt.meta", "m");
    test::LogCapture log;
    // Two files are copied, a.txt and sub/b.txt; the .meta file is neither copied nor counted. The
    // target is written with a slash at its end here and without one below, and both mean the same
    // folder.
    EXPECT_EQ(CopyHelper::CopyFromStreamingAssets(QStringLiteral("shipped"), QStringLiteral("out/"), true), 2);
    EXPECT_EQ(MUFileManager::ReadBytesFromFile(Path("persistent/out/sub/b.txt")), QByteArray("b"));
    EXPECT_FALSE(QFile::exists(Path("persistent/out/sub/b.txt.meta")));
    EXPECT_EQ(log.Count(QStringLiteral("Copied ")), 2);
    // Stands for a change made after the first copy. The second run finds both files in place, so
    // it copies none and the change survives.
    Write("persistent/out/a.txt", "changed here");
    EXPECT_EQ(CopyHelper::CopyFromStreamingAssets(QStringLiteral("shipped"), QStringLiteral("out"), false), 0);
    EXPECT_EQ(MUFileManager::ReadBytesFromFile(Path("persistent/out/a.txt")), QByteArray("changed here"));
    MUFileManager::SetStreamingAssetsPath({});
    IOConfig::SetPersistentDataPath({});
}

TEST_F(FileUtilTest, TexturesAndSpritesFromFilesAndBytes)
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(10, 20, 30));
    Write("cover.png", Png(image));
    const auto texture = TextureUtil::LoadTexture2DFromPath(Path("cover.png"));
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), QSize(4, 2));
    // The picture was made as RGB32, but a loaded texture comes as RGBA8888, so code that reads
    // its bytes can count on four per pixel.
    EXPECT_EQ(texture->format(), QImage::Format_RGBA8888);
    EXPECT_EQ(texture->pixelColor(3, 1), QColor(10, 20, 30));
    EXPECT_FALSE(TextureUtil::LoadTexture2DFromPath(Path("none.png")));
    // Bytes that cannot be decoded give a null image, while a missing file gives no texture at
    // all.
    EXPECT_TRUE(TextureUtil::GetTexture2DFromBytes("no picture").isNull());

    const auto sprite = TextureUtil::LoadSpriteFromPath(Path("cover.png"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->rect, QRectF(0, 0, 4, 2));
    // The pivot is a fraction of the size, so this is the middle of the picture.
    EXPECT_EQ(sprite->pivot, QPointF(0.5, 0.5));
    EXPECT_EQ(sprite->pixelsPerUnit, 100);
    EXPECT_EQ(sprite->name, QStringLiteral("TextureAsSprite"));
}

TEST(TextureScale, ResizesByNearestPixelAndBlendsBilinearly)
{
    QImage image(2, 1, QImage::Format_RGBA8888);
    image.setPixelColor(0, 0, QColor(0, 0, 0));
    image.setPixelColor(1, 0, QColor(200, 100, 50));
    QImage point = image;
    // Point changes the image it is given, hence the copy. Column 1 of 4 comes from 1 * 2 / 4 = 0
    // and column 2 from 2 * 2 / 4 = 1. The source has a single row, which fills all three.
    TextureScale::Point(point, 4, 3);
    ASSERT_EQ(point.size(), QSize(4, 3));
    EXPECT_EQ(point.pixelColor(1, 2), QColor(0, 0, 0));
    EXPECT_EQ(point.pixelColor(2, 0), QColor(200, 100, 50));

    QImage blended = image;
    // Column 2 of 4 lies at 2 * (2 - 1) / 4 = 0.5 between the two pixels, so 200, 100, 50 blended
    // with black gives 100, 50, 25.
    TextureScale::Bilinear(blended, 4, 1);
    ASSERT_EQ(blended.size(), QSize(4, 1));
    EXPECT_EQ(blended.pixelColor(0, 0), QColor(0, 0, 0));
    EXPECT_EQ(blended.pixelColor(2, 0), QColor(100, 50, 25));  // half way, one row: no row to blend with

    // Zero sizes and a one-pixel source neither crash nor divide by zero.
    QImage same = image;
    // With a width of 0 the image is left as it was.
    TextureScale::Bilinear(same, 0, 5);
    EXPECT_EQ(same.size(), QSize(2, 1));
    QImage dot(1, 1, QImage::Format_RGBA8888);
    dot.fill(Qt::red);
    // A single pixel has no neighbour to blend with, so its colour fills the whole result.
    TextureScale::Bilinear(dot, 3, 3);
    EXPECT_EQ(dot.pixelColor(2, 2), QColor(Qt::red));
    EXPECT_EQ(TextureScale::BilinearRT(image, 8, 2).size(), QSize(8, 2));
}

TEST(WebUri, CombinesPartsWithOneSlash)
{
    // No parts at all give an empty text, but parts that are all empty give no value. A slash at
    // the end of a part is merged with the joining one and dropped after the last part, except
    // when the slash is all there is.
    const std::pair<QStringList, std::optional<QString>> cases[] = {
        {{}, QString()},
        {{"a", "b"}, QStringLiteral("a/b")},
        {{"https://cdn.example/", "books", "b1/"}, QStringLiteral("https://cdn.example/books/b1")},
        {{"", ""}, std::nullopt},
        {{"/"}, QStringLiteral("/")},
    };
    for (const auto& [parts, expected] : cases) {
        EXPECT_EQ(WebUri::Combine(parts), expected) << parts.join(QLatin1Char('|')).toStdString();
    }
}

TEST(MUUtils, SmallDeviceRoutines)
{
    EXPECT_EQ(MUUtils::UnEscape(QStringLiteral(R"(say \"hi\")")), QStringLiteral(R"(say "hi")"));
    EXPECT_FALSE(MUUtils::UnEscape(std::nullopt).has_value());
    // The id is the folder between Android/data and cache. A path without that pattern gives an
    // empty text.
    EXPECT_EQ(MUFileManager::BundleIdFromCachePath(QStringLiteral("/storage/Android/data/de.example.app/cache")),
              QStringLiteral("de.example.app"));
    EXPECT_EQ(MUFileManager::BundleIdFromCachePath(QStringLiteral("/home/u/.cache/folivo")), QString());

    FakeDevice device;
    Device::SetCurrent(&device);
    MUUtils::SleepEnabled(false);
    EXPECT_FALSE(device.sleepAllowed);
    MUUtils::SleepEnabled(true);
    EXPECT_TRUE(device.sleepAllowed);
    EXPECT_FALSE(MUUtils::PlaySoundClick());  // no scenes, no player: nothing happens
    // The device is a local variable, so the pointer to it must not outlive the test.
    Device::SetCurrent(nullptr);
}

TEST(OpenInFileBrowser, ThePathIsOneArgumentAndNeverAShellWord)
{
    // Blanks, quotes and semicolons would split this path if a shell ever read it. The commands
    // are therefore checked as a program and a list, in which the path stays within one argument.
    const QString tricky = QStringLiteral("/data/a b\";rm -rf ~;\"/c.txt");
    // The flag says whether the path is a folder. A file is selected in its folder with /select,
    // and a folder is opened with /root. The slashes become backslashes in both.
    const auto win = OpenInFileBrowser::WinCommand(tricky, false);
    EXPECT_EQ(win.program, QStringLiteral("explorer.exe"));
    EXPECT_EQ(win.arguments, QStringList{QStringLiteral("/select,\\data\\a b\";rm -rf ~;\"\\c.txt")});
    EXPECT_EQ(OpenInFileBrowser::WinCommand(QStringLiteral("C:/x"), true).arguments,
              QStringList{QStringLiteral("/root,C:\\x")});
    // On a Mac -R reveals a file, while a folder is passed alone. Backslashes are turned into
    // slashes.
    const auto mac = OpenInFileBrowser::MacCommand(tricky, false);
    EXPECT_EQ(mac.program, QStringLiteral("open"));
    EXPECT_EQ(mac.arguments, (QStringList{QStringLiteral("-R"), tricky}));
    EXPECT_EQ(OpenInFileBrowser::MacCommand(QStringLiteral("C:\\x"), true).arguments,
              QStringList{QStringLiteral("C:/x")});

    // Neither Windows nor a Mac: the desktop's handler shows the file's folder.
    FakeDevice device;
    device.operatingSystem = QStringLiteral("Debian GNU/Linux 12");
    Device::SetCurrent(&device);
    QTemporaryDir dir;
    // The file was never created: the expected URL is that of its folder, which does exist.
    OpenInFileBrowser::Open(dir.filePath(QStringLiteral("file.txt")));
    ASSERT_EQ(device.openedUrls.size(), 1);
    EXPECT_EQ(device.openedUrls.first(), QUrl::fromLocalFile(dir.path()));
    Device::SetCurrent(nullptr);
}

TEST(VideoPlayerExtentions, StopAndRewindStandsPausedOnTheFirstFrame)
{
    const QString video = QStringLiteral(QT_TESTCASE_SOURCEDIR) + QStringLiteral("/data/two-seconds.webm");
    ASSERT_TRUE(QFile::exists(video));
    QMediaPlayer player;
    QVideoSink sink;
    player.setVideoSink(&sink);
    player.setSource(QUrl::fromLocalFile(video));
    player.play();
    // Playing past 500 ms first gives the later check its meaning, since a position below 500 can
    // then only come from rewinding.
    ASSERT_TRUE(test::WaitFor([&] { return player.position() > 500; }, 20000));
    bool called = false;
    VideoPlayerExtentions::StopAndRewind(&player, [&] { called = true; });
    // The rewind ends later than the call does, so the state is read only after the callback has
    // run.
    ASSERT_TRUE(test::WaitFor([&] { return called; }, 20000));
    EXPECT_EQ(player.playbackState(), QMediaPlayer::PausedState);
    EXPECT_LT(player.position(), 500);
    // Pausing keeps a picture in the sink, so the viewer sees a frame and not an empty area.
    EXPECT_TRUE(sink.videoFrame().isValid());
}

TEST_F(FileUtilTest, TheSdCardFolderWinsOnlyWhenItExists)
{
    // Answers the disk questions without a phone. An empty root means that there is no card, and
    // space is 42 for "freeSpace" and 0 for any other question.
    struct PhoneDisk : DiskUtils {
        QString root;
        QString RootPath(const QString& method) const override
        {
            return method == QLatin1String("getExternalSDPath") ? root : QString();
        }
        qint64 Space(const QString& method, const QString&) const override
        {
            return method == QLatin1String("freeSpace") ? 42 : 0;
        }
    } disk;
    DiskUtils::SetCurrent(&disk);
    IOConfig::SetPersistentDataPath(Path("internal"));
    EXPECT_EQ(MUFileManager::GetPersistantDataPath(), Path("internal"));  // no card
    disk.root = Path("card");
    // The card now exists, but without a package name there is no folder on it for the app, so the
    // internal path still wins.
    QDir().mkpath(Path("card/Android/data"));
    EXPECT_EQ(MUFileManager::GetPersistantDataPath(), Path("internal"));  // no package name: no folder of its own
    EXPECT_EQ(MUFileManager::GetFreeSpace(Path("card")), 42);
    // Must come before disk goes out of scope, and also before the last check: PhoneDisk would
    // answer 0 there, and only the real volume has a size above it.
    DiskUtils::SetCurrent(nullptr);
    IOConfig::SetPersistentDataPath({});
    EXPECT_GT(MUFileManager::GetTotalSpace(dir.path()), 0);  // the desktop's own volume
}
