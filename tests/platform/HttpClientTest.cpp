/*
 * Runs the HTTP client against real servers on loopback and checks headers, bodies, downloads to a
 * file, error texts, aborting and certificate checks. LoopbackServer answers from its own thread,
 * while the client's work and its signals are driven from the test thread by test::WaitFor.
 * FetchNow wraps the coroutine interface into a blocking call; tests that need progress or an
 * abort hold an HttpReply directly. The error texts are compared literally, so changing one in the
 * client means changing it here.
 */
#include "platform/net/HttpClient.h"
#include "support/TestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <httplib.h>

#include <memory>
#include <string>
#include <thread>

using namespace folivo;
using namespace folivo::net;

namespace {

// A real HTTP server on loopback, in its own thread.
class LoopbackServer {
public:
    // The order matters. The shared routes are registered first, then the port is bound, so that
    // its number is known before the thread starts to serve.
    LoopbackServer()
    {
        server.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("X-Name"), "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body + "|" + req.get_header_value("X-Auth-Hash"), "application/json");
        });
        server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(std::string(3 * 1024 * 1024 + 17, 'b'), "application/octet-stream");
        });
        server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such thing", "text/plain");
        });
        server.Get("/broken", [](const httplib::Request&, httplib::Response& res) { res.status = 500; });
        // Announces 1000 bytes, sends 500 and hangs up.
        server.Get("/cut", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         // The provider is called again until 1000 bytes are out.
                                         // The first call has offset 0 and writes 500 bytes; the
                                         // second has offset 500 and returns false, which makes
                                         // the server drop the connection with half the body
                                         // missing.
                                         if (offset > 0) {
                                             return false;
                                         }
                                         std::string half(500, 'c');
                                         sink.write(half.data(), half.size());
                                         return true;
                                     });
        });
        // Limits how long an idle kept-alive connection can occupy a worker thread, and so how
        // long shutting down may take.
        server.set_keep_alive_timeout(1);
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // Waits for the accept loop, so that both the first request and the stop() in the
        // destructor meet a running server.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~LoopbackServer()
    {
        // stop() makes listen_after_bind() return, and only then can join() finish. Destroying a
        // thread that was not joined would end the whole process.
        server.stop();
        thread.join();
    }
    QUrl Url(const QString& path) const { return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path)); }

    // Open to the tests, so that one of them can add a route of its own, as the abort test does
    // with /slow.
    httplib::Server server;
    int port = 0;
    std::thread thread;
};

// Starts the fetch as a coroutine and waits until it has stored its result. If the wait gives up,
// the test is marked as failed and the caller gets a default response. EXPECT is used because
// ASSERT cannot return from a function that has a result.
HttpResponse FetchNow(const HttpRequest& request)
{
    std::optional<HttpResponse> out;
    // The lambda needs a name: a coroutine reaches its captures through the closure object, which
    // therefore has to live on while the fetch is suspended.
    auto run = [&]() -> Task<> { out = co_await Fetch(request); };
    auto task = run();
    EXPECT_TRUE(test::WaitFor([&] { return out.has_value(); }));
    return out.value_or(HttpResponse{});
}

}  // namespace

TEST(HttpClient, SendsHeadersAndBodyAndReadsTheAnswer)
{
    LoopbackServer server;
    HttpRequest get;
    get.url = server.Url("/hello");
    get.headers = {{"X-Name", "pupil"}};
    const HttpResponse hello = FetchNow(get);
    EXPECT_TRUE(hello.Ok()) << hello.error.toStdString();
    EXPECT_EQ(hello.status, 200);
    EXPECT_EQ(hello.body, "hello pupil");

    HttpRequest post;
    post.method = HttpRequest::Method::Post;
    post.url = server.Url("/echo");
    post.headers = {{"Content-Type", "application/json"}, {"X-Auth-Hash", "abc"}};
    // The line breaks and spaces are there to show that the body arrives byte for byte and is not
    // formatted anew.
    post.body = "{\n  \"a\": 1\n}";
    const HttpResponse echo = FetchNow(post);
    EXPECT_EQ(echo.body, "{\n  \"a\": 1\n}|abc");
}

TEST(HttpClient, StreamsABodyIntoAFileWithProgress)
{
    LoopbackServer server;
    QTemporaryDir dir;
    HttpRequest request;
    request.url = server.Url("/big");
    request.saveTo = dir.filePath(QStringLiteral("big.bin"));
    // The body is 192 buffers of 16384 bytes plus 17 more, so it cannot arrive in one piece and
    // its end does not fall on a buffer boundary.
    request.readBufferSize = 16384;
    auto reply = HttpReply::Start(request);
    qint64 lastSeen = 0;
    bool grew = true;
    QObject::connect(reply.get(), &HttpReply::bytesReceived, [&](qint64 n) {
        // Once false, this stays false, so a single step backwards anywhere in the download is
        // still seen at the end. Equal values are allowed.
        grew = grew && n >= lastSeen;
        lastSeen = n;
    });
    ASSERT_TRUE(test::WaitFor([&] { return reply->IsDone(); }));
    EXPECT_TRUE(reply->ErrorText().isEmpty()) << reply->ErrorText().toStdString();
    EXPECT_TRUE(grew);
    EXPECT_EQ(reply->BytesReceived(), 3 * 1024 * 1024 + 17);
    EXPECT_DOUBLE_EQ(reply->Progress(), 1.0);
    // With saveTo set, the bytes go to the file and are not kept in memory as well.
    EXPECT_TRUE(reply->Body().isEmpty());
    EXPECT_EQ(QFile(request.saveTo).size(), 3 * 1024 * 1024 + 17);
}

TEST(HttpClient, NamesEachFailureAsTheAppSortsThem)
{
    LoopbackServer server;
    // A port that nobody listens on: bind one, note it, close it.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    // The port has to be read before close(), since a server that is not listening reports 0.
    const int closedPort = probe.serverPort();
    probe.close();

    struct Case {
        QUrl url;
        QString error;
        QString saveTo;
    };
    // HTTP errors are named by status and reason phrase. Names under .invalid are reserved and
    // never resolve, and addresses without a web host are expected to give the same text as such a
    // name. /dev/full is a Linux device on which writes fail for lack of space, so the disk error
    // needs no full disk.
    const std::vector<Case> cases = {
        {server.Url("/missing"), QStringLiteral("404 Not Found"), {}},
        {server.Url("/broken"), QStringLiteral("500 Internal Server Error"), {}},
        {server.Url("/cut"), QStringLiteral("The network connection was lost"), {}},
        {QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(closedPort)),
         QStringLiteral("Cannot connect to destination host"),
         {}},
        {QUrl(QStringLiteral("http://no-such-host.invalid/x")), QStringLiteral("Cannot resolve destination host"), {}},
        // No web address: a base address that is not set, a local file.
        {QUrl(QStringLiteral("/batch/folivo")), QStringLiteral("Cannot resolve destination host"), {}},
        {QUrl::fromLocalFile(QStringLiteral("/etc/hostname")), QStringLiteral("Cannot resolve destination host"), {}},
        {server.Url("/big"), QStringLiteral("Disk full: cannot write /dev/full"), QStringLiteral("/dev/full")},
    };
    for (const Case& c : cases) {
        HttpRequest request;
        request.url = c.url;
        request.saveTo = c.saveTo;
        const HttpResponse response = FetchNow(request);
        EXPECT_EQ(response.error, c.error) << c.url.toString().toStdString();
    }
}

TEST(HttpClient, AbortEndsTheRequestAndClosesItsFile)
{
    LoopbackServer server;
    server.server.Get("/slow", [](const httplib::Request&, httplib::Response& res) {
        // An endless body of 100 bytes about every 20 ms. It stops when write() fails because the
        // client has gone, which also lets the server shut down.
        res.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::string piece(100, 's');
            return sink.write(piece.data(), piece.size());
        });
    });
    QTemporaryDir dir;
    HttpRequest request;
    request.url = server.Url("/slow");
    request.saveTo = dir.filePath(QStringLiteral("slow.bin"));
    auto reply = HttpReply::Start(request);
    // Waits for the first bytes, so that the abort hits a running transfer with its file in use.
    ASSERT_TRUE(test::WaitFor([&] { return reply->BytesReceived() > 0; }));
    int finished = 0;
    // No events are processed between Abort() and the checks, so the reply has to be done, and
    // finished raised exactly once, by the time Abort() returns.
    QObject::connect(reply.get(), &HttpReply::finished, [&] { ++finished; });
    reply->Abort();
    EXPECT_TRUE(reply->IsDone());
    EXPECT_EQ(reply->ErrorText(), QStringLiteral("Request aborted"));
    EXPECT_EQ(finished, 1);
    // The file is closed: it can be removed and nothing writes it again.
    EXPECT_TRUE(QFile::remove(request.saveTo));
    // The condition is never true: this just lets events run for 100 ms, time enough for a late
    // piece of data to bring the file back. The result of the wait is meant to be ignored.
    test::WaitFor([] { return false; }, 100);
    EXPECT_FALSE(QFile::exists(request.saveTo));
}

TEST(HttpClient, RefusesACertificateThatNobodyVouchesFor)
{
    QTemporaryDir dir;
    const QString cert = dir.filePath(QStringLiteral("cert.pem"));
    const QString key = dir.filePath(QStringLiteral("key.pem"));
    // Makes a self-signed certificate that is valid for one day, so the openssl tool must be
    // installed. The -nodes option leaves the key without a passphrase, so the server can load it
    // unattended.
    ASSERT_EQ(
        QProcess::execute(QStringLiteral("openssl"), {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1",
                                                      "-subj", "/CN=127.0.0.1", "-keyout", key, "-out", cert}),
        0);
    httplib::SSLServer server(cert.toLocal8Bit().constData(), key.toLocal8Bit().constData());
    server.Get("/x", [](const httplib::Request&, httplib::Response& res) { res.set_content("secret", "text/plain"); });
    server.set_keep_alive_timeout(1);
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    HttpRequest request;
    request.url = QUrl(QStringLiteral("https://127.0.0.1:%1/x").arg(port));
    // From the start of the thread to its join, the checks are EXPECTs. An ASSERT would leave the
    // test with the thread still joinable, and that ends the process.
    const HttpResponse response = FetchNow(request);
    EXPECT_TRUE(response.error.startsWith(QStringLiteral("Secure connection failed"))) << response.error.toStdString();
    EXPECT_TRUE(response.body.isEmpty());
    server.stop();
    thread.join();
}
