/*
 * Loads ARController in small QML scenes and checks switching, found targets, data sets, focus,
 * start errors and pausing, with a picture file or a fake camera as the source of frames. The
 * source is set through static calls and must be in place before the scene loads, because the
 * controller picks it up as it starts. Both fixtures clear it again in TearDown, so it does not
 * carry over to the next test. Target states are fed to a handler by hand, so no test depends on a
 * picture being recognised.
 */
#include "scan/ar/ARController.h"

#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QDir>

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::scan;
using vision::TrackableStatus;

namespace {

// SAMPLE_SHELF has to come from the build as a quoted string, since QStringLiteral takes only a
// literal.
const QString kShelf = QStringLiteral(SAMPLE_SHELF);

// The facade in a scene of its own, over a printed page standing in for the camera, started and ready.
class ARControllerTest : public testing::Test {
protected:
    // The path comes first, then the scene, then a wait of up to 5 s, since the controller is not
    // ready as soon as it is loaded. A failed ASSERT here keeps the test body from running, so the
    // tests can use _ar without checking it.
    void SetUp() override
    {
        ARController::SetFrameSourcePath(kShelf + QStringLiteral("/print/zahlenwege-5-seite-8.jpg"));
        ASSERT_NE(_scene.Load(QStringLiteral("import QtQuick\nimport Folivo.Scan\nItem { ARController {} }")), nullptr);
        ASSERT_TRUE(
            test::StepUntil([] { return ARController::Instance() && ARController::Instance()->IsInitialized(); }, 5));
        _ar = ARController::Instance();
    }
    void TearDown() override { ARController::SetFrameSourcePath({}); }

    // Gives null when the book has no target file on the shelf, so callers check the result before
    // they use it.
    vision::DataSet* Load(const QString& book)
    {
        return _ar->LoadDataSet(kShelf +
                                QStringLiteral("/books/%1/data/requiredData/imageTargets/imageTargets.xml").arg(book));
    }

    // Owns the controller that _ar points to; _ar is good only as long as this scene lives.
    test::QuickScene _scene;
    ARController* _ar = nullptr;
};

TEST_F(ARControllerTest, SwitchesTrackingOnlyWhenItChangesAndTheCameraOnEveryRequest)
{
    EXPECT_TRUE(ARController::TrackingEnabled());
    EXPECT_TRUE(_ar->Tracker()->IsTrackerActive());  // the tracker runs from the start
    ARController::SetTrackingEnabled(false);
    ARController::SetTrackingEnabled(false);
    EXPECT_FALSE(ARController::TrackingEnabled());
    EXPECT_FALSE(_ar->Tracker()->IsTrackerActive());
    ARController::SetTrackingEnabled(true);
    EXPECT_TRUE(_ar->Tracker()->IsTrackerActive());

    int raised = 0;
    QObject owner;
    _ar->CameraEnabledEvent()->AddListener(&owner, [&raised] { ++raised; });
    ARController::SetCameraEnabled(true);
    ARController::SetCameraEnabled(true);
    // The second request changes nothing and still raises the event: listeners hear requests, not
    // changes, and must cope with hearing the same state twice.
    EXPECT_EQ(raised, 2);
    EXPECT_TRUE(ARController::CameraEnabled());
    // Leaving the screen releases the camera.
    ARController::DisableRecognition(false);
    EXPECT_FALSE(ARController::CameraEnabled());
    EXPECT_FALSE(_ar->Tracker()->IsRecognitionEnabled());
    ARController::EnableRecognition();
    EXPECT_TRUE(_ar->Tracker()->IsRecognitionEnabled());
}

TEST_F(ARControllerTest, ForwardsAFoundTargetOnlyWhileTrackingIsOn)
{
    vision::DataSet* set = Load(QStringLiteral("zahlenwege-5"));
    ASSERT_NE(set, nullptr);
    _ar->SetUpTrackableBehaviours(set);
    ASSERT_EQ(_ar->Handlers().size(), set->Trackables().size());
    QStringList found;
    QObject owner;
    _ar->ArTargetFoundEvent()->AddListener(&owner, [&found](TrackableEventHandler* h) { found << h->TargetID(); });
    // Any handler would do, as the state changes below are passed to it directly.
    TrackableEventHandler* handler = _ar->Handlers().front().get();
    int lost = 0;
    handler->ArTrackableLostEvent()->AddListener(&owner, [&lost](TrackableEventHandler*) { ++lost; });

    ARController::SetTrackingEnabled(false);
    handler->OnTrackableStateChanged(TrackableStatus::NoPose, TrackableStatus::Detected);
    EXPECT_TRUE(handler->IsFound());  // the handler hears it; the facade drops it
    EXPECT_TRUE(found.isEmpty());
    ARController::SetTrackingEnabled(true);
    // The handler still counts as found from the call before, yet this change is reported again.
    // The one entry in the list therefore comes from here, after tracking went on.
    handler->OnTrackableStateChanged(TrackableStatus::NoPose, TrackableStatus::Tracked);
    EXPECT_EQ(found, QStringList{handler->TargetID()});
    // Limited after tracked counts as lost.
    handler->OnTrackableStateChanged(TrackableStatus::Tracked, TrackableStatus::Limited);
    EXPECT_FALSE(handler->IsFound());
    EXPECT_EQ(lost, 1);
}

TEST_F(ARControllerTest, ASecondSetUpPlacesAllTargetsAgainButAttachesOnlyTheNewSet)
{
    vision::DataSet* first = Load(QStringLiteral("zahlenwege-5"));
    ASSERT_NE(first, nullptr);
    _ar->SetUpTrackableBehaviours(first);
    const std::size_t firstCount = _ar->Handlers().size();
    const float afterFirst = _ar->LastTrackableX();
    vision::DataSet* second = Load(QStringLiteral("lesefreunde-3"));
    ASSERT_NE(second, nullptr);
    _ar->SetUpTrackableBehaviours(second);
    EXPECT_EQ(_ar->Handlers().size(), firstCount + second->Trackables().size());
    // The second set-up moves every target on from the last position, the old ones too, 1.5 apart.
    // With 10 targets in the first set and 20 in the second, x grows by 1.5 × 30 = 45, not by 30.
    EXPECT_FLOAT_EQ(_ar->LastTrackableX(), afterFirst + 1.5f * float(firstCount + second->Trackables().size()));
    // Set up again: no second handler for a target.
    _ar->SetUpTrackableBehaviours(second);
    EXPECT_EQ(_ar->Handlers().size(), firstCount + second->Trackables().size());

    _ar->UnloadAllDataSets();
    // Unloading takes the handlers along with the sets, so a handler pointer kept from before must
    // not be used after it.
    EXPECT_TRUE(_ar->Handlers().empty());
    EXPECT_TRUE(_ar->Tracker()->DataSets().empty());
    // A set that is not there is none.
    EXPECT_EQ(Load(QStringLiteral("no-such-book")), nullptr);
}

// A camera whose presence, start and focus modes the test decides; it never delivers a frame.
class FakeCamera : public vision::FrameSource {
public:
    // Requests are written to a list the test passes in, because the camera itself is handed over
    // to the controller and the test keeps no pointer to it.
    FakeCamera(bool available, bool continuous, std::vector<vision::FocusMode>* requests, bool starts = true)
        : _available(available), _starts(starts), _continuous(continuous), _requests(requests)
    {
    }
    bool IsAvailable() const override { return _available; }
    // Sets the flag and returns it in one go: a camera that is missing or told not to start
    // reports failure and stays inactive.
    bool Start() override { return _active = _available && _starts; }
    void Stop() override { _active = false; }
    bool IsActive() const override { return _active; }
    bool SetFocusMode(vision::FocusMode mode) override
    {
        // Noted before the answer is known, so a refused mode shows up in the list as well. A
        // single trigger is accepted by each fake; other modes need continuous focus.
        _requests->push_back(mode);
        return mode == vision::FocusMode::TriggerAuto || _continuous;
    }

private:
    bool _available;
    bool _starts;
    bool _continuous;
    bool _active = false;
    std::vector<vision::FocusMode>* _requests;
};

class ARSceneTest : public testing::Test {
protected:
    // The maker holds a pointer to this fixture, so it must not stay set once the fixture is gone.
    void TearDown() override { ARController::SetFrameSourceMaker({}); }

    // Called by the tests and not from SetUp, since each picks its own camera and the maker has to
    // know it before the scene loads.
    void Start(bool available, bool continuous)
    {
        ARController::SetFrameSourceMaker(
            [this, available, continuous] { return std::make_unique<FakeCamera>(available, continuous, &_requests); });
        ASSERT_NE(_scene.Load(QStringLiteral("import QtQuick\nimport Folivo.Scan\nItem {\n"
                                             "  ARController { id: ar }\n"
                                             "  ARCameraFocusSetter { _arController: ar }\n"
                                             "  ARInitializationErrorHandler {}\n}")),
                  nullptr);
        // The condition is never met, which makes this a plain wait of 0.1 s in frames for the
        // start-up to run.
        test::StepUntil([] { return false; }, 0.1);
        _ar = _scene.Root()->findChild<ARController*>();
        ASSERT_NE(_ar, nullptr);
    }
    // Counts only the single focus requests; requests for continuous focus are in the same list.
    int Triggers() const { return int(std::count(_requests.begin(), _requests.end(), vision::FocusMode::TriggerAuto)); }

    test::QuickScene _scene;
    ARController* _ar = nullptr;
    std::vector<vision::FocusMode> _requests;
};

TEST_F(ARSceneTest, WithoutContinuousFocusATapFocusesOnceShortlyAfterAndAtMostEveryTwoSeconds)
{
    Start(true, false);
    test::Clock().Advance(2.1);  // a tap counts only 2 s after the last request, and the clock may start at 0
    ARController::SetCameraEnabled(true);
    test::Clock().Advance(0.6);
    ASSERT_FALSE(_requests.empty());
    EXPECT_EQ(_requests.back(), vision::FocusMode::ContinuousAuto);  // asked for, and refused
    EXPECT_EQ(Triggers(), 0);

    _ar->PictureTapped();
    // The tap by itself asks for nothing yet; the request follows within the next 0.6 s.
    EXPECT_EQ(Triggers(), 0);
    test::Clock().Advance(0.6);
    EXPECT_EQ(Triggers(), 1);
    _ar->PictureTapped();  // too soon after the last
    test::Clock().Advance(0.6);
    EXPECT_EQ(Triggers(), 1);
    // The trigger came within 0.6 s of the first tap, so by now at least 0.6 + 1.5 = 2.1 s have
    // passed since it and the next tap counts.
    test::Clock().Advance(1.5);
    _ar->PictureTapped();
    test::Clock().Advance(0.6);
    EXPECT_EQ(Triggers(), 2);
}

TEST_F(ARSceneTest, WithContinuousFocusATapChangesNothing)
{
    Start(true, true);
    ARController::SetCameraEnabled(true);
    test::Clock().Advance(0.6);
    EXPECT_TRUE(_scene.Root()->findChild<ARCameraFocusSetter*>()->CanUseContinuousFocus());
    _ar->PictureTapped();
    test::Clock().Advance(0.6);
    EXPECT_EQ(Triggers(), 0);
}

TEST_F(ARSceneTest, TheErrorHandlerRepublishesAFailedStartAndNothingElse)
{
    struct Case {
        bool available;
        bool starts;
        QVariantList codes;
    };
    // The three rows are a camera that works and gives no code, one that is absent, and one that
    // is present but does not start. The last two must give different codes, each published
    // exactly once.
    for (const Case& c : {Case{true, true, {}}, Case{false, false, {QVariant(vision::InitCode::NoCamera)}},
                          Case{true, false, {QVariant(vision::InitCode::CameraFailed)}}}) {
        SCOPED_TRACE(testing::Message() << c.available << c.starts);
        // The row is copied into the maker because the maker stays set after this turn of the
        // loop.
        ARController::SetFrameSourceMaker(
            [this, c] { return std::make_unique<FakeCamera>(c.available, true, &_requests, c.starts); });
        // Its listeners are the scene's own.
        test::QuickScene scene;
        QQuickItem* root =
            scene.Load(QStringLiteral("import QtQuick\nimport Folivo.Scan\nItem {\n"
                                      "  property var codes: []\n"
                                      "  ARController {}\n"
                                      "  ARInitializationErrorHandler { id: handler }\n"
                                      "  Connections {\n"
                                      "    target: handler._onInitializationError\n"
                                      "    function onRaised(code) { codes.push(code) }\n"
                                      "  }\n}"));
        ASSERT_NE(root, nullptr);
        test::StepUntil([] { return false; }, 0.1);
        EXPECT_EQ(root->property("codes").toList(), c.codes);
        // A camera that will not start is not left running.
        EXPECT_FALSE(!c.starts && ARController::CameraEnabled());
    }
}

TEST_F(ARSceneTest, AHiddenAppGivesUpTheCameraAndTakesBackOnlyTheOneThatRan)
{
    Start(true, true);
    ASSERT_TRUE(_ar->IsInitialized());
    ARController::SetCameraEnabled(true);
    // The runtime is shared by the whole program, so each Pause here is paired with a Resume
    // before the test ends.
    SceneRuntime::Instance().Pause();
    EXPECT_FALSE(ARController::CameraEnabled());
    SceneRuntime::Instance().Resume();
    EXPECT_TRUE(ARController::CameraEnabled());

    // A sub-menu had switched it off: it stays off, and the frozen picture stays behind the sub-menu.
    ARController::SetCameraEnabled(false);
    SceneRuntime::Instance().Pause();
    SceneRuntime::Instance().Resume();
    // Gives a late restart time to happen, so that the camera being off afterwards means
    // something.
    test::StepUntil([] { return false; }, 0.1);
    EXPECT_FALSE(ARController::CameraEnabled());
    // Display and recognition are separate switches: the last picture stays on while nothing is
    // looked for in it.
    EXPECT_TRUE(_ar->Tracker()->IsDisplayEnabled());
    EXPECT_FALSE(_ar->Tracker()->IsRecognitionEnabled());
}

}  // namespace
