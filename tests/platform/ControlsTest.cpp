/*
 * Puts the app's QML controls into small scenes written as strings and checks what a user meets:
 * colours, sizes, fonts, clicks, focus and accessibility data. A test that needs a scene loads its
 * own QuickScene, finds items by the objectName given in the QML, sends input through the scene
 * and then reads the item's state. The lookup names in C++ and the names in the QML strings
 * therefore have to change together. Theme is a shared instance that is read here and not
 * modified.
 */
#include "platform/widgets/Pressable.h"
#include "platform/widgets/Theme.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace folivo;

namespace {

const char* kButtons = R"(
import QtQuick
import Folivo.Platform
Column {
    spacing: 16
    ActionButton { objectName: "primary"; text: "Download" }
    ActionButton { objectName: "off"; text: "Delete"; enabled: false }
    IconButton { objectName: "icon"; icon: "more_vert"; text: "Menu" }
}
)";

}  // namespace

TEST(Controls, ThemeHoldsTheLook)
{
    const Theme& t = Theme::Instance();
    EXPECT_EQ(t.textQuiet, QColor(137, 126, 119));
    EXPECT_EQ(t.line, QColor(221, 214, 210));
    EXPECT_EQ(t.headerHeight, 56);
    EXPECT_GE(t.touchTarget, 48);
    for (int size : {t.spacingS, t.spacingM, t.spacingL, t.spacingXL, t.margin}) {
        EXPECT_EQ(size % t.grid, 0) << size;
    }
    // Text on a book's colour stays readable both ways.
    EXPECT_EQ(t.onColor(QColor(20, 40, 120)), t.onAccent);
    // The choice depends on how light the background is: the dark blue above takes onAccent, while
    // this pale yellow takes the normal text colour.
    EXPECT_EQ(t.onColor(QColor(250, 230, 120)), t.text);
    EXPECT_EQ(t.onColor(t.accent), t.onAccent);
}

TEST(Controls, BuiltInFontsAreLoaded)
{
    // The result is dropped on purpose. The call makes sure the theme exists before the font
    // database is queried.
    Theme::Instance();
    const QStringList families = QFontDatabase::families();
    EXPECT_TRUE(families.contains(QStringLiteral("Inter"))) << families.join(", ").toStdString();
    EXPECT_TRUE(families.contains(QStringLiteral("Material Icons")));
    // QFontInfo reports the font that was really matched. Asking the QFont itself would merely
    // repeat the requested name, even if a substitute was drawn.
    EXPECT_EQ(QFontInfo(QGuiApplication::font()).family(), QStringLiteral("Inter"));
}

TEST(Controls, ButtonClicksOnTapAndKeysButNotWhenDisabledOrDraggedOff)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QString::fromUtf8(kButtons)));
    auto* primary = scene.Find<Pressable>(QStringLiteral("primary"));
    auto* off = scene.Find<Pressable>(QStringLiteral("off"));
    auto* icon = scene.Find<Pressable>(QStringLiteral("icon"));
    // A wrong name or type gives null here, so the test stops before the pointers are used.
    ASSERT_TRUE(primary && off && icon);
    EXPECT_GE(primary->height(), 48);
    EXPECT_GE(icon->width(), 48);
    // The spies are connected before the first input and never cleared, so the counts below are
    // running totals: 1 after the tap, still 1 after the drag off the button, 3 after Space and
    // Return.
    QSignalSpy clicks(primary, &Pressable::clicked);
    QSignalSpy offClicks(off, &Pressable::clicked);

    scene.Click(primary);
    EXPECT_EQ(clicks.count(), 1);
    scene.Click(off);
    EXPECT_EQ(offClicks.count(), 0);
    EXPECT_EQ(off->CurrentVisualState(), Pressable::VisualState::Disabled);

    // Pressed while held; sliding off the button and letting go does not click.
    const QPoint c = test::QuickScene::CenterOf(primary);
    // The last argument keeps the mouse button down at the end of the drag. That allows a look at
    // IsPressed() while the pointer is 200 pixels below the button and not yet released; the
    // release is sent by hand afterwards.
    scene.Drag(c, c + QPoint(0, 200), 5, false);
    EXPECT_FALSE(primary->IsPressed());
    QTest::mouseRelease(scene.Window(), Qt::LeftButton, Qt::NoModifier, c + QPoint(0, 200));
    EXPECT_EQ(clicks.count(), 1);

    // Keyboard: Tab moves focus (and shows the ring), Space and Enter click; the disabled one is skipped.
    scene.Key(Qt::Key_Tab);
    ASSERT_TRUE(primary->hasActiveFocus());
    EXPECT_TRUE(primary->IsFocusVisible());
    EXPECT_EQ(primary->CurrentVisualState(), Pressable::VisualState::Highlighted);
    scene.Key(Qt::Key_Space);
    scene.Key(Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 3);
    scene.Key(Qt::Key_Tab);
    // The column holds primary, off and icon in that order, so a single Tab from primary has to
    // pass over off.
    EXPECT_TRUE(icon->hasActiveFocus());
}

TEST(Controls, EveryControlHasAnAccessibleNameAndRole)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
Column {
    spacing: 16
    ScreenHeader { objectName: "header"; width: parent.width; title: "Deutsch 5"; showMenu: true }
    ActionButton { objectName: "button"; text: "Download"; icon: "download" }
    ActionButton { text: "Alle Kapitel herunterladen"; kind: ActionButton.Secondary }
    ActionButton { text: "Cancel"; kind: ActionButton.Quiet }
    TextLabel { objectName: "label"; text: "Chapter 1"; size: TextLabel.Title }
    TextLabel { text: "12 MB"; quiet: true; size: TextLabel.Caption }
    Picture { objectName: "picture"; description: "Cover"; width: 120; height: 160; radius: 8; framed: true }
}
)")));
    // headerBack and headerMenu are not named in the scene above; they have to come from inside
    // ScreenHeader.
    for (const char* name : {"header", "button", "label", "picture", "headerBack", "headerMenu"}) {
        QQuickItem* item = scene.Find(QString::fromLatin1(name));
        ASSERT_TRUE(item) << name;
        // Accessible is an attached type, and its name is resolved through the imports of the
        // item's QML context. A property that cannot be resolved reads as an invalid value, which
        // becomes an empty string or 0 and fails the checks below.
        QQmlContext* context = qmlContext(item);
        EXPECT_FALSE(QQmlProperty(item, QStringLiteral("Accessible.name"), context).read().toString().isEmpty())
            << name;
        // Role 0 is QAccessible::NoRole, which means that no role was set.
        EXPECT_NE(QQmlProperty(item, QStringLiteral("Accessible.role"), context).read().toInt(), 0) << name;
    }
    scene.SaveShot(QStringLiteral("controls"));
}

TEST(Controls, HeaderRaisesBackAndMenu)
{
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
Item {
    property int backs: 0
    property int menus: 0
    ScreenHeader {
        objectName: "header"; width: parent.width; title: "A rather long German title for a schoolbook"
        showMenu: true; tint: "#1b5e20"
        onBackClicked: parent.backs++
        onMenuClicked: parent.menus++
    }
}
)")));
    QQuickItem* header = scene.Find(QStringLiteral("header"));
    // The title is deliberately long: it must not make the header taller than the 56 that the
    // theme test expects for headerHeight.
    EXPECT_EQ(header->height(), 56);
    scene.Click(scene.Find(QStringLiteral("headerBack")));
    scene.Click(scene.Find(QStringLiteral("headerMenu")));
    // The handlers count on the root item, where C++ can read the totals by property name.
    // Comparing with exactly 1 catches a signal raised twice as well as one that is lost.
    EXPECT_EQ(scene.Root()->property("backs").toInt(), 1);
    EXPECT_EQ(scene.Root()->property("menus").toInt(), 1);
    scene.SaveShot(QStringLiteral("header"));
}
