/*
 * Sends events through the static tracker facade and inspects the payloads that arrive at a
 * capturing plug-in. The fixture builds a small scene with three named screens and connects the
 * facade to a navigation controller, which supplies the screen path, and to a tracker controller,
 * which passes payloads to the plug-in. The selected book comes from the app state. The tests
 * navigate, raise events and read the newest payload.
 */
#include "LibraryTestSupport.h"
#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationViewBase.h"
#include "frame/navigation/PanelKinds.h"
#include "library/analytics/FolivoTracker.h"
#include "library/model/AppState.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "support/TestSupport.h"
#include "tracking/DummyTracker.h"
#include "tracking/TrackerController.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace folivo;
using namespace folivo::library;
using tracking::valdris::ValdrisTrackerPayload;

namespace {

// Keeps what reaches the plug-in.
class CapturingTracker : public tracking::DummyTracker {
public:
    using DummyTracker::DummyTracker;
    // A payload of another type is stored as null: it still counts as sent, but its fields cannot
    // be read through Last.
    void Track(std::shared_ptr<tracking::TrackerPayload> payload) override
    {
        payloads.push_back(std::dynamic_pointer_cast<ValdrisTrackerPayload>(payload));
    }
    std::vector<std::shared_ptr<ValdrisTrackerPayload>> payloads;
};

// moc defines Q_MOC_RUN and is shown a plain base class, because it cannot work with a template as
// the base of a Q_OBJECT class. The compiler sees the real base, so the two branches have to stay
// compatible.
class PlainView
#ifdef Q_MOC_RUN
    : public folivo::NavigationView
#else
    : public NavigationViewBase<ViewModelBase>
#endif
{
    Q_OBJECT
public:
    using NavigationViewBase<ViewModelBase>::ViewBase;

protected:
    void ViewModelUpdated() override {}
};
// The three views behave alike and differ only in type, so that each screen holds a view of its
// own class.
class ViewA : public PlainView {
    Q_OBJECT
public:
    using PlainView::PlainView;
};
class ViewB : public PlainView {
    Q_OBJECT
public:
    using PlainView::PlainView;
};
class ViewC : public PlainView {
    Q_OBJECT
public:
    using PlainView::PlainView;
};

class TrackingFacade : public test::LibraryTest {
protected:
    // The order matters: the shared container and the app state are cleared before anything is
    // built, auto-registration is on before the screens exist, and the scene is adopted last, when
    // the whole tree is wired.
    void SetUp() override
    {
        test::LibraryTest::SetUp();
        Container::Reset();
        AppState::Reset();
        plugIn = new CapturingTracker(&root);
        controller = new tracking::TrackerController(&root);
        controller->SetLinkedTracker(plugIn);
        navigation = new NavigationController(&root);
        navigation->SetAutoRegisterNavigationScreens(true);
        a = AddScreen<ViewA>("A");
        b = AddScreen<ViewB>("B");
        c = AddScreen<ViewC>("C");
        facade = new FolivoTracker(&root);
        facade->SetNavigationController(navigation);
        facade->SetTrackerController(controller);
        SceneRuntime::Instance().Adopt(&root);
    }
    void TearDown() override
    {
        AppState::Reset();
        Container::Reset();
        test::LibraryTest::TearDown();
    }
    // Puts a screen, its fade and opacity helpers and a view of type V on one new item. The item's
    // name is what later shows up as the screen title and as a part of the location.
    template <typename V>
    NavigationScreen* AddScreen(const QString& name)
    {
        auto* item = new QQuickItem(&root);
        item->setObjectName(name);
        auto* screen = new NavigationScreen(item);
        new PanelFadeAlpha(item);
        new OpacityGroup(item);
        new V(item);
        return screen;
    }
    // Needs at least one captured payload, since back() on an empty vector is undefined.
    const ValdrisTrackerPayload& Last() const { return *plugIn->payloads.back(); }

    // The objects made in SetUp get this item, or an item below it, as their parent. The pointers
    // that follow do not own anything, and the root outlives TearDown.
    QQuickItem root;
    CapturingTracker* plugIn = nullptr;
    tracking::TrackerController* controller = nullptr;
    NavigationController* navigation = nullptr;
    NavigationScreen* a = nullptr;
    NavigationScreen* b = nullptr;
    NavigationScreen* c = nullptr;
    FolivoTracker* facade = nullptr;
};

}  // namespace

// The head carries the screen path and the selected book's ISBN digits; each event fills its own fields.
TEST_F(TrackingFacade, EventsCarryPathBookAndTheirFields)
{
    // Sent before any navigation or selection: location and product id are empty strings, and the
    // title reads "none".
    FolivoTracker::TrackEvent(FolivoTracker::ScreenViewed, {"id"});
    ASSERT_EQ(plugIn->payloads.size(), 1u);
    EXPECT_EQ(Last().Head.Location, QString(""));
    EXPECT_EQ(Last().Head.SalesProductId, QString(""));
    EXPECT_EQ(Last().Event.EventPayload.ScreenTitle, QString("none"));
    EXPECT_EQ(Last().Event.EventSubject, QString("user"));

    // Three steps in a row make the path A/B/C, and the title is its last part, C.
    navigation->NavigateTo(a, NavigationParameters::None(), true, false);
    navigation->NavigateTo(b, NavigationParameters::None(), false, false);
    navigation->NavigateTo(c, NavigationParameters::None(), false, false);
    auto publication = std::make_shared<Publication>();
    // The hyphens are dropped for the product id, which leaves the 13 digits 9783120000001.
    publication->isbn = "978-3-12-000000-1";
    PublicationViewModel book(publication);
    AppState::SetCurrentSelectedPublicationViewModel(&book);
    FolivoTracker::TrackEvent(FolivoTracker::LastScreenViewed, {"id"});
    EXPECT_EQ(Last().Head.Location, QString("A/B/C"));
    EXPECT_EQ(Last().Head.SalesProductId, QString("9783120000001"));
    EXPECT_EQ(Last().Event.EventPayload.ScreenTitle, QString("C"));

    FolivoTracker::TrackEvent(FolivoTracker::UserSettingsUpdateLanguage, {"DE"});
    EXPECT_EQ(Last().Event.EventPayload.ProfileLanguageSetting, QString("DE"));
    // The first argument becomes the title and the second the id. The language set by the event
    // before must not show up here.
    FolivoTracker::TrackEvent(FolivoTracker::BookDownload, {"Zahlenwege", "9783120000001"});
    EXPECT_EQ(Last().Event.EventPayload.AssetTitle, QString("Zahlenwege"));
    EXPECT_EQ(Last().Event.EventPayload.AssetId, QString("9783120000001"));
    EXPECT_FALSE(Last().Event.EventPayload.ProfileLanguageSetting.has_value());
    // With a single argument the id stays unset, although the previous event carried one.
    FolivoTracker::TrackEvent(FolivoTracker::ChapterRemoved, {"Brüche"});
    EXPECT_EQ(Last().Event.EventPayload.AssetTitle, QString("Brüche"));
    EXPECT_FALSE(Last().Event.EventPayload.AssetId.has_value());
    FolivoTracker::TrackEvent(FolivoTracker::AssetRequest, {"video.mp4"});
    EXPECT_EQ(Last().Event.EventPayload.AssetFilename, QString("video.mp4"));

    // An unknown event is logged and not sent; the templates are not changed by a send.
    test::LogCapture log;
    const size_t sent = plugIn->payloads.size();
    FolivoTracker::TrackEvent("no-such-event", {});
    EXPECT_EQ(plugIn->payloads.size(), sent);
    EXPECT_TRUE(log.Contains("Error: Template with eventId: no-such-event not found."));
    // Had a send written into its template, a title such as "Brüche" would still be found here.
    for (const auto& t : facade->Templates()) {
        EXPECT_FALSE(t->Event.EventPayload.AssetTitle.has_value());
    }
}

// The last screen is reported just before the tracker flushes on pause.
TEST_F(TrackingFacade, LastScreenBeforePause)
{
    // The screen's parent is the item made in AddScreen, so the screen tracker sits beside the
    // screen it reports on.
    auto* item = qobject_cast<QQuickItem*>(b->parent());
    auto* screenTracker = new FolivoScreenTracker(item);
    screenTracker->SetId("b-screen");
    // The fixture adopted the scene before this tracker existed, so its item is adopted again.
    SceneRuntime::Instance().Adopt(item);
    navigation->NavigateTo(a, NavigationParameters::None(), true, false);
    navigation->NavigateTo(b, NavigationParameters::None(), false, false);
    // Drops whatever the navigation has sent, so the count below covers the pause alone.
    plugIn->payloads.clear();
    plugIn->ApplicationWillPause().Raise();
    ASSERT_EQ(plugIn->payloads.size(), 1u);
    EXPECT_EQ(Last().Event.EventId, FolivoTracker::LastScreenViewed);
    // The title is the item's name "B", not the id "b-screen" given to the screen tracker.
    EXPECT_EQ(Last().Event.EventPayload.ScreenTitle, QString("B"));
}

#include "TrackingFacadeTest.moc"
