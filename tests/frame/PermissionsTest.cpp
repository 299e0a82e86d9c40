/*
 * Runs permission requests against a fake device and checks the answer together with the stored
 * count of refusals. Ask starts a request, steps the clock until it has ended and hands back the
 * answer, if one came. The counts live in the preference store and outlast a request, so a test
 * that needs a fresh start must clear them.
 */
#include "frame/native/Permissions.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

using namespace folivo;

namespace {

class PermissionsTest : public testing::Test {
protected:
    // The store and the current device are shared by the whole process. Clearing the store stops
    // counts leaking between tests, and TearDown unsets the device because it is a member that
    // dies with the fixture.
    void SetUp() override
    {
        PreferenceStore::Instance().Open(dir.filePath(QStringLiteral("prefs.json")));
        PreferenceStore::Instance().DeleteAll();
        Device::SetCurrent(&device);
    }
    void TearDown() override { Device::SetCurrent(nullptr); }

    // One request, run until it answers or ends.
    std::optional<PermissionRequestResult> Ask(int permission, bool cancel = false)
    {
        std::optional<PermissionRequestResult> answer;
        // The guarded pointer becomes null when the request is deleted, so the checks below can
        // still ask about it afterwards.
        QPointer<PermissionRequest> request =
            Permissions::Request(permission, [&](const PermissionRequestResult& r) { answer = r; });
        if (cancel) {
            request->Cancel();
        }
        const auto ended = [&] { return request.isNull() || request->IsDone(); };
        test::StepUntil(ended, 2);
        EXPECT_TRUE(ended());
        // No event loop runs here, so a deferred deletion has to be delivered by hand before the
        // pointer can be checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(request.isNull());  // it removes itself
        return answer;
    }
    // The fallback of -1 tells a count that was never stored from a stored 0.
    int Refusals(const char* key) { return PreferenceStore::Instance().GetInt(QString::fromLatin1(key), -1); }

    QTemporaryDir dir;
    FakeDevice device;
};

}  // namespace

TEST_F(PermissionsTest, AGrantAnswersWithinTheFirstFramesAndResetsTheCount)
{
    PreferenceStore::Instance().SetInt(QStringLiteral("PH_Camera_Permission_Denied"), 1);
    device.answerToRequests = PermissionState::Granted;
    const double start = test::Clock().UnscaledTime();
    const auto answer = Ask(Permissions::Camera);
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->State, PermissionState::Granted);
    EXPECT_EQ(answer->Permission, Permissions::Camera);
    EXPECT_LT(test::Clock().UnscaledTime() - start, 0.1);
    // The grant turns the stored 1 into 0 and keeps the key; a removed key would read -1.
    EXPECT_EQ(Refusals("PH_Camera_Permission_Denied"), 0);
    EXPECT_TRUE(Permissions::HasUserAuthorizedPermission(Permissions::Camera));
}

TEST_F(PermissionsTest, ASecondRefusalIsFinalFromApiLevelThirty)
{
    device.answerToRequests = PermissionState::Denied;
    for (const auto& [api, second] : {std::pair{30, PermissionState::DeniedForever}, {29, PermissionState::Denied}}) {
        // Without this, the two refusals of the first pass would carry over into the second.
        PreferenceStore::Instance().DeleteAll();
        device.apiLevel = api;
        EXPECT_EQ(Ask(Permissions::Microphone)->State, PermissionState::Denied) << api;
        EXPECT_EQ(Ask(Permissions::Microphone)->State, second) << api;
        // Both API levels count to 2; only the reported state differs, DeniedForever on 30 and
        // Denied on 29.
        EXPECT_EQ(Refusals("PH_Microphone_Permission_Denied"), 2);
        EXPECT_EQ(Refusals("PH_Camera_Permission_Denied"), -1);  // one count per permission
    }
}

TEST_F(PermissionsTest, ACancelledRequestNeverAnswersAndCountsNothing)
{
    device.answerToRequests = PermissionState::Denied;
    // Cancelled before the first step, the request ends without calling back, so the optional
    // stays empty.
    EXPECT_FALSE(Ask(Permissions::FineLocation, true));
    EXPECT_EQ(Refusals("PH_FineLocation_Permission_Denied"), -1);
    EXPECT_EQ(Permissions::GetNativePermission(Permissions::ExternalStorageWrite),
              QStringLiteral("android.permission.WRITE_EXTERNAL_STORAGE"));
    EXPECT_EQ(Permissions::GetNativePermission(42), QString());
}
