/*
 * Tests the instance container, view models with their views, scene singletons and typed events on
 * small scenes built in C++ or QML. Objects holds a root item: a test adds components, sets them
 * up, and then calls Create(), which hands the whole tree to SceneRuntime so that the components
 * start. Destroying Objects plays the part of unloading a scene. The container and the singletons
 * are reached through static calls and keep state between tests, which is why the container tests
 * reset it at both ends.
 */
#include "QmlScene.h"
#include "frame/ioc/Container.h"
#include "frame/ioc/IocController.h"
#include "frame/mvvm/View.h"
#include "frame/navigation/NavigationScreen.h"
#include "frame/navigation/Panel.h"
#include "frame/util/Singleton.h"
#include "frame/util/TypedEvents.h"
#include "support/TestSupport.h"

#include <QQuickItem>

#include <gtest/gtest.h>

using namespace folivo;
using folivo::test::LogCapture;

namespace {

class Service : public Component {
    Q_OBJECT
public:
    using Component::Component;
};

class SpecialService : public Service {
    Q_OBJECT
public:
    using Service::Service;
};

class CounterModel : public ViewModelBase {
    Q_OBJECT
public:
    using ViewModelBase::ViewModelBase;
    int Count() const { return _count; }
    void SetCount(int count) { SetProperty(_count, count, QStringLiteral("Count")); }

private:
    int _count = 0;
};

// Serves as the wrong kind of model for CounterView, whose base is bound to CounterModel.
class OtherModel : public ViewModelBase {
    Q_OBJECT
public:
    using ViewModelBase::ViewModelBase;
};

// moc does not expand templates, so under Q_MOC_RUN it is shown the plain View base, while the
// compiler gets the real ViewBase<CounterModel>. Both branches must stay in step if the base
// changes.
class CounterView
#ifdef Q_MOC_RUN
    : public View
#else
    : public ViewBase<CounterModel>
#endif
{
    Q_OBJECT
public:
    using ViewBase<CounterModel>::ViewBase;
    int rebuilds = 0;
    // Runs inside the model's notification, which lets a test change the list of attached views
    // while it is being walked.
    std::function<void()> onRebuild;

protected:
    void ViewModelUpdated() override
    {
        ++rebuilds;
        if (onRebuild) {
            onRebuild();
        }
    }
};

class Tracker
#ifdef Q_MOC_RUN
    : public SingletonComponent
#else
    : public Singleton<Tracker>
#endif
{
    Q_OBJECT
public:
    explicit Tracker(QObject* parent = nullptr) : Singleton(parent) {}
};

class Lonely
#ifdef Q_MOC_RUN
    : public SingletonComponent
#else
    : public Singleton<Lonely>
#endif
{
    Q_OBJECT
public:
    explicit Lonely(QObject* parent = nullptr) : Singleton(parent) {}
};

// A scene object with components, created the way a scene load creates them.
struct Objects {
    // Held by value, so the items and components parented to it are deleted with the struct.
    QQuickItem root;
    template <typename T>
    T* Add(QQuickItem* on = nullptr)
    {
        return new T(on != nullptr ? on : &root);
    }
    QQuickItem* Child(const QString& name)
    {
        auto* item = new QQuickItem(&root);
        item->setParent(&root);
        item->setObjectName(name);
        return item;
    }
    // Separate from Add() so that view models and lists can be set before the components start.
    void Create() { SceneRuntime::Instance().Adopt(&root); }
};

}  // namespace

TEST(Container, FirstRegistrationWinsAndOnlyTheExactTypeResolves)
{
    Container::Reset();
    Objects objects;
    auto* first = objects.Add<SpecialService>();
    auto* second = objects.Add<SpecialService>();
    Container::RegisterInstance(first);
    Container::RegisterInstance(second);
    EXPECT_EQ(Container::Resolve<SpecialService>(), first);
    LogCapture log;
    // The registered objects derive from Service, yet the lookup for Service finds nothing: a base
    // type is not matched.
    EXPECT_EQ(Container::Resolve<Service>(), nullptr);
    EXPECT_TRUE(log.Contains("Service, but no instance has been registered."));
    Container::RegisterInstance(nullptr);
    Container::RegisterInstanceForNavigation(nullptr, nullptr);
    EXPECT_TRUE(log.Contains("Registering null object is not permitted."));
    EXPECT_TRUE(log.Contains("Registering null view is not permitted."));
    Container::Reset();
}

TEST(Container, SceneControllerRegistersAndEmptiesOnRemoval)
{
    Container::Reset();
    auto objects = std::make_unique<Objects>();
    auto* service = objects->Add<Service>();
    QQuickItem* screenA = objects->Child("A");
    // The screen component sits on the same item as viewA, which is how the view's screen is
    // found. The item "bare" has no such component, so viewBare cannot be registered.
    auto* navA = objects->Add<NavigationScreen>(screenA);
    auto* viewA = objects->Add<CounterView>(screenA);
    viewA->SetIViewModel(new CounterModel(viewA));
    QQuickItem* bare = objects->Child("bare");
    auto* viewBare = new CounterView(bare);
    viewBare->SetIViewModel(new CounterModel(viewBare));
    auto* ioc = objects->Add<IocController>();
    // The null entry comes first on purpose: service must still be registered after it.
    ioc->Instances() = {nullptr, service};
    ioc->NavigationViews() = {viewA, viewBare};
    LogCapture log;
    objects->Create();
    EXPECT_EQ(Container::Resolve<Service>(), service);
    EXPECT_EQ(Container::ResolveNavigationScreen<CounterView>(), navA);
    EXPECT_TRUE(log.Contains("IocController.OnCreate failed"));  // the view without a screen stops the list

    objects.reset();  // the scene goes
    EXPECT_EQ(Container::Resolve<Service>(), nullptr);
    EXPECT_TRUE(Container::Exists());  // the lookup made a fresh, empty one
    Container::Reset();
}

TEST(ViewModel, EverySetNotifiesAndViewsRebuildWhole)
{
    Objects objects;
    auto* model = new CounterModel(&objects.root);
    auto* view = objects.Add<CounterView>();
    view->SetIViewModel(model);
    EXPECT_EQ(view->rebuilds, 0);  // attaches when it starts
    objects.Create();
    EXPECT_EQ(view->rebuilds, 1);
    model->SetCount(3);
    model->SetCount(3);
    // One rebuild from the start plus one for each of the two SetCount(3) calls gives 3. The
    // second call notifies although the value stays the same.
    EXPECT_EQ(view->rebuilds, 3);
    view->SetIViewModel(model);  // the same again: detached, attached, one rebuild
    EXPECT_EQ(view->rebuilds, 4);
    EXPECT_EQ(model->AttachedViewCount(), 1);
    view->SetIViewModel(nullptr);
    model->SetCount(1);
    EXPECT_EQ(view->rebuilds, 4);
    // The new model belongs to the root item, so it is still freed when the call throws.
    EXPECT_THROW(view->SetIViewModel(new OtherModel(&objects.root)), std::bad_cast);
}

TEST(ViewModel, AViewDetachedDuringANotificationIsNotCalled)
{
    Objects objects;
    auto* model = new CounterModel(&objects.root);
    auto* first = objects.Add<CounterView>();
    auto* second = objects.Add<CounterView>();
    first->SetIViewModel(model);
    second->SetIViewModel(model);
    objects.Create();
    // The first view is notified before the second, so its callback detaches the second in the
    // middle of the round. The second must then be skipped, and its count stays at before.
    first->onRebuild = [&] { model->DetachView(second); };
    const int before = second->rebuilds;
    model->SetCount(2);
    EXPECT_EQ(second->rebuilds, before);
    EXPECT_EQ(model->GetAttachedView(0), first);
    // An index past the last attached view gives null.
    EXPECT_EQ(model->GetAttachedView(5), nullptr);
}

TEST(ViewModel, AViewStartedWithoutViewModelFails)
{
    Objects objects;
    objects.Add<CounterView>();
    LogCapture log;
    objects.Create();
    EXPECT_TRUE(log.Contains("started without a view model"));
}

TEST(Singleton, FindsTheSceneInstanceOrMakesOneAndStaysGoneAfterRemoval)
{
    auto objects = std::make_unique<Objects>();
    auto* tracker = objects->Add<Tracker>();
    objects->Create();
    LogCapture log;
    EXPECT_EQ(Tracker::Instance(), tracker);
    EXPECT_EQ(Tracker::Instance(), tracker);
    // Two lookups log the message once: the search through the scenes happens on the first call
    // and its result is kept.
    EXPECT_EQ(log.Count("[Singleton] Using instance already created"), 1);

    // No scene holds a Lonely, so the lookup creates one on an object named after the class.
    Lonely* made = Lonely::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->Object()->objectName(),
              QStringLiteral("(singleton) ") + QString::fromUtf8(Lonely::staticMetaObject.className()));

    objects.reset();
    EXPECT_EQ(Tracker::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("already destroyed on application quit. Won't create again - returning null."));
    Objects again;
    // A new Tracker in a later scene does not bring the singleton back: once the known instance
    // has been destroyed, Instance() stays null.
    again.Add<Tracker>();
    again.Create();
    EXPECT_EQ(Tracker::Instance(), nullptr);
}

TEST(Singleton, MoreThanOneInTheScenesKeepsTheFirst)
{
    struct Pair : Objects {
    } objects;
    objects.Add<IocController>();
    objects.Add<IocController>();
    objects.Create();
    // The capture starts after Create(), so the message it finds comes from the Instance() lookup.
    LogCapture log;
    EXPECT_NE(IocController::Instance(), nullptr);
    EXPECT_TRUE(log.Contains("there should never be more than 1 singleton!"));
}

TEST(TypedEvents, CodeListenersInOrderAndRemovedByOwnerAndTag)
{
    StringEvent event;
    QObject a;
    QObject b;
    QStringList heard;
    // The address of tagA is the key, its value does not matter. Removing by owner and tag takes
    // out "a" and leaves "a2", which has the same owner but no tag.
    const char tagA = 0;
    event.AddListener(&a, [&](const QString& s) { heard << "a" + s; }, &tagA);
    event.AddListener(&b, [&](const QString& s) { heard << "b" + s; });
    event.AddListener(&a, [&](const QString& s) { heard << "a2" + s; });
    event.RemoveListener(&a, &tagA);
    event.Raise("!");
    EXPECT_EQ(heard, QStringList({"b!", "a2!"}));
}

TEST(TypedEvents, ASceneWiresAnEventWithOnRaised)
{
    test::QmlScene scene(R"(
Item {
    property int shown: 0
    property string last
    PanelFadeAlpha {
        id: panel
        objectName: "panel"
        _showCompleted.onRaised: shown += 1
    }
    OpacityGroup {}
})");
    ASSERT_NE(scene.Root(), nullptr);
    auto* panel = scene.Find<Panel>("panel");
    // Raised from C++, the event must reach the QML handler, which counts shown from 0 to 1.
    panel->ShowCompleted()->Raise();
    EXPECT_EQ(scene.Root()->property("shown").toInt(), 1);
}

#include "RegistryAndViewsTest.moc"
