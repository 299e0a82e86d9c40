/*
 * Opens addresses through the developer menu's openers and checks what the scene's web view does
 * with them, using a small HTTP server on loopback as the hosted site. SetUp starts the server on
 * a thread of its own, then finds the web view and counts its load events; a test sets an address,
 * calls an open method and waits for a load, a close or a script's answer. The request paths are
 * written by the server and read by the test, so both sides take the mutex.
 */
#include "media/SceneFixture.h"
#include "media/devmenu/DevMenuOpenUrl.h"
#include "media/webview/WebViewController.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"

#include <httplib.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <mutex>
#include <thread>

namespace folivo {
namespace {

using test::WaitFor;

// A hosted task of our own on loopback: it notes the calls it gets.
const char* const TaskPage = R"(<html><body><script>
var app = { calls: [], setDPI: function(d) { this.calls.push('dpi ' + d) },
            setDeviceWidth: function(w) { this.calls.push('width ' + w) } };
</script></body></html>)";

class DevMenuUrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The current device is a pointer into this fixture, so TearDown clears it before the
        // object goes away.
        Device::SetCurrent(&device);
        PreferenceStore::Instance().Open(data.filePath(QStringLiteral("prefs.json")));
        // httplib calls this off the test's thread, hence the lock. The path arrives
        // percent-decoded: a request for /preview/task%20one is noted with a plain space.
        server.Get(R"(/preview/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            const std::lock_guard lock(mutex);
            paths << QString::fromStdString(req.path);
            res.set_content(TaskPage, "text/html");
        });
        // Binding before the thread starts means the port is already known here, and Base() can
        // use it.
        port = server.bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server.listen_after_bind(); });
        // A stop() before the server runs would have no effect, and the join() in TearDown would
        // then wait forever.
        while (!server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(scene.Root()) << scene.Error().toStdString();
        web = scene.Find<WebViewController>();
        ASSERT_TRUE(web);
        web->LoadingCompleteEvent.AddListener([this](const QString&) { ++loads; });
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, when the web view may not have
        // been found.
        if (web != nullptr) {
            web->Close();
        }
        // Stopping makes listen_after_bind return, which lets the join finish.
        server.stop();
        thread.join();
        Device::SetCurrent(nullptr);
    }
    // Turns the callback's answer into a return value by waiting for it. A timeout marks the test
    // as failed but does not end it, and gives an empty string.
    QString Run(const QString& script)
    {
        std::optional<QString> answer;
        web->EvaluateJavaScript(script, [&](const QString&, const QString& d) { answer = d; });
        EXPECT_TRUE(WaitFor([&] { return answer.has_value(); }, 15000)) << script.toStdString();
        return answer.value_or(QString());
    }
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/preview/").arg(port); }

    FakeDevice device;
    QTemporaryDir data;
    httplib::Server server;
    int port = 0;
    std::thread thread;
    std::mutex mutex;
    QStringList paths;
    // Declared after the device, the data folder and the server, so it is destroyed before them.
    test::SceneFixture scene{
        "import QtQuick\nimport Folivo.Media\n"
        "Item { WebViewScreen {} DevMenuOpenUrl {} WebPreviewMenuOpenUrl {} }"};
    WebViewController* web = nullptr;
    int loads = 0;
};

// The preview opens base address and code (a space travels as %20) and hands the page DPI and width.
TEST_F(DevMenuUrlTest, APreviewGetsTheDisplaysValuesOnceLoaded)
{
    auto* preview = scene.Find<WebPreviewMenuOpenUrl>();
    ASSERT_TRUE(preview);
    preview->setProperty("_baseUrl", Base());
    preview->SetCode(QStringLiteral("task one"));
    preview->OpenUrl();
    EXPECT_TRUE(web->IsOpen());
    ASSERT_TRUE(WaitFor([&] { return loads > 0; }, 20000));
    // The load event alone does not prove that both calls have reached the page, so the page is
    // asked until it has noted two. Answers come as text.
    ASSERT_TRUE(WaitFor([&] { return Run(QStringLiteral("app.calls.length")) == QLatin1String("2"); }, 20000));
    // The width is in physical pixels, cut to a whole number: 412 at a ratio of 2.625 is 1081.5
    // and gives 1081.
    EXPECT_EQ(Run(QStringLiteral("app.calls.join(',')")), QStringLiteral("dpi 420,width %1").arg([] {
        const QScreen* s = QGuiApplication::primaryScreen();
        return static_cast<int>(s->size().width() * s->devicePixelRatio());
    }()));
    EXPECT_TRUE(QUrl(web->CurrentUrl()).toEncoded().endsWith("/preview/task%20one")) << web->CurrentUrl().toStdString();
    // Comparing the whole list also catches a second request for the page.
    const std::lock_guard lock(mutex);
    EXPECT_EQ(paths, QStringList{QStringLiteral("/preview/task one")});
}

// A preview whose server is gone closes the web view and logs the failure.
TEST_F(DevMenuUrlTest, AFailedPreviewClosesTheWebView)
{
    // Listening briefly finds a free port; once closed, nothing answers there and the connection
    // is refused.
    QTcpServer probe;
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
    const int closedPort = probe.serverPort();
    probe.close();
    test::LogCapture log;
    auto* preview = scene.Find<WebPreviewMenuOpenUrl>();
    preview->setProperty("_baseUrl", QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
    preview->SetCode(QStringLiteral("x"));
    preview->OpenUrl();
    preview->OpenUrl();  // the error handler is attached once
    ASSERT_TRUE(WaitFor([&] { return !web->IsOpen(); }, 20000));
    EXPECT_EQ(log.Count(QStringLiteral("errorMessage : ")), 1) << log.All().join('\n').toStdString();
}

// The typed address opens plainly, or with close and rotate buttons; an empty one still opens and back closes it.
TEST_F(DevMenuUrlTest, TheTypedAddressOpensWithOrWithoutTheHeader)
{
    auto* open = scene.Find<DevMenuOpenUrl>();
    ASSERT_TRUE(open);
    open->SetUrl(Base() + QStringLiteral("page"));
    open->OpenUrlRotationTest();
    EXPECT_TRUE(web->IsOpen());
    EXPECT_TRUE(web->ShowCloseButton());
    EXPECT_TRUE(web->ShowRotateButton());
    ASSERT_TRUE(WaitFor([&] { return loads > 0; }, 20000));
    EXPECT_EQ(Run(QStringLiteral("typeof app")), QStringLiteral("object"));
    // Closed first, so that IsOpen below speaks for the second opening.
    web->Close();

    open->SetUrl(QString());
    open->OpenUrl();
    EXPECT_TRUE(web->IsOpen());
    EXPECT_FALSE(web->ShowCloseButton());
    EXPECT_FALSE(web->ShowRotateButton());
    bool closeAsked = false;
    web->CloseRequested.AddListener([&] { closeAsked = true; });
    web->BackButtonPressed();
    // Either a request to close or a view already closed counts as an answer to the back button.
    EXPECT_TRUE(WaitFor([&] { return closeAsked || !web->IsOpen(); }, 5000));
}

}  // namespace
}  // namespace folivo
