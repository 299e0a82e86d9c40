/*
 * Checks when a book demands a newer app than the installed one, and what a tap on such a book's
 * card does. Both tests change the version fields around one synced sample book and read the
 * result from its view model, the shared pop-up and the addresses the test device recorded.
 */
#include "BookScreensSupport.h"
#include "EngineTestSupport.h"
#include "platform/widgets/Pressable.h"

#include <QJSEngine>
#include <QQuickWindow>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;

namespace {

class AppUpdateHint : public test::EngineTest {
protected:
    void SetUp() override
    {
        test::EngineTest::SetUp();
        test::UseAppLanguage(device, QStringLiteral("en"));
        SyncCatalogue();
        book = Book(QStringLiteral("lesefreunde-3"));
        ASSERT_NE(book, nullptr);
    }
    void TearDown() override
    {
        test::DropAppLanguage();
        // The current settings are shared by the whole process, so a store address set by one test
        // must not reach the next.
        DeploymentSettings::SetCurrent(DeploymentSettings());
        test::EngineTest::TearDown();
    }

    // Borrowed, never deleted here; looked up again in each SetUp once the catalogue is synced.
    PublicationViewModel* book = nullptr;
};

}  // namespace

// A book asks for a newer app only when it names a version above the installed one, compared part by part.
TEST_F(AppUpdateHint, RequiredOnlyBelowTheBooksVersion)
{
    struct Case {
        const char* app;
        const char* book;
        bool required;
    };
    // An empty or equal version asks for nothing. 3.2.0 is below 3.10.0 because 2 < 10, although
    // as plain text it would sort after it; 10.0.0 against 9.9.9 is the reverse trap.
    const Case cases[] = {
        {"3.0.0", "", false},      {"3.0.0", "3.0.0", false}, {"3.0.0", "3.0.1", true},
        {"3.1.0", "3.0.9", false}, {"3.2.0", "3.10.0", true}, {"10.0.0", "9.9.9", false},
    };
    for (const Case& c : cases) {
        device.appVersion = QString::fromLatin1(c.app);
        // One view model serves all the cases, so an answer cached from an earlier pair would fail
        // here.
        book->PublicationData()->minAppVersion = QString::fromLatin1(c.book);
        EXPECT_EQ(book->IsAppUpdatedRequired(), c.required) << c.app << " for " << c.book;
    }
}

// A tap on the card of such a book does not open it: the hint shows, in the book's colour, and its button
// opens the app's page in the store.
TEST_F(AppUpdateHint, ACardTapOffersTheStorePage)
{
    DeploymentSettings settings;
    settings.pages.iosStore = QStringLiteral("https://store.example/ios/folivo");
    DeploymentSettings::SetCurrent(settings);
    book->PublicationData()->minAppVersion = QStringLiteral("99.0.0");
    // Declared before the scene and so destroyed after it, since the scene's root hangs in this
    // window.
    QQuickWindow window;
    window.resize(412, 915);
    test::LibraryScene scene("Item { PublicationCard { objectName: \"card\"; width: 180 } }");
    ASSERT_NE(scene.Root(), nullptr);
    scene.Root()->setParentItem(window.contentItem());
    window.show();
    // Keeps QML's garbage collector from deleting the book.
    QJSEngine::setObjectOwnership(book, QJSEngine::CppOwnership);
    auto* card = qobject_cast<Pressable*>(scene.Item(QStringLiteral("card")));
    ASSERT_NE(card, nullptr);
    card->setProperty("viewModel", QVariant::fromValue(static_cast<QObject*>(book)));
    test::ProcessEvents();

    card->click();
    FeedbackPopUpHandle* hint = LibraryFeedback::CurrentPopUp();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->MessageText(), QStringLiteral("This book needs a newer version of the app."));
    EXPECT_EQ(hint->ConfirmButtonText(), QStringLiteral("Update the app"));
    EXPECT_TRUE(hint->HeadlineText().isEmpty());
    EXPECT_EQ(hint->HighlightColor(), book->Color());
    // Showing the hint must neither mark the book as pressed nor open the store before the
    // confirmation.
    EXPECT_FALSE(book->WasEverPressedInThePast());
    EXPECT_TRUE(device.openedUrls.isEmpty());
    hint->confirm();
    EXPECT_EQ(device.openedUrls, QList<QUrl>{QUrl(QStringLiteral("https://store.example/ios/folivo"))});
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel(), nullptr);
}
