/*
 * Tests the logic behind the browsing screens by calling the objects directly, without loading a
 * scene. What a click or a question causes is read back from the fake device's opened URLs, the
 * stored preferences and the open pop-ups. The fixture puts the device, overlay services and
 * language file in place before each test and clears the shared state afterwards. Tests that
 * compare texts choose their language themselves.
 */
#include "frame/localization/Language.h"
#include "frame/settings/DeploymentSettings.h"
#include "frame/util/BuiltInResources.h"
#include "library/files/LibraryFeedback.h"
#include "library/screens/HelpScreenController.h"
#include "library/screens/LanguageController.h"
#include "library/screens/LibraryTexts.h"
#include "library/screens/NavigationButtons.h"
#include "library/screens/RateApp.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/OverlayServices.h"

#include "LibraryTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace folivo;
using namespace folivo::library;

namespace {

class BrowseParts : public test::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        Container::Reset();
        // The container is emptied before these services are made and, in TearDown, again before
        // they are destroyed, so that it cannot keep hold of services that are gone.
        overlays = std::make_unique<test::OverlayServices>();
        Device::SetCurrent(&device);
        Language::Reset();
        BuiltInResources::Register(QStringLiteral("Language/Language"),
                                   QStringLiteral(":/qt/qml/Folivo/App/language/Language.xml"));
        Language::SetResourcesXmlPath(QStringLiteral("Language/Language"));
        Language::Initialize();
    }
    void TearDown() override
    {
        while (LibraryFeedback::CloseCurrentPopUp()) {
        }
        Container::Reset();
        overlays.reset();
        // The device dies with the fixture, so the global pointer must not go on pointing to it.
        Device::SetCurrent(nullptr);
        LibraryTest::TearDown();
    }
    FakeDevice device;
    std::unique_ptr<test::OverlayServices> overlays;
};

TEST_F(BrowseParts, HelpPagesFillTheWidthOnTallScreensAndTheViewOtherwise)
{
    // From a height of 177 percent of the width on, the fraction dropped, a cell is 20 wider than
    // the view and 16:9 high for the view's own width: 400 by 800 gives 200 percent and a cell of
    // 420 by about 711. Below that the cell is the view itself: 637 / 360 is 176.9 percent, cut to
    // 176. A width of zero, by which no ratio can be formed, gives an empty cell.
    const struct {
        double w, h;
        QSizeF cell;
    } cases[] = {
        {400, 800, {420, 400 * 1.7777778}},  // 2.0: taller than 16:9
        {360, 640, {380, 360 * 1.7777778}},  // exactly 16:9 (177)
        {360, 639, {380, 360 * 1.7777778}},  // 177.5 rounds down to the threshold
        {360, 637, {360, 637}},              // 176.9: just below
        {768, 1024, {768, 1024}},            // a tablet in portrait
        {1280, 800, {1280, 800}},            // and in landscape
        {0, 800, {0, 0}},                    // not laid out yet
    };
    for (const auto& c : cases) {
        const QSizeF cell = HelpScreenController::CellSizeFor(c.w, c.h);
        // The tolerance takes up the rounded factor 1.7777778, which makes 360 wide slightly more
        // than 640 high.
        EXPECT_NEAR(cell.width(), c.cell.width(), 0.01) << c.w << "x" << c.h;
        EXPECT_NEAR(cell.height(), c.cell.height(), 0.01) << c.w << "x" << c.h;
    }
}

TEST_F(BrowseParts, HelpPicturesArePerLanguageAndAMissingPageStaysEmpty)
{
    BuiltInResources::Register(QStringLiteral("HelpPages/de/Page_1"),
                               QStringLiteral(":/qt/qml/Folivo/App/help/de/Page_1.png"));
    // This page is registered, but its file holds no picture. The empty result below shows that a
    // registered name alone is not enough.
    BuiltInResources::Register(QStringLiteral("HelpPages/de/Page_2"), QString(LIBRARY_FIXTURES) + "/not-a-picture.txt");
    // The resource path ":/..." comes back as a "qrc:/..." address, the form in which QML loads
    // it.
    EXPECT_EQ(HelpScreenController::PagePicture(QStringLiteral("de"), 1),
              QStringLiteral("qrc:/qt/qml/Folivo/App/help/de/Page_1.png"));
    EXPECT_TRUE(HelpScreenController::PagePicture(QStringLiteral("de"), 2).isEmpty());
    EXPECT_TRUE(HelpScreenController::PagePicture(QStringLiteral("de"), 9).isEmpty());
    EXPECT_TRUE(HelpScreenController::PagePicture(QStringLiteral("xx"), 1).isEmpty());
}

TEST_F(BrowseParts, TheLanguageSwitchTogglesGermanAndEnglishAndStoresTheChoice)
{
    LanguageController controller;
    // The menu names the language that the switch goes to, in that language.
    const struct {
        QString from, to, offered;
    } cases[] = {{QStringLiteral("en"), QStringLiteral("de"), QStringLiteral("Deutsch")},
                 {QStringLiteral("de"), QStringLiteral("en"), QStringLiteral("English")}};
    for (const auto& c : cases) {
        // Setting the start language in each round keeps the rounds independent of each other and
        // of the language that the fixture started with.
        Language::SetLanguage(c.from);
        // Has to be read before the switch, since afterwards the other language is the one on
        // offer.
        EXPECT_EQ(controller.OtherLanguageName(), c.offered);
        controller.SwitchLanguage();
        EXPECT_EQ(Language::GetSelectedLanguage(), c.to) << c.from.toStdString();
        // The choice is stored as the language id, "de" or "en", not as the name shown in the
        // menu.
        EXPECT_EQ(PreferenceStore::Instance().GetString(QStringLiteral("LanguageSetByUser")), c.to);
    }
}

TEST_F(BrowseParts, TextsCountAndPartIntoParagraphs)
{
    Language::SetLanguage(QStringLiteral("en"));
    LibraryTexts* texts = LibraryTexts::create(nullptr, nullptr);
    // The number is put into the text found under the key.
    EXPECT_EQ(texts->count(QStringLiteral("resultMultiple"), 12), "12 books");
    // An information text's paragraphs; a short one without a full stop is a heading.
    const QVariantList about = texts->paragraphs(QStringLiteral("aboutText"));
    // Stops here if the text was split differently, because the lines below index into the list.
    ASSERT_EQ(about.size(), 6);
    EXPECT_EQ(about[2].toMap().value(QStringLiteral("text")).toString(), QStringLiteral("Your books"));
    EXPECT_TRUE(about[2].toMap().value(QStringLiteral("heading")).toBool());
    EXPECT_FALSE(about[3].toMap().value(QStringLiteral("heading")).toBool());
}

TEST_F(BrowseParts, TheSupportMailEscapesItsAddressAfreshOnEveryClick)
{
    ButtonSupportLink button;
    button.url = QStringLiteral("hilfe und+rat@folivo.example");
    // Two clicks on the same object show that escaping does not build on its own result. Were the
    // escaped address written back to url, the second click would turn "%20" into "%2520".
    button.OnClick();
    button.OnClick();
    ASSERT_EQ(device.openedUrls.size(), 2);
    EXPECT_EQ(device.openedUrls[0], device.openedUrls[1]);
    // Compared in encoded form, so that the escapes themselves are checked: the space becomes %20,
    // the plus %2B and the at sign %40.
    EXPECT_EQ(device.openedUrls[0].toEncoded(),
              QByteArrayLiteral("mailto:hilfe%20und%2Brat%40folivo.example?subject=Folivo&body="));
    EXPECT_EQ(button.url, QStringLiteral("hilfe und+rat@folivo.example"));
}

TEST_F(BrowseParts, TheRatingQuestionIsAskedOnceWhateverTheAnswer)
{
    RateApp rate;
    rate.SetStorePage(QUrl(QStringLiteral("https://store.example/folivo")));
    EXPECT_FALSE(RateApp::HasRequestedAppRating());
    rate.CheckForShowingAppRatePopUp();
    ASSERT_TRUE(rate.IsPopUpOpen());
    // The mark is already set while the question is still open, before any answer. Closing the
    // pop-up without answering therefore uses up the one question as well.
    EXPECT_TRUE(RateApp::HasRequestedAppRating());
    // Stands for the user's agreement. Calling last() needs a non-empty list, which the ASSERT
    // above makes sure of.
    LibraryFeedback::OpenPopUps().last()->confirm();
    ASSERT_EQ(device.openedUrls.size(), 1);
    EXPECT_EQ(device.openedUrls[0], QUrl(QStringLiteral("https://store.example/folivo")));
    rate.CheckForShowingAppRatePopUp();
    EXPECT_FALSE(rate.IsPopUpOpen());
    EXPECT_FALSE(LibraryFeedback::IsPopUpOpen());
}

// The store and support pages are the deployment's settings: the store of the platform the app runs on, and no
// support button at all where the settings name none.
TEST_F(BrowseParts, StoreAndSupportPagesComeFromTheSettings)
{
    DeploymentSettings settings;
    settings.pages.androidStore = QStringLiteral("market://details?id=app.folivo.test");
    settings.pages.iosStore = QStringLiteral("https://store.example/ios/folivo");
    DeploymentSettings::SetCurrent(settings);
    ButtonSupport page;
    ButtonSupportLink mail;
    EXPECT_FALSE(page.Available());
    EXPECT_FALSE(mail.Available());
    // Clicking without a configured page is allowed and opens nothing.
    page.OnClick();
    mail.OnClick();
    EXPECT_TRUE(device.openedUrls.isEmpty());

    settings.pages.supportPage = QStringLiteral("https://support.example/folivo");
    settings.pages.supportMail = QStringLiteral("hilfe@support.example");
    DeploymentSettings::SetCurrent(settings);
    // Both buttons were made before these pages were set and still open them, so the settings are
    // looked up at the click and not kept from construction.
    page.OnClick();
    mail.OnClick();
    RateApp rate;
    PublicationViewModel book;
    // A system text naming Android leads to the Android store; the Linux one leads to the iOS
    // page. Each round opens the store twice, from the rating and from the book, which with the
    // two support clicks makes six URLs. No store page was set on rate, so it takes the one from
    // the settings.
    for (const QString& os : {QStringLiteral("Android OS 13 / API-33"), QStringLiteral("Linux 6.1")}) {
        device.operatingSystem = os;
        rate.GoToRate();
        book.GoToAppStore();
    }
    // The settings are shared by all tests, so the defaults are put back. The comparison below
    // needs just the URLs already recorded.
    DeploymentSettings::SetCurrent(DeploymentSettings());
    EXPECT_EQ(device.openedUrls,
              QList<QUrl>({QUrl("https://support.example/folivo"),
                           QUrl::fromEncoded("mailto:hilfe%40support.example?subject=Folivo&body="),
                           QUrl("market://details?id=app.folivo.test"), QUrl("market://details?id=app.folivo.test"),
                           QUrl("https://store.example/ios/folivo"), QUrl("https://store.example/ios/folivo")}));
}

}  // namespace
