/*
 * Downloads a body that arrives in slow pieces and compares the progress WwwAsync reports with the
 * bytes received. The server runs on a thread of its own, while Await steps the test until the
 * task ends. Both paths send the same 2000 bytes and differ only in whether the length is
 * announced.
 */
#include "SyncFixture.h"

#include "filesync/web/SyncErrors.h"
#include "filesync/web/WwwAsync.h"

#include <httplib.h>

#include <thread>

using namespace folivo;
using namespace folivo::filesync;
using namespace folivo::test;

namespace {
// Sends its body in small pieces with pauses, with or without announcing its length.
class DribblingServer {
public:
    DribblingServer()
    {
        // Makes a handler for either kind of path. Its provider is called again and again with the
        // number of bytes already sent: 2000 bytes in pieces of 250 are eight calls, each after a
        // pause of 60 ms, about half a second in all.
        auto dribble = [](bool announce) {
            return [announce](const httplib::Request&, httplib::Response& res) {
                auto provider = [](size_t offset, httplib::DataSink& sink) {
                    // A chunked body has no length to stop at, so done() has to end it.
                    if (offset >= 2000) {
                        sink.done();
                        return true;
                    }
                    std::this_thread::sleep_for(std::chrono::milliseconds(60));
                    const std::string piece(250, 'd');
                    return sink.write(piece.data(), piece.size());
                };
                if (announce) {
                    // This kind of provider is also told the length that remains. The wrapper
                    // drops it so that both paths can share one provider.
                    res.set_content_provider(
                        2000, "application/octet-stream",
                        [provider](size_t offset, size_t, httplib::DataSink& sink) { return provider(offset, sink); });
                } else {
                    res.set_chunked_content_provider("application/octet-stream", provider);
                }
            };
        };
        server.Get("/known", dribble(true));
        server.Get("/unknown", dribble(false));
        // An idle kept-alive connection is given up after a second, so that the destructor does
        // not wait long for it.
        server.set_keep_alive_timeout(1);
        // The system picks a free port. Binding before the thread starts means that port is set
        // before anything reads it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // stop() works only on a running server, so the constructor waits until it runs. Otherwise
        // a quick destructor could wait in join() forever.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~DribblingServer()
    {
        // listen_after_bind returns only after stop(), so the join has to come second.
        server.stop();
        thread.join();
    }
    QUrl Url(const char* path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }

    httplib::Server server;
    int port = 0;
    std::thread thread;
};
}  // namespace

// A slow body that keeps coming never times out; progress stays within 0..1, and at 0 without a known length.
TEST(WwwAsync, ReportsProgressPerFrameAndWaitsForASlowButSteadyBody)
{
    DribblingServer server;
    for (const char* path : {"/known", "/unknown"}) {
        WwwAsync www;
        std::vector<WwwProgressInfo> seen;
        www.ProgressChanged.AddListener([&](WwwAsync*, WwwProgressInfo info) { seen.push_back(info); });
        const QByteArray body = Await(www.GetBytesAsync(server.Url(path), std::nullopt, std::nullopt, {}, 1.0));
        EXPECT_EQ(body.size(), 2000) << path;
        ASSERT_FALSE(seen.empty()) << path;
        for (const WwwProgressInfo& info : seen) {
            EXPECT_GE(info.progress, 0.0F);
            EXPECT_LE(info.progress, 1.0F);
            if (std::string(path) == "/unknown") {
                EXPECT_EQ(info.progress, 0.0F);
            } else {
                // For example, 500 bytes of the announced 2000 must be reported as 0.25.
                EXPECT_FLOAT_EQ(info.progress, static_cast<float>(info.downloadedBytes) / 2000.0F);
            }
        }
    }
}
