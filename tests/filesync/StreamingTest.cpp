/*
 * Runs the streaming loader against a small HTTP server inside the test process and checks what it
 * returns, what it caches and how often it really downloads. The server answers from a fixed map
 * of bodies, records the requests it gets there and can hold one path back, which makes a running
 * download last as long as a test needs. Tests start loads as coroutine tasks and collect their
 * results with Await. Each test has its own server and its own persistent folder, and several
 * repeat their steps for both cache modes, since pool and files must behave alike to the caller.
 */
#include "filesync/streaming/SmartStreamingLoader.h"
#include "support/TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QQuickItem>
#include <QTemporaryDir>

#include <httplib.h>

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

using namespace folivo;
using namespace folivo::streaming;

namespace {

// Encodes the picture in memory; its uneven size of 4 by 3 lets a test tell a decoded image from a
// default one or one with its sides swapped.
QByteArray Png()
{
    QImage image(4, 3, QImage::Format_RGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Gives an empty array when the file can't be opened.
QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A loopback server that counts its requests and can hold one path until released.
class Server {
public:
    Server()
    {
        _bodies["/text"] = "plain text";
        _bodies["/empty"] = "";
        _bodies["/Text"] = "other case";
        // The length is passed because the first byte is zero, where a plain C string would end.
        _bodies["/bytes"] = std::string("\x00\x01\x02", 3);
        const QByteArray png = Png();
        _bodies["/image.png"] = std::string(png.constData(), static_cast<size_t>(png.size()));
        _bodies["/broken.png"] = "not a picture";
        _bodies["/sound.mp3"] = "ID3 fake mpeg frames";
        const QByteArray bundle = ReadFile(QStringLiteral(TEST_BUNDLE));
        _bodies["/bundle.rcc"] = std::string(bundle.constData(), static_cast<size_t>(bundle.size()));
        for (const char* n : {"/a", "/b", "/c"}) {
            _bodies[n] = std::string("body of ") + n;
        }
        // A body that breaks off half way: the connection closes before the promised length has come.
        _server.Get("/cut", [](const httplib::Request&, httplib::Response& response) {
            // Promises 1000 bytes but sends 7 at offset 0; the next call comes with offset 7 and
            // returns false, which makes the server drop the connection.
            response.set_content_provider(1000, "application/octet-stream",
                                          [](size_t offset, size_t, httplib::DataSink& sink) {
                                              if (offset == 0) {
                                                  sink.write("partial", 7);
                                                  return true;
                                              }
                                              return false;
                                          });
        });
        // Handlers are tried in the order they were added, so "/cut" never gets here and is
        // missing from the counts and the order.
        _server.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            {
                std::lock_guard lock(_mutex);
                // Counted before the hold below, so a request that is still held already shows in
                // Count and Order.
                ++_counts[request.path];
                _order.push_back(request.path);
            }
            // Only the request for the held path waits here, looking again every 2 ms; requests
            // for other paths are answered meanwhile.
            while (_held == request.path) {
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
            const auto it = _bodies.find(request.path);
            if (it == _bodies.end()) {
                response.status = 404;
                response.set_content("missing", "text/plain");
                return;
            }
            response.set_content(it->second, "application/octet-stream");
        });
        _server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
        // Bound before the thread starts, so the port is known to Url as soon as the constructor
        // returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
    }
    ~Server()
    {
        // The hold is lifted first: a handler still waiting would keep the listening thread from
        // ending, and join would not return.
        _held = "";
        _server.stop();
        _thread.join();
    }
    QString Url(const char* path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(_port).arg(path); }
    int Count(const std::string& path)
    {
        // Handlers run on the server's threads while the test reads, hence the lock. A path never
        // asked for counts as 0.
        std::lock_guard lock(_mutex);
        return _counts[path];
    }
    std::vector<std::string> Order()
    {
        std::lock_guard lock(_mutex);
        return _order;
    }
    void Hold(const std::string& path) { _held = path; }
    void Release() { _held = ""; }

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
    std::map<std::string, std::string> _bodies;
    std::map<std::string, int> _counts;
    std::vector<std::string> _order;
    std::mutex _mutex;
    std::string _held;
};

// Waits until the task is done, then fetches its result through a second coroutine, as a plain
// function can't use co_await. The task being finished, that coroutine is expected to run to its
// end at once, so the value is set before the return. The type must have a default value. The
// lambda has a name because a coroutine reaches its captures through the lambda object, which has
// to outlive it.
template <typename T>
T Await(Task<T>& task)
{
    EXPECT_TRUE(test::WaitFor([&] { return task.IsDone(); }));
    T value{};
    auto take = [&]() -> Task<> { value = co_await task; };
    auto taking = take();
    return value;
}

class Streaming : public testing::Test {
protected:
    // A fresh folder for each test keeps one test's cache files from being found by the next.
    void SetUp() override { SetPersistentDataFolder(_data.path()); }
    QTemporaryDir _data;
    Server _server;
};

}  // namespace

TEST_F(Streaming, EveryMediaTypeLoadsInBothCacheModes)
{
    for (const CacheMode mode : {CacheMode::RamPool, CacheMode::Persistent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SmartStreamingLoader loader;
        // The mode is set before the first load, so that everything this loader caches goes to one
        // place.
        loader.SetMode(mode);
        auto text = loader.LoadText(_server.Url("/text"));
        EXPECT_EQ(Await(text), std::optional<QString>(QStringLiteral("plain text")));
        auto bytes = loader.LoadRawBytesOfFile(_server.Url("/bytes"));
        EXPECT_EQ(Await(bytes), std::optional<QByteArray>(QByteArray("\x00\x01\x02", 3)));
        auto texture = loader.LoadTexture(_server.Url("/image.png"));
        const Texture image = Await(texture);
        // Stops here on a null image, as the next line reads through it.
        ASSERT_TRUE(image);
        EXPECT_EQ(image->size(), QSize(4, 3));
        auto audio = loader.LoadAudioClip(_server.Url("/sound.mp3"));
        const AudioClipRef clip = Await(audio);
        ASSERT_TRUE(clip);
        EXPECT_FALSE(clip->IsEmpty());
        auto bundleTask = loader.LoadAssetBundle(_server.Url("/bundle.rcc"));
        const AssetBundleRef bundle = Await(bundleTask);
        ASSERT_TRUE(bundle);
        EXPECT_EQ(bundle->Read(QStringLiteral("greeting.txt")).trimmed(), QByteArray("hello from a bundle"));
        loader.CleanUp();
        // Clean-up unloads a bundle even while a caller still holds a reference to it, and does so
        // exactly once.
        EXPECT_FALSE(bundle->IsLoaded());
        EXPECT_EQ(bundle->UnloadCount(), 1);
    }
    // In persistent mode the clean-up took the folder with it.
    EXPECT_FALSE(QDir(PersistentTempPath()).exists());
}

TEST_F(Streaming, ASecondLoadIsServedFromTheCacheWithTheSameObject)
{
    SmartStreamingLoader loader;
    auto first = loader.LoadTexture(_server.Url("/image.png"));
    const Texture a = Await(first);
    auto second = loader.LoadTexture(_server.Url("/image.png"));
    const Texture b = Await(second);
    // The same pointer, not just an equal picture: the second load neither downloads nor decodes
    // again.
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(_server.Count("/image.png"), 1);
    EXPECT_FLOAT_EQ(loader.GetProgressOf(_server.Url("/image.png")), 1.0f);
    EXPECT_FLOAT_EQ(loader.GetProgressOf(_server.Url("/never")), 0.0f);

    // Letter case makes another address.
    auto upper = loader.LoadText(_server.Url("/Text"));
    auto lower = loader.LoadText(_server.Url("/text"));
    EXPECT_EQ(Await(upper), std::optional<QString>(QStringLiteral("other case")));
    EXPECT_EQ(Await(lower), std::optional<QString>(QStringLiteral("plain text")));
    // The image, "/Text" and "/text" make three. Loading the image twice adds no second entry, nor
    // does asking for the progress of an unknown address.
    EXPECT_EQ(loader.Cache().PoolSize(), 3);

    // An empty body is loaded text; a pooled address of another type is refused by a single load.
    auto empty = loader.LoadText(_server.Url("/empty"));
    // The optional must hold a value here; an optional without one stands for a failed load, as
    // for "/missing".
    EXPECT_EQ(Await(empty), std::optional<QString>(QString()));
    bool refused = false;
    // The exception is caught inside a coroutine because it may come out only where the load is
    // awaited. It carries the refused address.
    auto wrong = [&]() -> Task<> {
        try {
            co_await loader.LoadRawBytesOfFile(_server.Url("/text"));
        } catch (const MediaTypeMismatch& e) {
            refused = e.parameter == _server.Url("/text");
        }
    };
    auto trying = wrong();
    ASSERT_TRUE(test::WaitFor([&] { return trying.IsDone(); }));
    EXPECT_TRUE(refused);
}

TEST_F(Streaming, TheNewestRequestDownloadsFirstAndOneAddressDownloadsOnce)
{
    SmartStreamingLoader loader;
    auto many = loader.LoadManyTexts({_server.Url("/a"), _server.Url("/b"), _server.Url("/c"), _server.Url("/a")});
    const auto texts = Await(many);
    // Results follow the order of the list, whatever the order of the downloads, and a repeated
    // address gets its own place: 0 and 3 hold the same text.
    ASSERT_EQ(texts.size(), 4);
    EXPECT_EQ(texts[0], std::optional<QString>(QStringLiteral("body of /a")));
    EXPECT_EQ(texts[2], std::optional<QString>(QStringLiteral("body of /c")));
    EXPECT_EQ(texts[3], texts[0]);
    // /a was asked for again last, so it went first; then c, then b.
    EXPECT_EQ(_server.Order(), (std::vector<std::string>{"/a", "/c", "/b"}));

    // Two loads of one address started together share one download.
    auto x = loader.LoadText(_server.Url("/bytes"));
    // Asked for before the first load is awaited, so the two overlap.
    auto y = loader.LoadText(_server.Url("/bytes"));
    Await(x);
    Await(y);
    EXPECT_EQ(_server.Count("/bytes"), 1);
}

TEST_F(Streaming, AFailedLoadKeepsNothingAndPoisonsNothing)
{
    for (const CacheMode mode : {CacheMode::RamPool, CacheMode::Persistent}) {
        SCOPED_TRACE(static_cast<int>(mode));
        SmartStreamingLoader loader;
        loader.SetMode(mode);
        // Made anew for each mode, so a message from the first round can't satisfy the second.
        test::LogCapture log;
        auto missing = loader.LoadText(_server.Url("/missing"));
        EXPECT_FALSE(Await(missing).has_value());
        EXPECT_TRUE(log.Contains(QStringLiteral("404")));
        EXPECT_FALSE(loader.Cache().Contains(_server.Url("/missing")));
        // No body of a failed download is kept as a cache file.
        EXPECT_TRUE(QDir(PersistentTempPath()).entryList(QDir::Files).filter(QStringLiteral(".part")).isEmpty());
        // The failure isn't remembered: this load goes to the server once more.
        auto again = loader.LoadText(_server.Url("/missing"));
        EXPECT_FALSE(Await(again).has_value());
        auto broken = loader.LoadTexture(_server.Url("/broken.png"));
        // The download succeeds here and only the decoding fails; the caller gets a null texture.
        EXPECT_FALSE(Await(broken));
        // Nor of one that broke off.
        auto cut = loader.LoadText(_server.Url("/cut"));
        EXPECT_FALSE(Await(cut).has_value());
        EXPECT_FALSE(loader.Cache().Contains(_server.Url("/cut")));
        // Looks for the final file name too, since a cut body stored under it would be taken for a
        // complete one by a later load.
        EXPECT_FALSE(
            QFile::exists(QDir(PersistentTempPath()).filePath(DownloadElement::GenerateFileName(_server.Url("/cut")))));
        loader.CleanUp();
    }
    // Two loads in each of two modes make at least 4 requests; a remembered failure would leave
    // fewer.
    EXPECT_GE(_server.Count("/missing"), 4);
}

// Covers the moment when a download has ended but the load that asked for it hasn't resumed. A
// second load of the same address, asked for just then, must end as well and with the same result,
// for a body as for a 404.
TEST_F(Streaming, ALoadAskedForAsItsAddressFinishesEndsToo)
{
    for (const CacheMode mode : {CacheMode::RamPool, CacheMode::Persistent}) {
        for (const char* path : {"/text", "/missing"}) {
            SCOPED_TRACE(std::string(path) + (mode == CacheMode::Persistent ? " persistent" : " pool"));
            SmartStreamingLoader loader;
            loader.SetMode(mode);
            // Heard after the loader has handed the element on, before the first load resumes.
            std::vector<Task<std::optional<QString>>> again;
            loader.Queue().OnDownloadComplete.AddListener([&](const ElementRef& element) {
                // Only the first completion asks again. The second load may complete a download of
                // its own, and without this check each completion would start another.
                if (again.empty()) {
                    again.push_back(loader.LoadText(element->URI()));
                }
            });
            auto first = loader.LoadText(_server.Url(path));
            const std::optional<QString> text = Await(first);
            // Proves the listener ran, and guards the call to front below.
            ASSERT_EQ(again.size(), 1u);
            EXPECT_EQ(Await(again.front()), text);
            // Nothing may be left running once both loads have ended.
            EXPECT_FALSE(loader.Queue().IsDownloading());
            loader.CleanUp();
        }
    }
}

TEST_F(Streaming, APersistentLoadWaitsForTheRunningDownloadAndFilesOutliveTheLoader)
{
    {
        SmartStreamingLoader loader;
        loader.SetMode(CacheMode::Persistent);
        // Held back, the first download is sure to be still running when the second load is asked
        // for.
        _server.Hold("/a");
        auto first = loader.LoadText(_server.Url("/a"));
        ASSERT_TRUE(test::WaitFor([&] { return loader.Queue().IsElementBeingDownloaded(_server.Url("/a")); }));
        // The server has sent nothing yet, so the progress is 0 although the download has begun.
        EXPECT_FLOAT_EQ(loader.GetProgressOf(_server.Url("/a")), 0.0f);
        auto second = loader.LoadText(_server.Url("/a"));
        _server.Release();
        EXPECT_EQ(Await(first), std::optional<QString>(QStringLiteral("body of /a")));
        EXPECT_EQ(Await(second), std::optional<QString>(QStringLiteral("body of /a")));
        EXPECT_EQ(_server.Count("/a"), 1);
        // With true the files stay on disk, unlike the plain clean-up, which removes the folder.
        loader.CleanUp(true);
    }
    // A new loader (a restart) finds the file by its name and makes no request.
    SmartStreamingLoader restarted;
    restarted.SetMode(CacheMode::Persistent);
    // The file alone makes the address count as loaded, before this loader has loaded anything.
    EXPECT_FLOAT_EQ(restarted.GetProgressOf(_server.Url("/a")), 1.0f);
    auto again = restarted.LoadText(_server.Url("/a"));
    EXPECT_EQ(Await(again), std::optional<QString>(QStringLiteral("body of /a")));
    EXPECT_EQ(_server.Count("/a"), 1);
    // Together with the unchanged request count, this shows the text came from disk.
    EXPECT_EQ(restarted.Cache().FileReads(), 1);
    EXPECT_TRUE(
        QFile::exists(QDir(PersistentTempPath()).filePath(DownloadElement::GenerateFileName(_server.Url("/a")))));
}

TEST_F(Streaming, TheServiceTakesItsSceneValuesAndCleansUpWhenRemovedOnlyIfAsked)
{
    for (const bool cleanUp : {false, true}) {
        SCOPED_TRACE(cleanUp);
        auto* object = new QQuickItem;
        auto* service = new SmartStreamingService(object);
        // The values are set before Adopt, since the service takes them over at that point and
        // makes its loader with them.
        service->setProperty("_cacheMode", static_cast<int>(CacheMode::Persistent));
        service->setProperty("_cleanUpOnRemove", cleanUp);
        service->setProperty("_logActivity", true);
        SceneRuntime::Instance().Adopt(object);
        EXPECT_EQ(service->Loader().Mode(), CacheMode::Persistent);
        EXPECT_TRUE(service->LogActivity());
        // A mode set later is the component's own; the loader keeps the one it was made with.
        service->SetMode(CacheMode::RamPool);
        EXPECT_EQ(service->Loader().Mode(), CacheMode::Persistent);
        auto text = service->LoadText(_server.Url("/text"));
        EXPECT_EQ(Await(text), std::optional<QString>(QStringLiteral("plain text")));
        // Makes sure there is a folder to remove; otherwise the check after the deletion would
        // prove nothing.
        EXPECT_TRUE(QDir(PersistentTempPath()).exists());
        delete object;
        // Deleting the item ends the service. The folder goes only in the round that asked for it.
        EXPECT_EQ(QDir(PersistentTempPath()).exists(), !cleanUp);
    }
}

// The file name depends on the address alone, which is how a restarted loader finds earlier files.
// A change to the naming would leave files already on disk unfound.
TEST(StreamingNames, TheCacheFileIsTheUpperCaseDigestOfTheAddress)
{
    EXPECT_EQ(DownloadElement::GenerateFileName(QStringLiteral("abc")),
              QStringLiteral("900150983CD24FB0D6963F7D28E17F72"));
}
