#include "BookScreensSupport.h"
#include "EngineTestSupport.h"
#include "frame/navigation/NavigationHelper.h"
#include "library/screens/BackButtonController.h"
#include "library/screens/BookDownloadMenuScreenView.h"
#include "library/screens/LibraryTexts.h"
#include "library/screens/book/BookDownloadMenuScreenController.h"
#include "library/screens/book/BookSourcesController.h"
#include "library/screens/book/BookUpdateScreenController.h"
#include "library/screens/book/BookUpdateScreenView.h"
#include "library/screens/book/ChapterButtonView.h"
#include "library/screens/cards/PublicationCardView.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/widgets/Pressable.h"
#include "ui/dialogs/ContextMenus.h"
#include "ui/dialogs/FeedbackPopUps.h"
#include "ui/widgets/ColoredButtons.h"

#include <QDir>
#include <QJSEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;
using State = ChapterViewModel::State;
using Local = PublicationViewModel::LocalContentState;

namespace folivo::test {

// The cards of a grid, as the library and all-books screens give them.
class Shelf : public QObject {
    Q_OBJECT
public:
    explicit Shelf(QList<library::PublicationViewModel*> books) : _books(std::move(books))
    {
        // The books belong to the app, not to the scripts that read them.
        for (auto* book : _books) {
            QJSEngine::setObjectOwnership(book, QJSEngine::CppOwnership);
        }
    }
    Q_INVOKABLE QObject* CardAt(int index) const
    {
        return index >= 0 && index < _books.size() ? static_cast<QObject*>(_books.at(index)) : nullptr;
    }

private:
    QList<library::PublicationViewModel*> _books;
};

}  // namespace folivo::test

namespace {

// The book screens under a navigation stack whose root is a plain start screen, in a window of phone size.
const QByteArray kScreens = R"(
import Folivo.Ui
Item {
    id: scene
    IocController { _instances: [navigation, overlays.popUps, overlays.toasts, overlays.menus] }
    NavigationController {
        id: navigation
        objectName: "navigation"
        _startScreen: startScreen
        _autoRegisterNavigationScreens: true
    }
    Item {
        anchors.fill: parent
        Item {
            objectName: "start"
            anchors.fill: parent
            NavigationScreen { id: startScreen; _closePanelOnNavigateFrom: true }
            PanelSlideToSide {}
            DevelopmentSreenView { _navigationController: navigation; _viewModel: ViewModelBase {} }
            Rectangle { anchors.fill: parent; color: "white" }
        }
        BookDetailScreen {
            id: detail
            objectName: "detail"
            anchors.fill: parent
            navigation: navigation
            updateScreen: update.controller
            sourcesController: sources.controller
        }
        BookUpdateScreen { id: update; objectName: "update"; anchors.fill: parent; navigation: navigation }
        BookSourcesScreen { id: sources; objectName: "sources"; anchors.fill: parent; navigation: navigation }
    }
    BackButtonController {
        objectName: "back"
        _nc: navigation
        _feedbackPopUps: overlays.popUps
        _contextMenus: overlays.menus
        _bookDownloadMenuNaviScreen: detail.screen
        _bookUpdateNaviScreen: update.screen
        _bookUpdateScreenController: update.controller
    }
    Overlays { id: overlays }
    ContentButtonsPool {}
}
)";

class BookDetail : public test::EngineTest {
protected:
    void SetUp() override
    {
        test::EngineTest::SetUp();
        test::UseAppLanguage(device, QStringLiteral("en"));
    }
    void TearDown() override
    {
        window.reset();
        scene.reset();
        test::DropAppLanguage();
        test::EngineTest::TearDown();
    }
    void MakeScene(QSize size = {412, 915})
    {
        window = std::make_unique<QQuickWindow>();
        window->resize(size);
        scene = std::make_unique<test::LibraryScene>(kScreens, QSizeF(size));
        ASSERT_NE(scene->Root(), nullptr);
        scene->Root()->setParentItem(window->contentItem());
        window->show();
        test::ProcessEvents();
        controller = scene->Find<BookDownloadMenuScreenController>();
        view = scene->Find<BookDownloadMenuScreenView>();
        update = scene->Find<BookUpdateScreenController>();
        sources = scene->Find<BookSourcesController>();
        ASSERT_TRUE(controller && view && update && sources);
    }
    NavigationScreen* Current() const { return NavigationHelper::GetCurrentScreen(); }
    NavigationScreen* ScreenOf(const char* name) const
    {
        return scene->Find<QQuickItem>(QString::fromLatin1(name))->findChild<NavigationScreen*>();
    }
    // Lets panels finish their tweens.
    void Settle(double seconds = 0.6)
    {
        test::ProcessEvents();
        test::Clock().Advance(seconds);
        test::ProcessEvents();
    }
    ChapterButtonView* RowView(const QString& folder) const
    {
        QQuickItem* row = scene->Item(QStringLiteral("chapter_") + folder);
        return row != nullptr ? row->findChild<ChapterButtonView*>() : nullptr;
    }
    bool TapIn(const QString& rowFolder, const QString& control) const
    {
        QQuickItem* row = scene->Item(QStringLiteral("chapter_") + rowFolder);
        auto* button =
            qobject_cast<Pressable*>(test::LibraryScene::FindItem(row, control + QStringLiteral("_") + rowFolder));
        if (button == nullptr || !button->isVisible()) {
            return false;
        }
        button->click();
        return true;
    }
    // The names of the menu's entries as its next opening shows them.
    QStringList MenuNames() const
    {
        QStringList names;
        for (const ContextMenuButtonViewModel* entry : controller->MenuEntries()) {
            names << entry->objectName();
        }
        return names;
    }
    PublicationViewModel* Open(const QString& directory)
    {
        PublicationViewModel* book = Book(directory);
        book->ShowInBookDownloadMenu(true);
        Settle();
        return book;
    }

    std::unique_ptr<QQuickWindow> window;
    std::unique_ptr<test::LibraryScene> scene;
    BookDownloadMenuScreenController* controller = nullptr;
    BookDownloadMenuScreenView* view = nullptr;
    BookUpdateScreenController* update = nullptr;
    BookSourcesController* sources = nullptr;
};

}  // namespace

// Opening a book shows its rows, selects it and offers the download of everything; a chapter downloads from
// its row's button, unfolds into its media, and leaves again after the confirmation of its delete.
TEST_F(BookDetail, OpenDownloadUnfoldAndDeleteAChapter)
{
    SyncCatalogue();
    MakeScene();
    // Before a book is handed over, the list would say there is none.
    EXPECT_EQ(controller->ListStateIcon(), QStringLiteral("error_outline"));
    EXPECT_EQ(controller->ListStateTitle(), LibraryTexts::Text(QStringLiteral("bookNotFoundTitle")));
    PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(Current(), ScreenOf("detail"));
    EXPECT_EQ(controller->ListStateIcon(), QStringLiteral("menu_book"));
    EXPECT_FALSE(controller->ListStateBusy());
    EXPECT_EQ(controller->ListStateTitle(), LibraryTexts::Text(QStringLiteral("chaptersEmptyTitle")));
    // Not opened from the library: the header's shortcut leads to all books.
    EXPECT_EQ(controller->HeaderShortcutName(), QStringLiteral("headerAllBooks"));
    EXPECT_EQ(controller->HeaderShortcutText(), LibraryTexts::Text(QStringLiteral("headerToAllBooks")));
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel(), book);
    ASSERT_EQ(controller->ChapterRows().size(), 3);
    EXPECT_EQ(view->TitleText(), "Zahlenwege 5");
    EXPECT_EQ(view->SubtitleText(), "Mathematik für Gymnasien");
    EXPECT_EQ(view->Color(), QColor(0x1E, 0x6F, 0xB8));
    EXPECT_TRUE(view->DownloadAllVisible());
    EXPECT_FALSE(view->ScanInteractable());
    EXPECT_TRUE(view->DownloadAllText().startsWith("Download all chapters ("));
    // The buttons and the screen's menu take the book's colour.
    EXPECT_EQ(view->ScanPagesButtonView()->ViewModel()->TextColor(), view->Color());
    EXPECT_EQ(view->DownloadAllButtonView()->ViewModel()->ButtonColor(), view->Color());
    EXPECT_EQ(scene->Find<ContextMenuButtonController>(QStringLiteral("bookMenu"))
                  ->GetContextMenuViewModel()
                  ->IconAndTextColor(),
              view->Color());
    // The masked bar follows the progress of the book's required data, and is full once they are on the device.
    RectMaskedProgressBarView* bar = view->RequiredDownloadsProgressBarView();
    ASSERT_NE(bar, nullptr);
    book->DownloadRequiredDataForScanModeProgress()->Raise(0.5F);
    EXPECT_FLOAT_EQ(bar->ViewModel()->Progress(), 0.5F);
    EXPECT_TRUE(controller->HeaderAllBooksButtonVisible());
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
    // Nothing downloaded and not in the library: the menu only offers the sources.
    EXPECT_EQ(MenuNames(), QStringList{QStringLiteral("menu_sources")});
    EXPECT_EQ(controller->MenuEntries().constFirst()->Title(), QStringLiteral("Sources and credits"));

    ASSERT_TRUE(TapIn(QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
    ChapterViewModel* first = controller->ChapterRows().at(0);
    ASSERT_TRUE(test::WaitFor([&] { return first->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    EXPECT_TRUE(book->IsInLibrary());
    EXPECT_TRUE(view->ScanInteractable());
    EXPECT_FLOAT_EQ(bar->ViewModel()->Progress(), 1.0F);
    EXPECT_TRUE(view->DownloadAllVisible());
    EXPECT_EQ(MenuNames(), (QStringList{QStringLiteral("menu_deleteAll"), QStringLiteral("menu_removeFromLibrary"),
                                        QStringLiteral("menu_sources")}));
    ChapterButtonView* row = RowView(QStringLiteral("kapitel-1"));
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->DropdownVisible());
    // A screen reader hears the chapter's title and the line under it.
    ASSERT_TRUE(row->ContentInfoVisible());
    EXPECT_EQ(row->AccessibleName(), row->TitleText() + QStringLiteral(", ") + row->ContentInfoText());
    ASSERT_TRUE(TapIn(QStringLiteral("kapitel-1"), QStringLiteral("chapterHeader")));
    EXPECT_TRUE(row->ContentButtonsVisible());
    EXPECT_EQ(row->ContentButtons().size(), 3);
    test::ProcessEvents();
    EXPECT_NE(scene->Item(QStringLiteral("content_") + first->Chapter()->contents.at(0)->contentId), nullptr);

    row->OnClickButtonDelete();
    FeedbackPopUpHandle* popUp = LibraryFeedback::CurrentPopUp();
    ASSERT_NE(popUp, nullptr);
    popUp->confirm();
    ASSERT_TRUE(test::WaitFor([&] { return first->CurrentState() == State::Downloadable; }));
    EXPECT_FALSE(row->ContentButtonsVisible());
    EXPECT_FALSE(book->ChapterFolderExists(*first->Chapter()));
}

// The chapter rows come from the screen's pool and stay under its holder: the next visit binds them by index
// to its own chapters, all folded, and hides those beyond its count.
TEST_F(BookDetail, ChapterRowsAreReusedAcrossVisits)
{
    SyncCatalogue();
    MakeScene();
    auto* holder = controller->property("_chapterButtonsHolder").value<QQuickItem*>();
    ASSERT_NE(holder, nullptr);
    auto shown = [&] {
        QList<std::pair<QQuickItem*, ChapterViewModel*>> rows;
        for (QQuickItem* row : holder->childItems()) {
            auto* rowView = Component::FindOn<ChapterButtonView>(row);
            if (row->isVisible() && rowView != nullptr) {
                rows.append({row, rowView->ViewModel()});
            }
        }
        return rows;
    };
    Open(QStringLiteral("erlebnis-natur-5-6"));
    const auto first = shown();
    ASSERT_EQ(first.size(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(first.at(i).second, controller->ChapterRows().at(i));
    }

    ASSERT_TRUE(NavigationHelper::NavigateBack(false));
    Settle();
    Open(QStringLiteral("green-lanes-6"));
    const auto second = shown();
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(holder->childItems().size(), 4);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(second.at(i).first, first.at(i).first);
        EXPECT_EQ(second.at(i).second, controller->ChapterRows().at(i));
        EXPECT_FALSE(second.at(i).second->ShowContent());
    }
    EXPECT_NE(scene->Item(QStringLiteral("chapter_") + controller->ChapterRows().at(1)->FolderName()), nullptr);

    // Back to the longer book: the same four rows show again, none made anew.
    ASSERT_TRUE(NavigationHelper::NavigateBack(false));
    Settle();
    Open(QStringLiteral("erlebnis-natur-5-6"));
    EXPECT_EQ(shown().size(), 4);
    EXPECT_EQ(holder->childItems().size(), 4);
}

// Removing the book from the library deletes what it has, clears its flag and leaves the screen; leaving
// backwards clears the selection.
TEST_F(BookDetail, RemoveFromLibraryLeavesTheScreen)
{
    SyncCatalogue();
    MakeScene();
    PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
    book->AddBookToLibrary();
    // Through the screen's menu, as the pupil does it.
    controller->OnClickMenuButton();
    Settle();
    auto* menus = Container::Resolve<ContextMenusController>();
    ASSERT_TRUE(menus != nullptr && menus->IsContextMenuOpen());
    auto* entry = qobject_cast<Pressable*>(test::LibraryScene::FindItem(
        menus->property("_menusHolder").value<QQuickItem*>(), QStringLiteral("menu_removeFromLibrary")));
    ASSERT_TRUE(entry != nullptr && entry->isVisible());
    entry->click();
    FeedbackPopUpHandle* popUp = LibraryFeedback::CurrentPopUp();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->HeadlineText(), "Remove from library?");
    EXPECT_EQ(popUp->HighlightColor(), book->Color());
    popUp->confirm();
    Settle();
    EXPECT_FALSE(book->IsInLibrary());
    EXPECT_EQ(Current(), ScreenOf("start"));
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel(), nullptr);
}

// The sources screen shows the book's text with its colour put in, keeps the book selected below it, and
// drops the text once it has hidden.
TEST_F(BookDetail, SourcesFromTheDetailScreen)
{
    SyncCatalogue();
    MakeScene();
    PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
    controller->OnClickButtonShowBookSources();
    Settle();
    EXPECT_EQ(Current(), ScreenOf("sources"));
    EXPECT_EQ(sources->HeaderSubtitleText(), "Zahlenwege 5");
    EXPECT_FALSE(sources->SourcesText().isEmpty());
    EXPECT_FALSE(sources->SourcesText().contains("#themeColor"));
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel(), book);
    NavigationHelper::NavigateBack(true);
    Settle();
    EXPECT_EQ(Current(), ScreenOf("detail"));
    EXPECT_TRUE(sources->SourcesText().isEmpty());
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel(), book);
}

// An update of a book without changes ends at once at 100 %, goes back to the book and rebuilds its rows;
// navigating back onto the update screen starts nothing.
TEST_F(BookDetail, AnUpdateWithoutChangesFinishesAtOnce)
{
    SyncCatalogue();
    MakeScene();
    PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
    ASSERT_TRUE(TapIn(QStringLiteral("kapitel-2"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(test::WaitFor([&] { return controller->ChapterRows().at(1)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    int finished = 0;
    update->UpdatedFinished()->AddListener([&finished] { ++finished; });

    controller->OnConfirmMakingBookUpdate(CustomParameters());
    Settle();
    ASSERT_TRUE(test::WaitFor([&] { return finished == 1; }));
    Settle();
    EXPECT_EQ(update->ProgressText(), "100%");
    EXPECT_EQ(Current(), ScreenOf("detail"));
    EXPECT_EQ(controller->ChapterRows().size(), 3);
    EXPECT_EQ(controller->ChapterRows().at(1)->CurrentState(), State::Downloaded);
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
    EXPECT_EQ(book->CurrentContentState(), Local::PartiallyLoaded);
}

// A failing update shows its error in the book's colour; declining the retry asks whether to cancel, and
// cancelling that starts the update again from 0. Asking twice keeps one confirmation.
TEST_F(BookDetail, AFailedUpdateOffersRetryAndCancel)
{
    SyncCatalogue();
    MakeScene();
    PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
    ASSERT_TRUE(TapIn(QStringLiteral("kapitel-2"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(test::WaitFor([&] { return controller->ChapterRows().at(1)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    service->Stop();

    controller->OnConfirmMakingBookUpdate(CustomParameters());
    Settle();
    ASSERT_TRUE(test::WaitFor([&] { return update->ErrorPopUp() != nullptr; }));
    EXPECT_EQ(update->ErrorPopUp()->HighlightColor(), book->Color());
    EXPECT_EQ(update->ErrorPopUp()->ConfirmButtonText(), "Yes");
    // The screen's cancel button is outlined in the book's colour.
    auto* cancel = Component::FindOn<OutlinedColoredButtonView>(scene->Item(QStringLiteral("cancelUpdate")));
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->ViewModel()->HighlightColor(), book->Color());

    update->ErrorPopUp()->cancel();
    ASSERT_NE(update->CancelPopUp(), nullptr);
    EXPECT_EQ(LibraryFeedback::OpenPopUps().size(), 1);
    update->CancelPopUp()->cancel();
    EXPECT_EQ(update->CancelPopUp(), nullptr);
    EXPECT_EQ(update->ProgressText(), "1%");
    ASSERT_TRUE(test::WaitFor([&] { return update->ErrorPopUp() != nullptr; }));

    update->OnClickCancel();
    update->OnClickCancel();
    int open = 0;
    for (FeedbackPopUpHandle* p : LibraryFeedback::OpenPopUps()) {
        open += p == update->CancelPopUp() ? 1 : 0;
    }
    EXPECT_EQ(open, 1);
    update->CancelPopUp()->confirm();
    Settle();
    EXPECT_TRUE(update->UpdateIsCanceled());
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
    EXPECT_EQ(Current(), ScreenOf("start"));
}

// The back key during an update offers its cancel and never leaves the screen; a second back closes the offer
// and the update goes on.
TEST_F(BookDetail, BackDuringAnUpdateOffersTheCancelAndStays)
{
    SyncCatalogue();
    MakeScene();
    auto* back = scene->Find<BackButtonController>(QStringLiteral("back"));
    ASSERT_NE(back, nullptr);
    // The pop-ups that the book screens show are the registered ones.
    back->setProperty("_feedbackPopUps", QVariant::fromValue(Container::Resolve<FeedbackPopUpsController>()));
    Open(QStringLiteral("zahlenwege-5"));
    ASSERT_TRUE(TapIn(QStringLiteral("kapitel-2"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(test::WaitFor([&] { return controller->ChapterRows().at(1)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    service->SetFaults([](const tools::SeenRequest&) { return tools::Fault{tools::Fault::Kind::Stall, {}}; });
    controller->OnConfirmMakingBookUpdate(CustomParameters());
    Settle();
    ASSERT_EQ(Current(), ScreenOf("update"));

    back->OnBackButtonClicked();
    Settle();
    EXPECT_EQ(Current(), ScreenOf("update"));
    ASSERT_NE(update->CancelPopUp(), nullptr);
    back->OnBackButtonClicked();
    Settle();
    EXPECT_EQ(Current(), ScreenOf("update"));
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
    EXPECT_FALSE(update->UpdateIsCanceled());

    back->OnBackButtonClicked();
    ASSERT_NE(update->CancelPopUp(), nullptr);
    update->CancelPopUp()->confirm();
    service->ClearFaults();
    service->ReleaseStalls();
    Settle();
    EXPECT_EQ(Current(), ScreenOf("start"));
}

// Opening a book offers an update at most once: an unfinished one asks first, and declining it leaves the
// screen; a known one is offered without a new check; while downloads run there is neither offer nor check.
TEST_F(BookDetail, OpeningOffersAnUpdateOnlyWhenItShould)
{
    SyncCatalogue();
    MakeScene();
    PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
    ASSERT_TRUE(TapIn(QStringLiteral("kapitel-2"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(test::WaitFor([&] { return controller->ChapterRows().at(1)->CurrentState() == State::Downloaded; }));
    ASSERT_TRUE(QueueIdle());
    const auto reopen = [&] {
        NavigationHelper::NavigateBack(false);
        Settle();
        LibraryFeedback::CloseCurrentPopUp();
        service->ClearRequests();
        book->ShowInBookDownloadMenu(true);
        Settle();
    };
    const QString incompleteKey = book->Directory() + QStringLiteral("_IncompleteUpdate");

    PreferenceStore::Instance().SetInt(incompleteKey, 1);
    reopen();
    ASSERT_TRUE(LibraryFeedback::IsPopUpOpen());
    EXPECT_EQ(LibraryFeedback::CurrentPopUp()->MessageText(), Language::Text("infoUpdateBookStateNeedsUpdate"));
    LibraryFeedback::CurrentPopUp()->cancel();
    Settle();
    EXPECT_EQ(Current(), ScreenOf("start"));
    PreferenceStore::Instance().SetInt(incompleteKey, 0);

    book->SetUpdateAvailable(true);
    service->ClearRequests();
    book->ShowInBookDownloadMenu(true);
    Settle();
    ASSERT_TRUE(LibraryFeedback::IsPopUpOpen());
    EXPECT_EQ(LibraryFeedback::CurrentPopUp()->MessageText(), Language::Text("bookUpdateAvailable"));
    LibraryFeedback::CurrentPopUp()->cancel();
    Settle();
    EXPECT_EQ(Current(), ScreenOf("detail"));
    EXPECT_TRUE(service->Requests().empty());

    // A chapter whose download hangs: neither the unfinished update nor a check is offered.
    book->SetUpdateAvailable(false);
    service->SetFaults([](const tools::SeenRequest&) { return tools::Fault{tools::Fault::Kind::Stall, {}}; });
    ASSERT_TRUE(TapIn(QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
    ASSERT_TRUE(test::WaitFor([&] { return !service->Requests().empty(); }));
    PreferenceStore::Instance().SetInt(incompleteKey, 1);
    reopen();
    test::WaitFor([] { return false; }, 300);
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
    EXPECT_TRUE(service->Requests().empty());
    service->ClearFaults();
    service->ReleaseStalls();
}

TEST(BookUpdatePercent, NeverBelowOne)
{
    for (const auto& [value, percent] : {std::pair{0.0, 1}, {0.004, 1}, {0.5, 50}, {0.125, 12}, {1.0, 100}}) {
        EXPECT_EQ(BookUpdateScreenController::PercentOf(value), percent) << value;
    }
}

namespace {

// Texts in view that are cut off: elided or shrunk beyond their lines. The screens must have none in either
// language at any of the sizes.
void CollectCutTexts(QQuickItem* item, QStringList& out)
{
    if (item == nullptr || !item->isVisible() || item->opacity() == 0) {
        return;
    }
    if (item->inherits("QQuickText") && item->property("truncated").toBool()) {
        out << item->objectName() + QStringLiteral(": ") + item->property("text").toString();
    }
    for (QQuickItem* child : item->childItems()) {
        CollectCutTexts(child, out);
    }
}

void Save(QQuickWindow* window, const QString& name)
{
    const QString folder = qEnvironmentVariable("FOLIVO_SCREENSHOTS");
    if (!folder.isEmpty()) {
        QDir().mkpath(folder);
        window->grabWindow().save(QDir(folder).filePath(name + QStringLiteral(".png")));
    }
}

}  // namespace

// The book screens at the three sizes in both languages: nothing is cut off. With FOLIVO_SCREENSHOTS set,
// each state is saved there for a look.
TEST_F(BookDetail, NothingIsCutOffAtAnySizeInEitherLanguage)
{
    SyncCatalogue();
    const QSize sizes[] = {{360, 640}, {412, 915}, {1280, 800}};
    bool downloaded = false;
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
        test::UseAppLanguage(device, language);
        for (const QSize& size : sizes) {
            const QString tag = language + QStringLiteral("-") + QString::number(size.width()) + QStringLiteral("x") +
                                QString::number(size.height());
            SCOPED_TRACE(tag.toStdString());
            MakeScene(size);
            AppState::Reset();
            PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
            ASSERT_NE(book, nullptr);
            if (!downloaded) {
                ASSERT_TRUE(TapIn(QStringLiteral("kapitel-1"), QStringLiteral("chapterDownload")));
                ASSERT_TRUE(test::WaitFor(
                    [&] { return controller->ChapterRows().at(0)->CurrentState() == State::Downloaded; }));
                ASSERT_TRUE(QueueIdle());
                downloaded = true;
            }
            Settle();
            // The book's texts stand in white on its colour.
            EXPECT_EQ(scene->Item(QStringLiteral("bookTitle"))->property("color").value<QColor>(), QColor(Qt::white));
            QStringList cut;
            CollectCutTexts(window->contentItem(), cut);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
            Save(window.get(), QStringLiteral("book-detail-") + tag);

            ASSERT_TRUE(TapIn(QStringLiteral("kapitel-1"), QStringLiteral("chapterHeader")));
            Settle();
            cut.clear();
            CollectCutTexts(window->contentItem(), cut);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
            Save(window.get(), QStringLiteral("book-detail-media-") + tag);

            if (auto* menuButton = qobject_cast<Pressable*>(scene->Item(QStringLiteral("headerMenu")))) {
                menuButton->click();
                Settle(0.1);
                cut.clear();
                CollectCutTexts(window->contentItem(), cut);
                EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
                Save(window.get(), QStringLiteral("book-menu-") + tag);
                scene->Find<ContextMenusController>()->CloseCurrentContextMenu();
            }

            controller->OnClickButtonShowBookSources();
            Settle();
            cut.clear();
            CollectCutTexts(window->contentItem(), cut);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
            Save(window.get(), QStringLiteral("book-sources-") + tag);
            NavigationHelper::NavigateBack(true);
            Settle();

            while (LibraryFeedback::CloseCurrentPopUp()) {
            }
            window.reset();
            scene.reset();
            for (PublicationViewModel* b : AppState::PublicationViewModels()) {
                delete b;
            }
            AppState::Reset();
        }
    }
}

// The update screen at the three sizes in both languages, held on its error so that it stays.
TEST_F(BookDetail, TheUpdateScreenFitsEverywhere)
{
    SyncCatalogue();
    service->Stop();
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
        test::UseAppLanguage(device, language);
        for (const QSize& size : {QSize(360, 640), QSize(412, 915), QSize(1280, 800)}) {
            const QString tag = language + QStringLiteral("-") + QString::number(size.width()) + QStringLiteral("x") +
                                QString::number(size.height());
            SCOPED_TRACE(tag.toStdString());
            MakeScene(size);
            AppState::Reset();
            PublicationViewModel* book = Open(QStringLiteral("zahlenwege-5"));
            ASSERT_NE(book, nullptr);
            controller->OnConfirmMakingBookUpdate(CustomParameters());
            Settle();
            ASSERT_TRUE(test::WaitFor([&] { return update->ErrorPopUp() != nullptr; }));
            EXPECT_EQ(Current(), ScreenOf("update"));
            update->SetDownloadProgress(0.42);
            Settle(0.1);
            QStringList cut;
            CollectCutTexts(window->contentItem(), cut);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
            Save(window.get(), QStringLiteral("book-update-") + tag);
            while (LibraryFeedback::CloseCurrentPopUp()) {
            }
            window.reset();
            scene.reset();
            for (PublicationViewModel* b : AppState::PublicationViewModels()) {
                delete b;
            }
            AppState::Reset();
        }
    }
}

// The cover cards of the sample shelf in the grid of the library and all-books screens: covers come in as
// the cards are shown, a card without its cover shows the spinner over a grey tile, the menu is there only
// for a book with something to delete or remove, and nothing is cut off.
TEST_F(BookDetail, TheCoverGrid)
{
    SyncCatalogue();
    const QByteArray grid = R"(Item { BookGrid { objectName: "grid"; anchors.fill: parent } })";
    QList<PublicationViewModel*> shelf;
    const BooksMetaDataPtr meta = ReadCatalogueFile(IOConfig::BOOKS_META_DATA_FILE());
    ASSERT_TRUE(meta);
    for (const PublicationPtr& p : meta->publications) {
        shelf.append(Book(p->directory));
    }
    shelf.first()->AddBookToLibrary();
    // The second book's cover is damaged: its card shows the tile without a spinner.
    test::WriteFile(shelf.at(1)->CoverPath(), "no picture");
    for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
        test::UseAppLanguage(device, language);
        for (const QSize& size : {QSize(360, 640), QSize(412, 915), QSize(1280, 800)}) {
            const QString tag = language + QStringLiteral("-") + QString::number(size.width()) + QStringLiteral("x") +
                                QString::number(size.height());
            SCOPED_TRACE(tag.toStdString());
            window = std::make_unique<QQuickWindow>();
            window->resize(size);
            scene = std::make_unique<test::LibraryScene>(grid, QSizeF(size));
            ASSERT_NE(scene->Root(), nullptr);
            scene->Root()->setParentItem(window->contentItem());
            window->show();
            test::Shelf source(shelf);
            QQuickItem* gridItem = scene->Item(QStringLiteral("grid"));
            ASSERT_NE(gridItem, nullptr);
            gridItem->setProperty("source", QVariant::fromValue(static_cast<QObject*>(&source)));
            gridItem->setProperty("count", static_cast<int>(shelf.size()));
            Settle();
            for (int i = 0; i < 20; ++i) {
                Settle(1.0 / 60);
            }
            auto* first = qobject_cast<QQuickItem*>(scene->Item(QStringLiteral("card_") + shelf.first()->Directory()));
            ASSERT_NE(first, nullptr);
            EXPECT_FALSE(shelf.first()->PreviewImage().isNull());
            auto* firstView = first->findChild<PublicationCardView*>();
            ASSERT_NE(firstView, nullptr);
            EXPECT_TRUE(firstView->ContextMenuVisible());
            // The card's own menu offers only what there is to act on, in the book's colour: a book in the
            // library with nothing on the device can only be removed.
            auto* cardMenu = first->findChild<ContextMenuButtonController*>();
            ASSERT_NE(cardMenu, nullptr);
            ASSERT_EQ(cardMenu->GetContextMenuViewModel()->ButtonViewModels().size(), 1);
            EXPECT_EQ(cardMenu->GetContextMenuViewModel()->ButtonViewModels().first()->objectName(),
                      QStringLiteral("menu_removeFromLibrary"));
            EXPECT_EQ(cardMenu->GetContextMenuViewModel()->IconAndTextColor(), shelf.first()->Color());
            EXPECT_FALSE(firstView->SpinnerVisible());
            EXPECT_EQ(firstView->SubtitleColor().alpha(), 153);
            // Title and subtitle name the card for a screen reader.
            ASSERT_FALSE(firstView->SubtitleText().isEmpty());
            EXPECT_EQ(firstView->AccessibleName(), firstView->TitleText() + ", " + firstView->SubtitleText());
            auto* second = scene->Item(QStringLiteral("card_") + shelf.at(1)->Directory());
            ASSERT_NE(second, nullptr);
            EXPECT_FALSE(second->findChild<PublicationCardView*>()->ContextMenuVisible());
            EXPECT_FALSE(second->findChild<PublicationCardView*>()->SpinnerVisible());
            EXPECT_TRUE(second->findChild<PublicationCardView*>()->CoverMissing());
            QStringList cut;
            CollectCutTexts(window->contentItem(), cut);
            EXPECT_TRUE(cut.isEmpty()) << cut.join(QStringLiteral(" | ")).toStdString();
            Save(window.get(), QStringLiteral("cover-grid-") + tag);
            window.reset();
            scene.reset();
        }
    }
}

#include "BookDetailTest.moc"
