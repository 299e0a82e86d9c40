/*
 * Checks the scan submenus through real QML scenes: where the media list gets its orientation, how
 * the found-books list recycles its buttons and dividers, and how the media list follows the state
 * of its chapter. Each test loads a small scene, sends the posted events, finds the controller by
 * object name and then drives it directly. The books test swaps the app-wide list of view models
 * for its own and puts the old one back at its end, while the others keep their data in locals.
 */
#include "scan/submenus/SubMenus.h"

#include "library/model/AppState.h"

#include "support/QuickScene.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace folivo;
using namespace folivo::scan;

// The media list takes the screen's orientation from the canvas scaler, not from the shape of its own item.
TEST(ScanSubMenus, TheMediaListTellsUprightFromSidewaysByTheCanvasScaler)
{
    // The window starts upright at 400 by 800 while both inner items are 600 by 100. An answer
    // taken from an item's own shape would be sideways, so the first check already tells the two
    // sources apart.
    test::QuickScene scene(QSize(400, 800));
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Platform
import Folivo.Scan
import Folivo.Ui
Item {
    anchors.fill: parent
    UiCanvas { CanvasUIScaler { id: scaler } }
    Item {
        width: 600; height: 100
        SubmenuMediaListController { objectName: "menu"; _canvasUIScaler: scaler }
    }
    Item {
        width: 600; height: 100
        SubmenuMediaListController { objectName: "alone" }
    }
}
)")));
    test::ProcessEvents();
    auto* menu = qobject_cast<SubmenuMediaListController*>(test::QuickScene::FindObject(scene.Root(), "menu"));
    auto* alone = qobject_cast<SubmenuMediaListController*>(test::QuickScene::FindObject(scene.Root(), "alone"));
    ASSERT_TRUE(menu && alone);
    EXPECT_TRUE(menu->ScreenOrientationIsPortrait());
    // Only the window changes here. The inner items keep their 600 by 100, so a changed answer can
    // come only through the canvas scaler.
    scene.Window()->resize(800, 400);
    test::ProcessEvents();
    EXPECT_FALSE(menu->ScreenOrientationIsPortrait());
    EXPECT_TRUE(alone->ScreenOrientationIsPortrait());  // without a scaler: upright
    scene.Window()->resize(400, 800);
    test::ProcessEvents();
    EXPECT_TRUE(menu->ScreenOrientationIsPortrait());
}

namespace {
library::PublicationViewModel* MakeBook(const QString& directory, const QString& title, const QString& subtitle,
                                        const QString& button, QObject* owner)
{
    auto book = std::make_shared<library::Publication>();
    book->directory = directory;
    book->title = title;
    book->subtitle = subtitle;
    book->scannedMultipleBooksButton = button;
    return new library::PublicationViewModel(book, owner);
}
}  // namespace

// The found-books list takes its buttons and dividers from its pools and keeps them for the next showing.
TEST(ScanSubMenus, TheFoundBooksListReusesItsPooledButtonsAndDividers)
{
    QObject owner;
    // A reference to the app-wide list itself, so `before` has to be a copy: the assignment below
    // replaces what the rest of the program sees.
    auto& books = library::AppState::PublicationViewModels();
    const QList<library::PublicationViewModel*> before = books;
    // The three books cover three sources for a caption: "a" is expected to show its button text,
    // "b" its subtitle and "c" its title.
    books = {MakeBook("a", "Alpha", "", "Workbook", &owner), MakeBook("b", "Beta", "Teacher", "", &owner),
             MakeBook("c", "Gamma", "", "", &owner)};
    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Scan
Item { anchors.fill: parent; FoundBooksMenu { objectName: "menu"; anchors.fill: parent } }
)")));
    test::ProcessEvents();
    auto* menu = test::QuickScene::FindObject(scene.Root(), "menu");
    auto* found = menu ? menu->property("controller").value<SubmenuFoundDifferentBooksController*>() : nullptr;
    ASSERT_TRUE(found);
    // The captions in pool order. Hidden buttons stay in the pool after a shorter showing, so they
    // have to be skipped here.
    auto shown = [&] {
        QStringList out;
        for (const auto& view : found->SimilarBookButtonViews()) {
            if (view && view->Object()->isVisible()) {
                out << view->TitleText();
            }
        }
        return out;
    };
    auto visibleDividers = [&] {
        return std::count_if(found->Dividers().begin(), found->Dividers().end(),
                             [](const QPointer<QQuickItem>& d) { return d && d->isVisible(); });
    };

    // "missing" names no book in the list and must take up neither a button nor a divider: four
    // ids give three buttons and 3 - 1 = 2 dividers.
    found->ShowFoundBooks({"a", "missing", "b", "c"});
    EXPECT_EQ(shown(), (QStringList{"Workbook", "Teacher", "Gamma"}));
    EXPECT_EQ(visibleDividers(), 2);
    // Divider i stands between button i and button i + 1.
    QQuickItem* holder = found->SimilarBookButtonViews().first()->Object()->parentItem();
    // Three buttons and two dividers share one parent, in the order button 0, divider 0, button 1,
    // divider 1, button 2. The child order is what places them, so it is checked by index.
    ASSERT_EQ(holder->childItems().size(), 5);
    EXPECT_EQ(holder->childItems().at(1), found->Dividers().at(0));
    EXPECT_EQ(holder->childItems().at(2), found->SimilarBookButtonViews().at(1)->Object());
    // A copy of the pool's pointers, so that the last showing can be compared by identity and not
    // just by caption.
    const QList<QPointer<SimilarBookButtonView>> first = found->SimilarBookButtonViews();

    // A single book needs no divider, so both dividers of the first showing must now be hidden.
    found->ShowFoundBooks({"c"});
    EXPECT_EQ(shown(), QStringList{"Gamma"});
    EXPECT_EQ(visibleDividers(), 0);
    // The ids come in another order than the books in the app-wide list, and the buttons must
    // follow the ids.
    found->ShowFoundBooks({"b", "a", "c"});
    EXPECT_EQ(shown(), (QStringList{"Teacher", "Workbook", "Gamma"}));
    EXPECT_EQ(found->SimilarBookButtonViews(), first);  // no new buttons
    // The visible count says nothing about spares, so the pool's own size is checked: still two
    // after showings of three, one and three books.
    EXPECT_EQ(found->Dividers().size(), 2);
    books = before;
}

namespace {
library::ContentPtr MakeContent(const QString& id)
{
    auto content = std::make_shared<library::Content>();
    content->type = library::ContentType::Audio;
    content->contentId = id;
    content->title = QStringLiteral("Item ") + id;
    return content;
}
}  // namespace

// The list is the book screen's chapter row with its pooled media buttons: it shows only those found on the
// page, and follows its chapter while it shows (interactable only while the chapter is downloaded).
TEST(ScanSubMenus, TheMediaListShowsTheFoundMediaOfItsChapterAndFollowsItsState)
{
    using State = library::ChapterViewModel::State;
    QObject owner;
    library::PublicationViewModel* book = MakeBook("buch", "Buch", "", "", &owner);
    auto record = std::make_shared<library::Chapter>();
    record->chaptername = QStringLiteral("Kapitel 1");
    record->contents = {MakeContent("k1"), MakeContent("k2"), MakeContent("k3")};
    // Declared before the scene and so destroyed after it: the menu in the scene is given this
    // chapter's address.
    library::ChapterViewModel chapter(record);
    chapter.SetPublicationViewModel(book);
    // The first showing meets a chapter that is not downloaded yet, so that the later change of
    // state has something to alter.
    chapter.SetCurrentState(State::Downloading);

    test::QuickScene scene;
    ASSERT_TRUE(scene.Load(QStringLiteral(R"(
import QtQuick
import Folivo.Library
import Folivo.Scan
Item { anchors.fill: parent; ContentButtonsPool {} MediaListMenu { objectName: "menu"; anchors.fill: parent } }
)")));
    test::ProcessEvents();
    auto* menu = test::QuickScene::FindObject(scene.Root(), "menu");
    auto* media = menu ? menu->property("controller").value<SubmenuMediaListController*>() : nullptr;
    ASSERT_TRUE(media && media->Portrait());
    SubmenuMediaList* list = media->Portrait();
    // Writes each button as its content id, with a plus when it is interactable: "k1+" can be
    // tapped, "k1" cannot.
    auto shown = [&] {
        QStringList out;
        for (library::ContentViewModel* vm : list->Buttons()) {
            out << vm->ContentId() + (vm->Interactable() ? QStringLiteral("+") : QString());
        }
        return out;
    };
    // The row's own buttons: the others of the chapter are under the holder too, hidden.
    auto hidden = [&] {
        int count = 0;
        for (QQuickItem* button : list->ChapterView()->ContentButtonsListHolder()->childItems()) {
            count += button->isVisible() ? 0 : 1;
        }
        return count;
    };

    media->ShowFoundItems({"k3", "k1"}, &chapter);
    EXPECT_EQ(shown(), (QStringList{"k1", "k3"}));  // in the chapter's order
    // The chapter has three contents and two were found, which leaves the button of k2 hidden.
    EXPECT_EQ(hidden(), 1);
    EXPECT_EQ(list->TitleKey(), QStringLiteral("pageScanMaterialFoundNotLoaded"));
    EXPECT_TRUE(list->InfoTextFieldIsActive());
    EXPECT_TRUE(list->ChapterView()->AlwaysShowContent());

    // Nothing is called on the menu here. The new plus marks and the new title can only come from
    // the list listening to its chapter.
    chapter.SetCurrentState(State::Downloaded);
    EXPECT_EQ(shown(), (QStringList{"k1+", "k3+"}));
    EXPECT_EQ(list->TitleKey(), QStringLiteral("pageScanMaterialsFound"));
    EXPECT_FALSE(list->InfoTextFieldIsActive());
    EXPECT_EQ(media->Landscape()->Buttons().size(), 2);  // both layouts alike

    // Deleting counts as not downloaded: the plus marks go and the earlier title returns, although
    // the same two items stay listed.
    chapter.SetCurrentState(State::Deleting);
    EXPECT_EQ(shown(), (QStringList{"k1", "k3"}));
    EXPECT_EQ(list->TitleKey(), QStringLiteral("pageScanMaterialFoundNotLoaded"));

    // Closed, it no longer follows; opened again for one item, the singular title.
    media->Close(false);
    // Had the list still followed its chapter, this would turn the title into
    // pageScanMaterialsFound. It has to keep the one from the Deleting state.
    chapter.SetCurrentState(State::Downloaded);
    EXPECT_EQ(list->TitleKey(), QStringLiteral("pageScanMaterialFoundNotLoaded"));
    media->ShowFoundItems({"k2"}, &chapter);
    EXPECT_EQ(shown(), QStringList{"k2+"});
    EXPECT_EQ(list->TitleKey(), QStringLiteral("pageScanOneMaterialFound"));
    media->Close(false);
}
