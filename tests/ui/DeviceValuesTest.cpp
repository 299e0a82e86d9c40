/*
 * Runs the start-up step that fetches a display's DPI against a real HTTP server on loopback, and
 * checks what is sent, what is stored and that the step reports its end once. The fixture points a
 * loader at the server and a step at the loader; a usable answer ends up in ScreenValues, where
 * the tests read it back. Two clocks are in play: real time carries the socket traffic, and the
 * frame clock, moved by Advance, carries the step's time limit.
 */
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"
#include "ui/display/RemoteDeviceValues.h"
#include "ui/display/ScreenValues.h"

#include <httplib.h>

#include <QTemporaryDir>

#include <atomic>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

// The device-values service on loopback: it records what it was sent and answers after a delay the test sets.
class DeviceValuesService {
public:
    DeviceValuesService()
    {
        // The pattern takes any path, so a wrong path shows up as a failed comparison in the test
        // and not as a 404.
        _server.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            {
                std::lock_guard lock(_mutex);
                path = req.path;
                body = req.body;
                authorization = req.get_header_value("Authorization");
                contentType = req.get_header_value("Content-Type");
                // Counted last: a test that sees the count rise finds the four strings already
                // written.
                ++requests;
            }
            // Sleeps after the lock is released, so the request is on record while its answer is
            // still held back.
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs.load()));
            // status and answer are read on the server's thread without the lock, so a test sets
            // them before it starts a request.
            res.status = status;
            res.set_content(answer, "application/json");
        });
        // One request per connection, so that stopping never waits for an idle keep-alive connection.
        _server.set_keep_alive_max_count(1);
        // The port is picked by the system and known before the thread starts, so Url() is valid
        // once the constructor returns.
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    ~DeviceValuesService()
    {
        // Stopping ends the listening loop, which lets join() return; a thread still joinable at
        // destruction would end the program.
        _server.stop();
        _thread.join();
    }
    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/api").arg(_port); }

    std::mutex _mutex;
    std::string path, body, authorization, contentType;
    std::atomic<int> requests{0};
    std::atomic<int> delayMs{0};
    int status = 200;
    std::string answer = R"([{"model":"Test Phone","dpi":420}])";

private:
    httplib::Server _server;
    std::thread _thread;
    int _port = 0;
};

struct DeviceValues : ::testing::Test {
    void SetUp() override
    {
        PreferenceStore::Instance().Open(dir.filePath(QStringLiteral("prefs.json")));
        // The store and ScreenValues are shared by the whole process, so what an earlier test left
        // is cleared first.
        PreferenceStore::Instance().DeleteAll();
        device.dpi = 0;  // the case the step is for
        Device::SetCurrent(&device);
        ScreenValues::ResetForTests();
        loader.SetUrl(service.Url());
        loader.SetApiToken(QStringLiteral("secret-token"));
        step.SetLoader(&loader);
        step.AddInitializedCallback(nullptr, [this](AppInitializer*) { ++reports; });
    }
    void TearDown() override
    {
        Device::SetCurrent(nullptr);
        ScreenValues::ResetForTests();
    }
    // Real time for the socket, the frame clock for the step's time limit.
    void WaitForRequest()
    {
        ASSERT_TRUE(test::WaitFor([this] { return service.requests > 0; }));
    }

    QTemporaryDir dir;
    FakeDevice device;
    DeviceValuesService service;
    // Declared after the service and before the step: destruction runs backwards, so the step goes
    // before the loader it points to.
    RemoteDeviceValuesLoader loader;
    ScreenValuesRemoteConfiguration step;
    int reports = 0;
};

}  // namespace

TEST_F(DeviceValues, AFetchedDpiIsStoredForTheModelAndTheMetricsTakeItUp)
{
    test::LogCapture log;
    step.Initialize();
    ASSERT_TRUE(test::WaitFor([this] { return reports > 0; }));
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(service.path, "/api/collections/get/Devices");
    EXPECT_EQ(service.body, R"({"filter":{"model":"Test Phone"},"limit":1,"simple":1})");
    EXPECT_EQ(service.authorization, "Bearer secret-token");
    EXPECT_EQ(service.contentType, "application/json");
    EXPECT_EQ(ScreenValues::GetOverwriteDPI(0), 420);
    EXPECT_FLOAT_EQ(ScreenValues::DPIScaleFactor(), 420.0F / 326.0F);
    for (const QString& line : log.All()) {
        EXPECT_FALSE(line.contains(QStringLiteral("secret-token"))) << line.toStdString();
    }
    test::Clock().Advance(2);
    EXPECT_EQ(reports, 1);  // once only

    // Next start on the same model: nothing to ask.
    ScreenValuesRemoteConfiguration again;
    int againReports = 0;
    again.SetLoader(&loader);
    again.AddInitializedCallback(nullptr, [&](AppInitializer*) { ++againReports; });
    again.Initialize();
    // Checked without waiting: with a DPI stored for this model the step ends inside Initialize.
    EXPECT_EQ(againReports, 1);
    EXPECT_EQ(service.requests, 1);
}

TEST_F(DeviceValues, ASlowServiceDelaysTheStartByItsTimeLimitOnlyAndIsStillHeard)
{
    service.delayMs = 400;
    step.Initialize();
    WaitForRequest();
    test::Clock().Advance(1.05);  // the limit passes on the frame clock while the answer is on its way
    EXPECT_EQ(reports, 1);
    // The late answer is stored although the step has already reported, and it brings no second
    // report.
    ASSERT_TRUE(test::WaitFor([] { return ScreenValues::GetOverwriteDPI(0) == 420; }));
    EXPECT_EQ(reports, 1);
}

TEST_F(DeviceValues, NonsenseAbsenceAndErrorsEndTheStepOnceAndStoreNothing)
{
    struct Case {
        int status;
        std::string answer;
        bool logsFailure;
    };
    // An empty list, or a record whose dpi is text or negative, ends the step quietly; a body that
    // is not JSON, an element that is no object, or status 500 is logged as a failure.
    for (const Case& c :
         {Case{200, "[]", false}, Case{200, "not json", true}, Case{200, "[3]", true},
          Case{200, R"([{"dpi":"many"}])", false}, Case{200, R"([{"dpi":-5}])", false}, Case{500, "", true}}) {
        service.status = c.status;
        service.answer = c.answer;
        service.requests = 0;
        reports = 0;
        ScreenValuesRemoteConfiguration s;
        s.SetLoader(&loader);
        s.AddInitializedCallback(nullptr, [this](AppInitializer*) { ++reports; });
        test::LogCapture log;
        s.Initialize();
        ASSERT_TRUE(test::WaitFor([this] { return reports > 0; })) << c.answer;
        // Goes past the time limit, where a second report would show.
        test::Clock().Advance(1.5);
        EXPECT_EQ(reports, 1) << c.answer;
        EXPECT_EQ(ScreenValues::GetOverwriteDPI(0), 0) << c.answer;
        EXPECT_EQ(log.Contains(QStringLiteral("ScreenValuesRemote OnRemoteValuesFailed : ")), c.logsFailure)
            << c.answer;
    }
    // A reported DPI, or no address at all: the step ends during Initialize, without a request.
    service.requests = 0;
    // Variant 0 has a working address but a display that reports 420; variant 1 reports 0 but has
    // no address.
    for (int variant = 0; variant < 2; ++variant) {
        ScreenValuesRemoteConfiguration s;
        RemoteDeviceValuesLoader noAddress;
        noAddress.SetUrl({});
        s.SetLoader(variant == 0 ? &loader : &noAddress);
        device.dpi = variant == 0 ? 420 : 0;
        int ended = 0;
        s.AddInitializedCallback(nullptr, [&](AppInitializer*) { ++ended; });
        s.Initialize();
        EXPECT_EQ(ended, 1);
    }
    EXPECT_EQ(service.requests, 0);
}

TEST(DeviceValuesBody, TheModelIsSentAsAJsonString)
{
    EXPECT_EQ(RemoteDeviceValuesLoader::RequestBody(QStringLiteral("Pixel \"7\" \\ x")).toStdString(),
              R"({"filter":{"model":"Pixel \"7\" \\ x"},"limit":1,"simple":1})");
}
