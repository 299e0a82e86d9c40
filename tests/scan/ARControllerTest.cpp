#include "scan/ar/ARController.h"

#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::scan;
using vision::TrackableStatus;

namespace {

const QString kShelf = QStringLiteral(SAMPLE_SHELF);

// The facade in a scene of its own, over a printed page standing in for the camera, started and ready.
class ARControllerTest : public testing::Test {
protected:
    void SetUp() override
    {
        ARController::SetFrameSourcePath(kShelf + QStringLiteral("/print/zahlenwege-5-seite-8.jpg"));
        ASSERT_NE(_scene.Load(QStringLiteral("import QtQuick\nimport Folivo.Scan\nItem { ARController {} }")), nullptr);
        ASSERT_TRUE(
            test::StepUntil([] { return ARController::Instance() && ARController::Instance()->IsInitialized(); }, 5));
        _ar = ARController::Instance();
    }
    void TearDown() override { ARController::SetFrameSourcePath({}); }

    vision::DataSet* Load(const QString& book)
    {
        return _ar->LoadDataSet(kShelf +
                                QStringLiteral("/books/%1/data/requiredData/imageTargets/imageTargets.xml").arg(book));
    }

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
    TrackableEventHandler* handler = _ar->Handlers().front().get();
    int lost = 0;
    handler->ArTrackableLostEvent()->AddListener(&owner, [&lost](TrackableEventHandler*) { ++lost; });

    ARController::SetTrackingEnabled(false);
    handler->OnTrackableStateChanged(TrackableStatus::NoPose, TrackableStatus::Detected);
    EXPECT_TRUE(handler->IsFound());  // the handler hears it; the facade drops it
    EXPECT_TRUE(found.isEmpty());
    ARController::SetTrackingEnabled(true);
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
    EXPECT_FLOAT_EQ(_ar->LastTrackableX(), afterFirst + 1.5f * float(firstCount + second->Trackables().size()));
    // Set up again: no second handler for a target.
    _ar->SetUpTrackableBehaviours(second);
    EXPECT_EQ(_ar->Handlers().size(), firstCount + second->Trackables().size());

    _ar->UnloadAllDataSets();
    EXPECT_TRUE(_ar->Handlers().empty());
    EXPECT_TRUE(_ar->Tracker()->DataSets().empty());
    // A set that is not there is none.
    EXPECT_EQ(Load(QStringLiteral("no-such-book")), nullptr);
}

}  // namespace
