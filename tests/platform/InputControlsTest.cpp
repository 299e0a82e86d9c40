/*
 * Checks how label markup is turned into styled text, and how a slider shares drags with the list
 * around it. The RichText part calls static functions on pairs of input and expected output, with
 * no scene. The slider part sends clicks, drags and keys at fixed window coordinates, so the
 * numbers depend on the sizes in its QML, and each step starts from the value and scroll position
 * that the previous one left.
 */
#include "platform/widgets/RichText.h"
#include "platform/widgets/ScrollView.h"
#include "platform/widgets/SliderControl.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace folivo;

TEST(RichText, KnownTagsBecomeStyledTextAndEverythingElseIsEscaped)
{
    struct Case {
        const char* markup;
        const char* styled;
    };
    // Colours with alpha change their order: the markup has it last, Qt's notation first, so
    // #ff000080 becomes #80ff0000. For crossed tags, </b> first closes the inner <u>, then closes
    // <b> and opens <u> again, so that the output nests properly.
    const Case cases[] = {
        {"plain", "plain"},
        {"<b>bold</b> and <u>under</u>", "<b>bold</b> and <u>under</u>"},
        {"<color=#ff0000>red</color>", "<font color=\"#ff0000\">red</font>"},
        {"<color=#ff000080>half</color>", "<font color=\"#80ff0000\">half</font>"},
        {"<color=blue>x</color>", "<font color=\"#0000ff\">x</font>"},
        {"<link=https://a.example/?q=1&b=2>site</link>", "<a href=\"https://a.example/?q=1&amp;b=2\">site</a>"},
        // What is not ours shows as text: no picture, no markup of the label's own.
        {"<img src=\"x.png\">", "&lt;img src=&quot;x.png&quot;&gt;"},
        {"<i>no</i> <font color=red>x</font>", "&lt;i&gt;no&lt;/i&gt; &lt;font color=red&gt;x&lt;/font&gt;"},
        {"<color=javascript:alert(1)>x</color>", "&lt;color=javascript:alert(1)&gt;x&lt;/color&gt;"},
        {"<link=\"><img src=x>\">t</link>", "<a href=\"&quot;\">&lt;img src=x&gt;&quot;&gt;t</a>"},
        // Found by fuzzing: a line break in a value became a break tag inside the address.
        {"<link=x\ny>t</link>", "&lt;link=x<br>y&gt;t&lt;/link&gt;"},
        {"<color=\r\nred>t</color>", "&lt;color=<br>red&gt;t&lt;/color&gt;"},
        // Unbalanced tags: an open one is closed at the end, a stray closing one is text, crossed ones nest.
        {"<b>open", "<b>open</b>"},
        {"stray</b>", "stray&lt;/b&gt;"},
        {"<b>a<u>b</b>c</u>", "<b>a<u>b</u></b><u>c</u>"},
        {"a & b < c\nd", "a &amp; b &lt; c<br>d"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RichText::toStyled(QString::fromUtf8(c.markup)).toStdString(), c.styled) << c.markup;
    }
    EXPECT_EQ(RichText::toPlain(QStringLiteral("<b>Mathe</b> <link=x>5</link>")), QStringLiteral("Mathe 5"));
    // The link is found by its target, and tags inside its text are dropped. An unknown target
    // gives an empty string, as the next check shows.
    EXPECT_EQ(RichText::linkText(QStringLiteral("see <link=help>the <b>help</b></link>"), QStringLiteral("help")),
              QStringLiteral("the help"));
    EXPECT_TRUE(RichText::linkText(QStringLiteral("none"), QStringLiteral("help")).isEmpty());
}

TEST(InputControls, SliderFollowsSidewaysDragsJumpsOnTapAndHandsVerticalDragsToTheList)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
ScrollView {
    objectName: "list"
    width: 412; height: 400
    Column {
        width: 412
        Slider { objectName: "slider"; width: 224; x: 100; height: 48; stepSize: 0.1 }
        Rectangle { width: 412; height: 1000 }
    }
}
)")));
    auto* slider = scene.Find<SliderControl>(QStringLiteral("slider"));
    auto* list = scene.Find<ScrollView>(QStringLiteral("list"));
    ASSERT_TRUE(slider && list);
    scene.Frame();
    // Track from x 112 to 312 (inset 12).
    scene.Click(QPoint(212, 24));
    // (212 - 112) / 200 = 0.5. The drag below ends at x 400, past the end of the track at 312, and
    // is held at 1.0.
    EXPECT_NEAR(slider->Value(), 0.5, 1e-9);
    scene.Drag(QPoint(212, 24), QPoint(400, 28), 8);
    EXPECT_NEAR(slider->Value(), 1.0, 1e-9);
    EXPECT_DOUBLE_EQ(list->ContentY(), 0);

    // The end is y 124, so the pointer goes 100 down and 2 sideways. Had the slider taken the
    // drag, x 150 would have given about 0.19. The list is already at its top, so pulling down
    // makes ContentY negative.
    scene.Drag(QPoint(150, 24), QPoint(152, -76 + 200), 8);  // down: pulls the list, the value stays
    EXPECT_NEAR(slider->Value(), 1.0, 1e-9);
    EXPECT_LT(list->ContentY(), 0);
    list->SetContentY(0);

    slider->forceActiveFocus(Qt::TabFocusReason);
    scene.Key(Qt::Key_Left);
    EXPECT_NEAR(slider->Value(), 0.9, 1e-9);
    scene.Key(Qt::Key_Home);
    EXPECT_DOUBLE_EQ(slider->Value(), 0);
    // NaN fails all ordered comparisons and could slip through a plain range check, so it gets a
    // case of its own.
    slider->SetValue(std::nan(""));
    EXPECT_DOUBLE_EQ(slider->Value(), 0);
}
