/*
 * Drives a scroll view's helper components in small QML scenes and checks offsets, item positions
 * and visibility. The fixture loads a list of twenty rows with a header, a focus setter, a
 * position resetter and a culling handler; the sticky header test loads its own scene. Focus
 * requests and header rebuilds are read back only after frames have run, while the effects of
 * SetContentY are checked straight after the call. The position reset is a tween and needs the
 * test clock advanced.
 */
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/scroll/FixedScrollviewHeader.h"
#include "ui/scroll/ScrollFocus.h"

#include <gtest/gtest.h>

using namespace folivo;

namespace {

struct Focus : ::testing::Test {
    void SetUp() override
    {
        // Rows 0 to 15 start at index * 100. Row 15 is 700 high, more than the 500 of the view, so
        // the content is 2600 high and an offset of 1500 stays within the scroll range.
        ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    ScrollView {
        id: list
        objectName: "list"
        width: 400; height: 500
        Column {
            width: 400
            Repeater {
                model: 20
                Rectangle {
                    objectName: "row" + index; width: 400; height: index === 15 ? 700 : 100
                    ScrollRectContentObject {}
                }
            }
        }
        ScrollRectContentActiveStateHandler { objectName: "culler" }
    }
    Rectangle { id: header; objectName: "header"; y: 0; width: 400; height: 40 }
    ScrollRectWithHeaderAndFooter { _scrollRect: list; _headerRT: header }
    ScrollRectFocusSetter { objectName: "focus"; _scrollRect: list; _visibleArea: list; _bottomPadding: 16 }
    ScrollViewPositionResetter { objectName: "resetter"; _scrollRect: list }
}
)")));
        scene.Layout();
        test::ProcessEvents();
        list = scene.Find<ScrollView>(QStringLiteral("list"));
        focus =
            qobject_cast<ScrollRectFocusSetter*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("focus")));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests use both
        // pointers without checking them.
        ASSERT_TRUE(list && focus);
    }
    QQuickItem* Row(int i) { return scene.Find(QStringLiteral("row%1").arg(i)); }
    void EndOfFrame() { scene.Frame(); }

    test::QuickScene scene;
    ScrollView* list = nullptr;
    ScrollRectFocusSetter* focus = nullptr;
};

}  // namespace

TEST_F(Focus, ElementsAreBroughtIntoViewAtTheNearestBorder)
{
    focus->SetFocusToElementVertically(Row(7), false);  // rows 7 lies at 700..800, below the view
    EndOfFrame();
    // The row's lower edge comes to rest 16 above the view's lower edge, which is the setter's
    // _bottomPadding: 316. Row 2 ends at 300 and so lies above the view for the next request.
    EXPECT_DOUBLE_EQ(list->ContentY(), 800 - 500 + 16);
    focus->SetFocusToElementVertically(Row(2), false);  // above: to the top border
    EndOfFrame();
    EXPECT_DOUBLE_EQ(list->ContentY(), 200);
    focus->SetFocusToElementVertically(Row(15), false);  // taller than the view: its top at the top
    EndOfFrame();
    EXPECT_DOUBLE_EQ(list->ContentY(), 1500);
    focus->SetFocusToElementVertically(Row(15), false);  // fully visible... or as visible as it gets: stays
    EndOfFrame();
    EXPECT_DOUBLE_EQ(list->ContentY(), 1500);
}

TEST_F(Focus, APinnedElementStaysWhereItWasWhenTheLayoutAboveItShrinks)
{
    list->SetContentY(300);
    focus->SetFocusToElementVertically(Row(5), true);  // its top at 200 in the view
    Row(1)->setHeight(50);                             // the layout moves it up by 50
    scene.Layout();
    EndOfFrame();
    // Row 5 now starts at 450, so a top still 200 down the view means the offset followed from 300
    // to 250.
    EXPECT_NEAR(Row(5)->mapToItem(list, QPointF(0, 0)).y(), 200, 0.01);
}

TEST_F(Focus, HeaderStaysWhenPulledAndRowsOutsideTheViewAreOff)
{
    QQuickItem* header = scene.Find(QStringLiteral("header"));
    // The header moves by the negative offset but not below its own place: an offset of -60 would
    // give 60 and yields 0.
    list->SetContentY(100);
    EXPECT_DOUBLE_EQ(header->y(), -100);
    list->SetContentY(-60);  // pulled down past the top
    EXPECT_DOUBLE_EQ(header->y(), 0);
    list->SetContentY(0);
    EXPECT_EQ(Row(0)->opacity(), 1);
    // Row 10 spans 1000..1100, outside the view at offset 0 and inside 950..1450 later. Opacity
    // keeps its place in the Column, which leaves out items whose visible is false.
    EXPECT_EQ(Row(10)->opacity(), 0);
    EXPECT_FALSE(Row(10)->isEnabled());
    list->SetContentY(950);
    EXPECT_EQ(Row(10)->opacity(), 1);
    EXPECT_EQ(Row(0)->opacity(), 0);

    auto* resetter = qobject_cast<ScrollViewPositionResetter*>(
        test::QuickScene::FindObject(scene.Root(), QStringLiteral("resetter")));
    resetter->ResetScrollRectPosition();
    test::Clock().Advance(0.3);
    EXPECT_NEAR(list->ContentY(), 0, 1e-6);
    resetter->ResetScrollRectPosition();  // already at the top: no tween
    EXPECT_FALSE(resetter->IsTweening());
}

TEST(StickyHeaders, CopiesStayAtTheTopAndARebuildReplacesAPendingOne)
{
    test::QuickScene scene;
    // The first header lies at 0..40, the second at 640..680. With 1280 of content in a 500 view
    // the offset can reach 780, enough to push both past the top.
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Ui
Item {
    MUScrollRect {
        id: list
        objectName: "list"
        width: 400; height: 500
        Column {
            width: 400
            Text { id: h1; objectName: "h1"; width: 400; height: 40; text: "Chapter 1" }
            Rectangle { width: 400; height: 600 }
            Text { id: h2; objectName: "h2"; width: 400; height: 40; text: "Chapter 2" }
            Rectangle { width: 400; height: 600 }
        }
        MUFixedScrollviewHeader {
            objectName: "sticky"
            _viewport: list
            _headerObjects: [h1, h2]
            _headerTemplate: Component { Text { } }
        }
    }
}
)")));
    scene.Layout();
    test::ProcessEvents();
    auto* sticky =
        qobject_cast<MUFixedScrollviewHeader*>(test::QuickScene::FindObject(scene.Root(), QStringLiteral("sticky")));
    auto* list = scene.Find<ScrollView>(QStringLiteral("list"));
    ASSERT_TRUE(sticky && list);
    sticky->Rebuild();
    sticky->Rebuild();
    scene.Frame();
    scene.Frame();
    // One copy per header: had both rebuilds added theirs, there would be four.
    ASSERT_EQ(sticky->FixedObjects().size(), 2);
    QQuickItem* c1 = sticky->FixedObjects().at(0);
    QQuickItem* c2 = sticky->FixedObjects().at(1);
    EXPECT_EQ(c1->property("text").toString(), QStringLiteral("Chapter 1"));
    EXPECT_EQ(c1->objectName(), QStringLiteral("ScrollingHeader_h1"));
    EXPECT_FALSE(c2->isVisible());  // its header is still below the view
    list->SetContentY(300);
    EXPECT_DOUBLE_EQ(c1->y(), 0);
    EXPECT_TRUE(c1->isVisible());
    // 640 - 300 = 340: a copy lies over its own header until that header passes the top, and from
    // then on stays at 0, as at offset 700 below.
    EXPECT_DOUBLE_EQ(c2->y(), 340);
    EXPECT_TRUE(c2->isVisible());
    list->SetContentY(700);
    EXPECT_DOUBLE_EQ(c2->y(), 0);

    // A missing header keeps its place: the copy of the header after it still follows that header.
    auto* h2 = scene.Find<QQuickItem>(QStringLiteral("h2"));
    sticky->SetHeaderObjects({nullptr, h2});
    scene.Frame();
    scene.Frame();
    ASSERT_EQ(sticky->FixedObjects().size(), 2);
    EXPECT_EQ(sticky->FixedObjects().at(0), nullptr);
    QQuickItem* moved = sticky->FixedObjects().at(1);
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->objectName(), QStringLiteral("ScrollingHeader_h2"));
    list->SetContentY(300);
    EXPECT_DOUBLE_EQ(moved->y(), 340);
}
