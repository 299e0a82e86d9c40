/*
 * Tests the navigation stack: which screens it holds, in what order their views are told, and when
 * their panels appear and vanish. Stack builds a controller with four screens, and each screen's
 * view writes its hooks into one shared journal. Navigation calls run the "from" and "to" hooks at
 * once, while the "complete" hooks and the hiding follow as the test clock advances, so the tests
 * check before and after a clock step. NavigationHelper and the back button reach the controller
 * through the global Container, which Stack fills and resets.
 */
#include "frame/ioc/Container.h"
#include "frame/navigation/NavigationCommandMB.h"
#include "frame/navigation/NavigationController.h"
#include "frame/navigation/NavigationHelper.h"
#include "frame/navigation/NavigationViewBase.h"
#include "frame/navigation/PanelKinds.h"
#include "frame/navigation/QelPanel.h"
#include "support/TestSupport.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace folivo;
using folivo::test::Clock;

namespace {

// Shared by the views of all tests in this file; Stack clears it, and tests clear it again when an
// earlier navigation should not count.
QStringList journal;

class ScreenModel : public ViewModelBase {
    Q_OBJECT
public:
    using ViewModelBase::ViewModelBase;
};

// A screen's view that writes every hook into the journal as "<screen>.<hook>".
class RecordingView
#ifdef Q_MOC_RUN
    : public NavigationView
#else
    : public NavigationViewBase<ScreenModel>
#endif
{
    Q_OBJECT
public:
    using NavigationViewBase<ScreenModel>::ViewBase;
    void OnNavigatedTo(const NavigationParameters& p) override { Write("to", p); }
    void OnNavigatedToComplete(const NavigationParameters& p) override { Write("toComplete", p); }
    void OnNavigatedFrom(const NavigationParameters& p) override { Write("from", p); }
    void OnNavigatedFromComplete(const NavigationParameters& p) override { Write("fromComplete", p); }
    // The bag of the latest hook; an earlier one is overwritten, so read it before the next
    // navigation.
    NavigationParameters last = NavigationParameters::None();

protected:
    void ViewModelUpdated() override {}

private:
    void Write(const char* hook, const NavigationParameters& p)
    {
        last = p;
        // The object is the screen's item, whose name was set in Stack::Add, giving entries such
        // as "A.from".
        journal << Object()->objectName() + QLatin1Char('.') + QLatin1String(hook);
    }
};

// Each screen gets a view class of its own because screens are looked up by view type; with one
// shared class, GetScreen could not tell B from A.
class ViewA : public RecordingView {
    Q_OBJECT
public:
    using RecordingView::RecordingView;
};
class ViewB : public RecordingView {
    Q_OBJECT
public:
    using RecordingView::RecordingView;
};
class ViewC : public RecordingView {
    Q_OBJECT
public:
    using RecordingView::RecordingView;
};
class ViewD : public RecordingView {
    Q_OBJECT
public:
    using RecordingView::RecordingView;
};

// A controller with screens A to D (fading panels), A as its start screen, views registered by the controller.
struct Stack {
    // Owns the controller and the screen items as its children, and being the first member it is
    // destroyed last.
    QQuickItem root;
    NavigationController* controller = nullptr;
    QMap<QString, NavigationScreen*> screens;
    QMap<QString, QQuickItem*> objects;
    QMap<QString, RecordingView*> views;

    // The options leave the stack empty at the start, or give B a Qel panel, which the tests of
    // custom transitions need.
    explicit Stack(bool startWithA = true, bool qelOnB = false)
    {
        // Removes a controller that an earlier test may have registered, before a new one is made.
        Container::Reset();
        journal.clear();
        controller = new NavigationController(&root);
        controller->SetAutoRegisterNavigationScreens(true);
        Add<ViewA>("A");
        Add<ViewB>("B", qelOnB);
        Add<ViewC>("C");
        Add<ViewD>("D");
        if (startWithA) {
            // Set before the scene is adopted, so that the start run below already finds it.
            controller->SetStartScreen(screens["A"]);
        }
        // NavigationHelper and BackButton find the controller here; NavigationCommandMB does not
        // and must be given one.
        Container::RegisterInstance(controller);
        SceneRuntime::Instance().Adopt(&root);
        // Lets the start screen open, so a test begins with A in place.
        Clock().Advance(0.1);
        // Drops the hooks of that opening, so the journal starts with the test's own navigation.
        journal.clear();
    }
    // Takes the controller out of the global container before root deletes it.
    ~Stack() { Container::Reset(); }

    // Builds one screen: an item with the screen component, a panel, an opacity group and a view
    // with its model. The name becomes the key in the three maps and the prefix in the journal.
    template <typename V>
    void Add(const QString& name, bool qel = false)
    {
        auto* item = new QQuickItem(&root);
        item->setParent(&root);
        item->setObjectName(name);
        item->setSize({400, 800});
        screens[name] = new NavigationScreen(item);
        // Either panel fades, but the Qel panel is the kind that can take a custom transition.
        if (qel) {
            auto* panel = new QelPanel(item);
            auto* fade = new TweenParameters(panel);
            fade->type = TweenParameters::AlphaFade;
            panel->TweenRecords() << fade;
        } else {
            new PanelFadeAlpha(item);
        }
        new OpacityGroup(item);
        auto* view = new V(item);
        view->SetIViewModel(new ScreenModel(view));
        views[name] = view;
        objects[name] = item;
    }
    // Lists the stack from the bottom to the top, so the last name is the current screen.
    QStringList Names() const
    {
        QStringList names;
        for (NavigationScreen* s : controller->CurrentStack()) {
            names << s->Name();
        }
        return names;
    }
    // Here root is the flag that asks for a new stack and hides the member of the same name.
    void Push(const QString& name, bool root = false, bool animate = true)
    {
        controller->NavigateTo(screens[name], NavigationParameters::None(), root, animate);
    }
};

}  // namespace

TEST(Navigation, StartScreenOpensAsRootWithoutAnimation)
{
    Stack stack;
    EXPECT_EQ(stack.Names(), QStringList({"A"}));
    EXPECT_TRUE(stack.screens["A"]->IsActive());
    EXPECT_TRUE(stack.objects["A"]->isVisible());
    // B has been built like A but not opened, so its item must be hidden by the start run.
    EXPECT_FALSE(stack.objects["B"]->isVisible());
    EXPECT_EQ(stack.controller->ToString(), "NavigationStack: /A");
}

TEST(Navigation, PushTellsBothScreensAndHidesTheOldOneOnlyAfterTheNewHasShown)
{
    Stack stack;
    NavigationParameters bag;
    bag.Add("publication", 7);
    // The controller adds its own entries to the bag that is passed in, which is why the checks
    // below can read them from the caller's variable.
    stack.controller->NavigateTo(stack.screens["B"], bag, false, true);
    EXPECT_EQ(journal, QStringList({"A.from", "B.to"}));
    // The old screen is inactive at once but stays visible under the new one until that has
    // finished fading in.
    EXPECT_TRUE(stack.objects["A"]->isVisible());
    EXPECT_FALSE(stack.screens["A"]->IsActive());
    Clock().Advance(0.45);
    EXPECT_EQ(journal, QStringList({"A.from", "B.to", "B.toComplete", "A.fromComplete"}));
    EXPECT_FALSE(stack.objects["A"]->isVisible());
    EXPECT_EQ(stack.Names(), QStringList({"A", "B"}));
    // A key can occur twice: the new screen is added first and the old one second, and GetValues
    // keeps that order.
    EXPECT_EQ(bag.Keys(),
              QStringList({"publication", "ScreenStack", "targetScreen", "NavigationScreen", "NavigationScreen"}));
    EXPECT_EQ(bag.GetValues<NavigationScreen*>("NavigationScreen"),
              QList<NavigationScreen*>({stack.screens["B"], stack.screens["A"]}));
    EXPECT_EQ(bag.LastScreen(), stack.screens["A"]);
    EXPECT_EQ(bag.NewScreen(), stack.screens["B"]);
    EXPECT_FALSE(bag.NewScreenIsRootScreen());

    journal.clear();
    stack.Push("B");  // already on the stack: nothing at all
    // A lies below B, and asking for it does not go back to it either.
    stack.Push("A");
    Clock().Advance(0.5);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(stack.Names(), QStringList({"A", "B"}));
}

TEST(Navigation, BackClosesTheTopAndStopsAtTheMinimum)
{
    Stack stack;
    stack.Push("B");
    Clock().Advance(0.5);
    journal.clear();
    // The helper finds the controller in the container and reports whether it went back.
    EXPECT_TRUE(NavigationHelper::NavigateBack());
    EXPECT_EQ(journal, QStringList({"B.from", "A.to"}));
    EXPECT_TRUE(stack.views["A"]->last.NavigatesBack());
    EXPECT_EQ(stack.views["A"]->last.LastScreen(), stack.screens["B"]);
    Clock().Advance(0.5);
    EXPECT_EQ(journal.last(), "B.fromComplete");
    EXPECT_FALSE(stack.objects["A"]->isVisible());  // uncovered by hooks only: the panel stays as it was
    EXPECT_EQ(stack.Names(), QStringList({"A"}));
    // One screen is left, which is the default minimum, so going back is refused and A stays.
    EXPECT_FALSE(NavigationHelper::CanNavigateBack());
    EXPECT_FALSE(NavigationHelper::NavigateBack());
    EXPECT_EQ(stack.Names(), QStringList({"A"}));

    // With a minimum of 0 the last screen can be closed too, and the stack may become empty.
    stack.controller->SetMinScreenCountForNavigateBack(0);
    EXPECT_TRUE(stack.controller->CanNavigateBack());
    stack.controller->NavigateBack(false);
    EXPECT_TRUE(stack.Names().isEmpty());
}

TEST(Navigation, BackShowsTheUncoveredPanelAgainWhenItClosesOnNavigateFrom)
{
    Stack stack;
    // Compare the test above: with this flag A's panel was closed when B came, so going back has
    // to show it again.
    stack.screens["A"]->SetClosePanelOnNavigateFrom(true);
    stack.Push("B");
    Clock().Advance(0.5);
    stack.controller->NavigateBack(true);
    Clock().Advance(0.5);
    EXPECT_TRUE(stack.objects["A"]->isVisible());
    // The push gave A no such hook and the opening was cleared from the journal, so this entry
    // comes from the return.
    EXPECT_TRUE(journal.contains("A.toComplete"));
}

TEST(Navigation, RootNavigationClosesTheStack)
{
    Stack stack;
    stack.Push("B");
    Clock().Advance(0.5);
    journal.clear();
    stack.Push("C", true);
    EXPECT_EQ(journal, QStringList({"B.from", "C.to"}));  // A, inactive already, hears nothing
    // The stack is replaced inside the call, before the animations have run.
    EXPECT_EQ(stack.Names(), QStringList({"C"}));
    Clock().Advance(0.5);
    EXPECT_TRUE(journal.contains("C.toComplete"));
    EXPECT_TRUE(journal.contains("B.fromComplete"));
    EXPECT_FALSE(stack.objects["A"]->isVisible());
    EXPECT_FALSE(stack.objects["B"]->isVisible());

    // Root to the screen on top: it is left and shown again, and what was below goes after the show.
    stack.Push("D");
    Clock().Advance(0.5);
    journal.clear();
    // D is on top of C here. Its view gets both hooks although the screen does not change, and C
    // is dropped from the stack.
    stack.Push("D", true);
    EXPECT_EQ(journal, QStringList({"D.from", "D.to"}));
    EXPECT_EQ(stack.Names(), QStringList({"D"}));
}

TEST(Navigation, MovePanelToTopShowsOverTheOldStackAndHidesItAfterwards)
{
    Stack stack;
    stack.controller->SetMovePanelToTopOnShow(true);
    stack.Push("B");
    Clock().Advance(0.5);
    stack.Push("C", true);
    // Later children are painted above earlier ones, so being last puts C in front of the old
    // panels.
    EXPECT_EQ(stack.root.childItems().last(), stack.objects["C"]);
    // The old top stays visible behind C until the show has finished, so no gap appears between
    // the two.
    EXPECT_TRUE(stack.objects["B"]->isVisible());
    Clock().Advance(0.5);
    EXPECT_FALSE(stack.objects["B"]->isVisible());
    EXPECT_FALSE(stack.objects["A"]->isVisible());
    EXPECT_EQ(stack.Names(), QStringList({"C"}));
}

TEST(Navigation, CustomHideUsesTheTransitionForTheOldTopOnly)
{
    Stack stack(true, true);
    // C comes between A and B, so the old stack has screens below its top when it is closed.
    stack.Push("C");
    Clock().Advance(0.5);
    stack.Push("B");  // B's panel is a Qel panel
    Clock().Advance(1.0);
    ASSERT_TRUE(stack.objects["B"]->isVisible());
    TweenParameters fade;
    fade.type = TweenParameters::AlphaFade;
    fade.speed = 2;
    // The one list of tweens serves here for hiding; the next test uses the same construction for
    // showing.
    QelTransition custom({&fade}, {}, nullptr);
    NavigationParameters bag;
    bag.Add("customHide", &custom);
    stack.controller->NavigateTo(stack.screens["D"], bag, true, true);
    // The sequence exists as soon as the navigation was called, which proves that the panel picked
    // up the transition.
    EXPECT_EQ(custom.HideSequence() != nullptr, true);
    Clock().Advance(1.0);
    EXPECT_GT(stack.objects["B"]->opacity(), 0.0);  // still fading on the custom two seconds
    // Together 2.5 seconds, past the end of the two-second fade.
    Clock().Advance(1.5);
    EXPECT_EQ(stack.objects["B"]->opacity(), 0.0);
}

TEST(Navigation, CustomShowNeedsAQelPanel)
{
    Stack stack(true, true);
    TweenParameters fade;
    fade.type = TweenParameters::AlphaFade;
    fade.speed = 2;
    QelTransition custom({&fade}, {}, nullptr);
    NavigationParameters toC;
    toC.Add("customShow", &custom);
    stack.controller->NavigateTo(stack.screens["C"], toC, false, true);  // a fading panel: shown the plain way
    // No sequence was made, so the plain panel ignored the transition, and the short wait below is
    // enough for its own fade.
    EXPECT_EQ(custom.ShowSequence(), nullptr);
    Clock().Advance(0.5);
    EXPECT_EQ(stack.objects["C"]->opacity(), 1.0);

    NavigationParameters toB;
    toB.Add("customShow", &custom);
    stack.controller->NavigateTo(stack.screens["B"], toB, false, true);  // B's Qel panel takes the transition
    ASSERT_NE(custom.ShowSequence(), nullptr);
    // Halfway through two seconds, so B cannot be opaque yet; the next step brings it to 2.1.
    Clock().Advance(1.0);
    EXPECT_LT(stack.objects["B"]->opacity(), 1.0);
    Clock().Advance(1.1);
    EXPECT_EQ(stack.objects["B"]->opacity(), 1.0);
}

TEST(Navigation, WholeStackAtOnce)
{
    // Without a start screen the stack is empty, so the four names below come from this one call.
    Stack stack(false);
    // The list runs from bottom to top, and the last screen is the one that gets shown.
    stack.controller->NavigateTo({stack.screens["A"], stack.screens["B"], stack.screens["C"], stack.screens["D"]},
                                 NavigationParameters::None(), false);
    EXPECT_EQ(stack.Names(), QStringList({"A", "B", "C", "D"}));
    EXPECT_EQ(stack.controller->ToString(), "NavigationStack: /A/B/C/D");
    Clock().Advance(0.2);
    EXPECT_TRUE(stack.objects["D"]->isVisible());
    EXPECT_FALSE(stack.objects["A"]->isVisible());
}

TEST(Navigation, HelperNavigatesByViewTypeAndLeavesTheCurrentScreen)
{
    Stack stack;
    EXPECT_EQ(NavigationHelper::GetScreen<ViewB>(), stack.screens["B"]);
    // A is already the current screen: the helper still returns it, but no hook runs.
    EXPECT_EQ(NavigationHelper::NavigateTo<ViewA>(), stack.screens["A"]);
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_EQ(NavigationHelper::NavigateTo<ViewC>(), stack.screens["C"]);
    EXPECT_EQ(NavigationHelper::GetCurrentScreen(), stack.screens["C"]);
    EXPECT_TRUE(NavigationHelper::IsScreenInStack(stack.screens["A"]));
    // Without a registered controller the helper answers with null or false instead of throwing.
    Container::Reset();
    EXPECT_EQ(NavigationHelper::NavigateTo<ViewD>(), nullptr);
    EXPECT_FALSE(NavigationHelper::CanNavigateBack());
}

TEST(Navigation, DetachedScreensStayOffTheStack)
{
    Stack stack;
    stack.controller->OpenDetached(stack.screens["D"], NavigationParameters::None(), true);
    EXPECT_EQ(stack.controller->LastOpenedDetachedScreen(), stack.screens["D"]);
    // A is not told, as a detached screen does not replace the current one.
    EXPECT_EQ(journal, QStringList({"D.to"}));
    EXPECT_TRUE(stack.views["D"]->last.NavigatesDetached());
    stack.controller->CloseDetached(stack.screens["D"], NavigationParameters::None(), true);
    // The reference is cleared within the call, without waiting for the closing animation.
    EXPECT_EQ(stack.controller->LastOpenedDetachedScreen(), nullptr);
    EXPECT_EQ(stack.Names(), QStringList({"A"}));
}

TEST(Navigation, CommandAndBackButton)
{
    Stack stack;
    auto* command = new NavigationCommandMB(stack.objects["A"]);
    auto* pair = new StringKvp(command);
    pair->Key = "scanMode";
    pair->Value = "2";
    command->Pairs() << pair;
    command->SetTargetScreen(stack.screens["B"]);
    // The container holds a controller at this point, yet the command throws: it has to be given
    // one explicitly.
    EXPECT_THROW(command->NavigateTo(), std::runtime_error);
    command->SetNavigationController(stack.controller);
    command->NavigateTo();
    // The pair holds the text "2", and the bag converts it when it is read as an int.
    EXPECT_EQ(stack.views["B"]->last.GetValue<int>("scanMode"), 2);
    Clock().Advance(0.5);

    auto* back = new BackButton(stack.objects["B"]);
    back->OnBackButtonClicked();  // the screen's view goes back on the registered controller
    EXPECT_EQ(stack.Names(), QStringList({"A"}));
}

#include "NavigationTest.moc"
