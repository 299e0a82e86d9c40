#include "scan/HowToScan.h"

#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::scan;

// The hint's animation fills its area by the screen's shape: upright by the area's width, sideways by its
// height, refitted in the frame after the screen turns; and each showing starts it from its beginning.
TEST(HowToScan, TheAnimationFitsTheScreenAsItTurnsAndRestartsOnEveryShowing)
{
    test::QuickScene scene(QSize(400, 800));
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Frame
import Folivo.Platform
import Folivo.Scan
Item {
    anchors.fill: parent
    Item {
        id: giver
        width: 300; height: 150
        HowToScanAnimationController {
            objectName: "howTo"
            _animationSizeGiverRT: giver
            _animationSizeScaleContainerRT: container
            _playableDirector: sequence
            _panel: panel
        }
        PanelFadeAlpha { id: panel }
        OpacityGroup {}
        Item { id: container; objectName: "container"; width: 240; height: 200 }
        // The animation's player, as far as the hint uses it.
        QtObject {
            id: sequence
            objectName: "sequence"
            property int restarts: 0
            function restart() { restarts++ }
        }
    }
}
)")));
    test::ProcessEvents();
    auto* howTo = test::QuickScene::FindObject(scene.Root(), "howTo");
    auto* controller = qobject_cast<HowToScanAnimationController*>(howTo);
    auto* container = scene.Find<QQuickItem>(QStringLiteral("container"));
    QObject* sequence = test::QuickScene::FindObject(scene.Root(), "sequence");
    ASSERT_TRUE(controller && container && sequence);
    EXPECT_DOUBLE_EQ(container->scale(), 300.0 / 240.0);

    controller->Show();
    EXPECT_EQ(sequence->property("restarts").toInt(), 1);
    // Turned while it shows: the next frames refit it.
    scene.Window()->resize(800, 400);
    test::StepUntil([] { return false; }, 0.1);
    EXPECT_DOUBLE_EQ(container->scale(), 150.0 / 200.0);
    scene.Window()->resize(400, 800);
    test::StepUntil([] { return false; }, 0.1);
    EXPECT_DOUBLE_EQ(container->scale(), 300.0 / 240.0);

    controller->Hide(false);
    test::StepUntil([] { return false; }, 0.5);
    controller->Show();
    EXPECT_EQ(sequence->property("restarts").toInt(), 2);  // from its beginning again
}
