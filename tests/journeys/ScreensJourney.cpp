#include "ContentService.h"
#include "frame/localization/Language.h"
#include "journeys/Journey.h"

#include <QColor>
#include <QQuickItem>

#include <algorithm>
#include <utility>

#include <gtest/gtest.h>

using folivo::test::Journey;

namespace {

const QByteArray kKey = folivo::test::ShelfKey();

// Every book screen reached by taps alone, on a phone and on a tablet, in German and in English: the screens
// open, their titles are texts of the language in use (never a bare key), and no QML warning arises. Last, a
// chapter's download, and the library that the first screen then leads to.
class ScreensJourney : public ::testing::TestWithParam<std::pair<int, int>> {
protected:
    void SetUp() override { ASSERT_GT(service.Start(), 0); }
    void TearDown() override { service.Stop(); }

    // Taps a control and lets the screen that it opens slide in.
    static bool Open(Journey& journey, const QString& control, const QString& screen)
    {
        if (!journey.Tap(control)) {
            ADD_FAILURE() << "no control " << control.toStdString();
            return false;
        }
        journey.Wait(0.6);
        if (journey.Find(screen) == nullptr) {
            ADD_FAILURE() << control.toStdString() << " did not open " << screen.toStdString();
            return false;
        }
        return true;
    }
    static void Back(Journey& journey)
    {
        journey.PressBack();
        journey.Wait(0.6);
    }
    // The visible items below `item`, in the visual tree.
    static void VisibleItems(QQuickItem* item, QList<QQuickItem*>& out)
    {
        if (item == nullptr || !item->isVisible()) {
            return;
        }
        out.append(item);
        for (QQuickItem* child : item->childItems()) {
            VisibleItems(child, out);
        }
    }
    // The screen's header title: a text of the language in use.
    static void ExpectTitle(const Journey& journey, const QString& key)
    {
        const QString expected = folivo::Language::GetText(key).value_or(QString());
        EXPECT_FALSE(expected.isEmpty()) << key.toStdString() << " has no text";
        QList<QQuickItem*> items;
        VisibleItems(journey.Window()->contentItem(), items);
        const bool found = std::any_of(items.begin(), items.end(), [&](QQuickItem* item) {
            return item->property("title").toString() == expected;
        });
        EXPECT_TRUE(found) << "no visible title \"" << expected.toStdString() << "\" (" << key.toStdString() << ")";
    }
    // Whether a picture below the named item has loaded, waiting for it in real time.
    static bool PictureShown(Journey& journey, const QString& name)
    {
        return journey.WaitUntil(
            [&] {
                QList<QQuickItem*> items;
                VisibleItems(journey.Find(name), items);
                return std::any_of(items.begin(), items.end(), [](QQuickItem* item) {
                    return item->inherits("QQuickImage") && item->property("status").toInt() == 1 && item->width() > 0;
                });
            },
            5);
    }

    // The add-books screen, all books, the filter screen, a book with its sources, and the menu's help, about and
    // data-protection screens; screenshots are named after the language and the window.
    void Walk(Journey& journey, const QString& tag)
    {
        auto shot = [&](const QString& name) { journey.Screenshot(QStringLiteral("screens-%1-%2").arg(tag, name)); };
        ASSERT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);
        shot(QStringLiteral("add-books"));

        ASSERT_TRUE(Open(journey, QStringLiteral("showAllBooks"), QStringLiteral("allBooksScreen")));
        ExpectTitle(journey, QStringLiteral("allBooksTitle"));
        journey.Wait(0.5);
        shot(QStringLiteral("all-books"));
        ASSERT_TRUE(Open(journey, QStringLiteral("filterButton"), QStringLiteral("filtersScreen")));
        ASSERT_TRUE(journey.Tap(QStringLiteral("theme_filterThemeSubject")));
        journey.Wait(0.3);
        shot(QStringLiteral("filters"));
        ASSERT_TRUE(Open(journey, QStringLiteral("showResults"), QStringLiteral("allBooksScreen")));

        ASSERT_TRUE(Open(journey, QStringLiteral("card_lesefreunde-3"), QStringLiteral("bookDetailScreen")));
        journey.Wait(0.5);
        // A fresh book offers no update; a pop-up here would be a fault of the offer.
        EXPECT_EQ(journey.Find(QStringLiteral("popUpCard")), nullptr);
        shot(QStringLiteral("book"));
        ASSERT_TRUE(Open(journey, QStringLiteral("bookSources"), QStringLiteral("bookSourcesScreen")));
        shot(QStringLiteral("sources"));
        Back(journey);
        ASSERT_NE(journey.Find(QStringLiteral("bookDetailScreen")), nullptr);
        Back(journey);
        ASSERT_NE(journey.Find(QStringLiteral("allBooksScreen")), nullptr);
        Back(journey);
        ASSERT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr);

        const struct {
            const char* entry;
            const char* screen;
            const char* title;
        } infos[] = {{"menuHelp", "helpScreen", "helpTitle"},
                     {"menuAbout", "aboutScreen", "aboutTitle"},
                     {"menuDataProtection", "dataProtectionScreen", "dataProtectionTitle"}};
        for (const auto& info : infos) {
            ASSERT_TRUE(journey.Tap(QStringLiteral("headerMenu")));
            journey.Wait(0.2);
            shot(QStringLiteral("menu"));
            ASSERT_TRUE(Open(journey, QString::fromLatin1(info.entry), QString::fromLatin1(info.screen)));
            ExpectTitle(journey, QString::fromLatin1(info.title));
            if (QString::fromLatin1(info.screen) == QStringLiteral("helpScreen")) {
                EXPECT_TRUE(PictureShown(journey, QStringLiteral("helpPager"))) << "no help picture shows";
            }
            shot(QString::fromLatin1(info.screen));
            Back(journey);
            ASSERT_NE(journey.Find(QStringLiteral("addBooksScreen")), nullptr) << info.entry;
        }
    }

    folivo::tools::ContentService service{std::filesystem::path(SAMPLE_SHELF), kKey.toStdString()};
};

TEST_P(ScreensJourney, EveryScreenByTapsInBothLanguages)
{
    const QSize window(GetParam().first, GetParam().second);
    Journey journey(window);
    journey.UseSettings(folivo::test::ServiceSettings(service.Endpoint()));
    ASSERT_TRUE(journey.Start());
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("startInitialDownload"), 5));
    journey.Wait(0.5);
    ASSERT_TRUE(journey.Tap(QStringLiteral("startInitialDownload")));
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("popUpConfirm")));
    journey.Screenshot(QStringLiteral("screens-size-pop-up"));
    // A pop-up of no book takes the app's accent, not black.
    EXPECT_NE(journey.Find(QStringLiteral("popUpConfirm"))->property("tint").value<QColor>(), QColor(Qt::black));
    ASSERT_TRUE(journey.Tap(QStringLiteral("popUpConfirm")));
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("showAllBooks"), 30));
    journey.Wait(0.5);

    const QString size = QStringLiteral("%1x%2").arg(window.width()).arg(window.height());
    for (int pass = 0; pass < 2; ++pass) {
        const QString language = folivo::Language::GetSelectedLanguage();
        Walk(journey, language + QLatin1Char('-') + size);
        if (HasFatalFailure()) {
            return;
        }
        // The menu's language entry switches between German and English.
        ASSERT_TRUE(journey.Tap(QStringLiteral("headerMenu")));
        journey.Wait(0.2);
        ASSERT_TRUE(journey.Tap(QStringLiteral("menuLanguage")));
        journey.Wait(0.3);
        EXPECT_NE(folivo::Language::GetSelectedLanguage(), language);
    }
    // A chapter's download puts its book into the library, which the first screen then offers.
    EXPECT_EQ(journey.Find(QStringLiteral("openLibrary")), nullptr);
    ASSERT_TRUE(Open(journey, QStringLiteral("showAllBooks"), QStringLiteral("allBooksScreen")));
    ASSERT_TRUE(Open(journey, QStringLiteral("card_lesefreunde-3"), QStringLiteral("bookDetailScreen")));
    ASSERT_TRUE(journey.Tap(QStringLiteral("chapterDownload_kapitel-1")));
    ASSERT_TRUE(journey.WaitForVisible(QStringLiteral("chapterDropdown_kapitel-1"), 20));
    journey.Screenshot(QStringLiteral("screens-%1-book-downloaded").arg(size));
    Back(journey);
    Back(journey);
    journey.Screenshot(QStringLiteral("screens-%1-add-books-with-library").arg(size));
    ASSERT_TRUE(Open(journey, QStringLiteral("openLibrary"), QStringLiteral("libraryScreen")));
    ExpectTitle(journey, QStringLiteral("libraryTitle"));
    EXPECT_NE(journey.Find(QStringLiteral("card_lesefreunde-3")), nullptr);
    // Two covers across on a phone; on a tablet, as many of the tablet's larger covers as fit.
    EXPECT_EQ(journey.Find(QStringLiteral("libraryGrid"))->property("columns").toInt(), window.width() < 600 ? 2 : 6);
    journey.Screenshot(QStringLiteral("screens-%1-library").arg(size));
    ASSERT_TRUE(journey.Tap(QStringLiteral("headerMenu")));
    journey.Wait(0.6);  // the menu has come to rest
    journey.Screenshot(QStringLiteral("screens-%1-library-menu").arg(size));
    Back(journey);
    EXPECT_NE(journey.Find(QStringLiteral("libraryScreen")), nullptr);
    journey.ExpectNoQmlWarnings();
}

INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, ScreensJourney,
                         ::testing::Values(std::make_pair(412, 915), std::make_pair(1280, 800)),
                         [](const ::testing::TestParamInfo<std::pair<int, int>>& info) {
                             return info.param.first < 600 ? "Phone" : "Tablet";
                         });

}  // namespace
