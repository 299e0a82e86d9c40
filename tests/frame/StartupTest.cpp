/*
 * Runs the startup chain with small fake steps and checks the order of events and the single
 * result it ends with. A test builds a Chain, adds collections of linked steps, calls Initialize()
 * on the controller and moves the test clock; steps then report, and listeners write each report
 * into one journal. Other tests attach a scene changer that acts on the chain's result, or run the
 * upgrade wipe on temporary folders. The journal, the clock, the preference store and the base
 * path are shared between tests, so each test sets up what it relies on.
 */
#include "frame/settings/IOConfig.h"
#include "frame/startup/AppInitializeController.h"
#include "frame/startup/AppInitializer_Upgrade_FV2_to_FV3.h"
#include "frame/startup/AppInitialzedSceneChanger.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace folivo;
using folivo::test::Clock;
using folivo::test::LogCapture;

namespace {

// The journal of the running test. Both the steps and the listeners in Chain append to it, which
// makes their relative order visible; the Chain constructor empties it.
QStringList events;

// A step that succeeds or fails, at once or after some seconds.
class TestStep : public AppInitializer {
    Q_OBJECT
public:
    // A negative delay, the default, makes the step report from within Initialize() itself. Zero
    // or more goes through CallLater.
    TestStep(QObject* parent, QString name, bool succeeds, double after = -1)
        : AppInitializer(parent), _name(std::move(name)), _succeeds(succeeds), _after(after)
    {
        // The listeners in Chain only get the step's pointer and write its objectName, so the name
        // has to be set here.
        setObjectName(_name);
    }
    int starts = 0;
    void Initialize() override
    {
        ++starts;
        events << "start " + _name;
        auto report = [this] {
            if (_succeeds) {
                ReportInitialized();
            } else {
                ReportFailed("broken " + _name);
            }
        };
        if (_after < 0) {
            report();
        } else {
            // Unscaled time keeps the delay the same when a test changes the time scale, as the
            // scene changer test does.
            CallLater(_after, report, TimeKind::Unscaled);
        }
    }

private:
    QString _name;
    bool _succeeds;
    double _after;
};

// A controller under a root item, with listeners that record everything it raises. The root is
// declared first because the controller's initialiser takes its address, and members are
// initialised in order of declaration.
struct Chain {
    QQuickItem root;
    AppInitializeController* controller = new AppInitializeController(&root);
    QList<InitResult::ResultType> results;

    Chain()
    {
        events.clear();
        // Turned off before the controller is adopted, so that the chain begins with the test's
        // own Initialize() call, when the collections are in place.
        controller->SetInitOnStart(false);
        SceneRuntime::Instance().Adopt(&root);
        controller->InitFinished()->AddListener([this](InitResult r) {
            results << r.Type;
            events << "finished " + InitResult::Name(r.Type);
        });
        controller->InitializerFinished()->AddListener([](AppInitializer* s) { events << "ok " + s->objectName(); });
        controller->InitializerFailed()->AddListener(
            [](AppInitializer* s, const QString& m) { events << "failed " + s->objectName() + ": " + m; });
    }
    // Creating a step does not start it. It only runs once it is linked into a collection and the
    // chain gets to it.
    TestStep* Step(const QString& name, bool succeeds, double after = -1)
    {
        auto* step = new TestStep(&root, name, succeeds, after);
        SceneRuntime::Instance().Adopt(step);
        return step;
    }
    // Collections are appended in call order, and this is the order in which the chain works
    // through them.
    AppInitializerCollection* Collection(bool parallel, bool breakOnFail, QList<AppInitializerCollectionLink*> links)
    {
        auto* collection = new AppInitializerCollection(&root);
        collection->SetParallelInit(parallel);
        collection->SetBreakOnFail(breakOnFail);
        collection->AppInitializers() = std::move(links);
        controller->Collections() << collection;
        return collection;
    }
    // With breakInitOnFail set, a failure of this one step ends the whole chain at once. The step
    // may be null, which the test on empty entries makes use of.
    AppInitializerCollectionLink* Link(AppInitializer* step, bool breakInitOnFail = false)
    {
        return new AppInitializerCollectionLink(step, breakInitOnFail, &root);
    }
};

}  // namespace

TEST(StartupChain, NoCollectionsSucceedsAtOnce)
{
    Chain chain;
    LogCapture log;
    chain.controller->Initialize();
    EXPECT_EQ(chain.results, QList<InitResult::ResultType>({InitResult::Success}));
    EXPECT_TRUE(log.Contains("No AppInitializerCollections Set"));
}

TEST(StartupChain, ParallelCollectionEndsAtItsLastReportWhicheverStepGivesIt)
{
    Chain chain;
    chain.Collection(true, false,
                     {chain.Link(chain.Step("s1", true, 0.3)), chain.Link(chain.Step("s2", true, 0.1)),
                      chain.Link(chain.Step("s3", true, 0.2))});
    chain.controller->Initialize();
    // All three have started before any has reported, which is what sets parallel apart from
    // sequential.
    EXPECT_EQ(events, QStringList({"start s1", "start s2", "start s3"}));
    // At 0.25 s2 (0.1) and s3 (0.2) have reported and s1 (0.3) has not, so there is no result yet.
    // The next 0.1 brings the time to 0.35 and with it s1.
    Clock().Advance(0.25);
    EXPECT_TRUE(chain.results.isEmpty());
    Clock().Advance(0.1);
    EXPECT_EQ(events.mid(3), QStringList({"ok s2", "ok s3", "ok s1", "finished Success"}));
}

TEST(StartupChain, SequentialStepsWaitAndAFailureContinues)
{
    Chain chain;
    chain.Collection(false, false, {chain.Link(chain.Step("s1", false, 0.1)), chain.Link(chain.Step("s2", true, 0.1))});
    LogCapture log;
    chain.controller->Initialize();
    EXPECT_EQ(events, QStringList({"start s1"}));
    // s1 fails at 0.1, and only then does s2 start, to report at 0.2. One advance of 0.3 covers
    // both.
    Clock().Advance(0.3);
    EXPECT_EQ(events,
              QStringList({"start s1", "failed s1: broken s1", "start s2", "ok s2", "finished FailAndContinue"}));
    // A single failure writes this text three times.
    EXPECT_EQ(log.Count("Something went wrong on AppInitialize : s1 (TestStep) ! So what to do?"), 3);
}

TEST(StartupChain, BreakOnFailCollectionFinishesItsStepsThenStopsTheChain)
{
    Chain chain;
    // Kept in a variable so that its start count can be read at the end. It goes into the second
    // collection, which must not be reached.
    TestStep* later = chain.Step("later", true);
    chain.Collection(
        false, true,
        {chain.Link(chain.Step("s1", true)), chain.Link(chain.Step("s2", false)), chain.Link(chain.Step("s3", true))});
    chain.Collection(true, false, {chain.Link(later)});
    chain.controller->Initialize();
    // The failure of s2 does not cut its own collection short: s3 still runs, and the break takes
    // effect after it.
    EXPECT_TRUE(events.contains("start s3"));
    EXPECT_EQ(chain.results, QList<InitResult::ResultType>({InitResult::FailAndBreak}));
    EXPECT_EQ(later->starts, 0);
}

TEST(StartupChain, BreakingStepEndsAtOnceAndLaterReportsRaiseNoSecondResult)
{
    Chain chain;
    chain.Collection(true, false,
                     {chain.Link(chain.Step("slow", true, 0.5)), chain.Link(chain.Step("bad", false, 0.1), true)});
    chain.controller->Initialize();
    // "bad" fails at 0.1 through a breaking link, so the result is there while "slow" is still
    // waiting for 0.5.
    Clock().Advance(0.2);
    EXPECT_EQ(chain.results, QList<InitResult::ResultType>({InitResult::FailAndBreak}));
    // Now at 0.7, "slow" has reported into a chain that is already over. Its own event is still
    // raised, but no second result.
    Clock().Advance(0.5);
    EXPECT_TRUE(events.contains("ok slow"));
    EXPECT_EQ(chain.results.size(), 1);
}

TEST(StartupChain, EmptyEntriesAreLoggedAndSkipped)
{
    Chain chain;
    chain.Collection(true, false, {chain.Link(chain.Step("s1", true))});
    chain.controller->Collections() << nullptr;
    // Together with the null collection above and the empty one below, this covers four kinds of
    // gap: no collection, no link, a link without a step, and a collection without links. None
    // counts as a failure, so the result is Success.
    chain.Collection(true, false, {nullptr, chain.Link(nullptr), chain.Link(chain.Step("s2", true))});
    chain.Collection(true, false, {});
    LogCapture log;
    chain.controller->Initialize();
    EXPECT_TRUE(log.Contains("Attention, a appInitializer list is null / or has no entries!"));
    EXPECT_TRUE(log.Contains("Attention, an appInitializer is null / not linked in the list!"));
    EXPECT_TRUE(log.Contains("No AppInitializer set"));
    EXPECT_TRUE(log.Contains("No AppInitializers Set"));
    EXPECT_TRUE(events.contains("ok s1") && events.contains("ok s2"));
    EXPECT_EQ(chain.results, QList<InitResult::ResultType>({InitResult::Success}));
}

TEST(StartupChain, SceneChangerWaitsForTheUnscaledMinimum)
{
    struct Case {
        double resultAfter;
        double expectTriggerBy;
    };
    // The scene change comes at the later of two moments, the result and a minimum of one second.
    // A result at 0.2 has to wait until 1.0, while one at 3.0 triggers straight away. Each is
    // checked 0.05 before and after.
    for (const Case c : {Case{0.2, 1.0}, Case{3.0, 3.0}}) {
        Chain chain;
        chain.Collection(true, false, {chain.Link(chain.Step("s", true, c.resultAfter))});
        auto* changer = new AppInitialzedSceneChanger(&chain.root);
        changer->setProperty("_appInitializeController", QVariant::fromValue(chain.controller));
        changer->setProperty("_sceneToLoadAfterInitSuccess", "Main");
        SceneRuntime::Instance().Adopt(changer);
        chain.controller->Initialize();
        // At this scale 1.05 real seconds are only about 0.26 scaled ones, so a minimum measured
        // in scaled time would miss the second check.
        Clock().SetTimeScale(0.25);  // the minimum counts real time
        Clock().Advance(c.expectTriggerBy - 0.05);
        EXPECT_FALSE(changer->SceneChangeTriggered()) << c.resultAfter;
        Clock().Advance(0.1);
        // The clock outlives the loop pass, so the scale goes back to 1 for the next case and
        // later tests.
        Clock().SetTimeScale(1);
        EXPECT_TRUE(changer->SceneChangeTriggered()) << c.resultAfter;
        EXPECT_EQ(changer->TriggeredScene(), "Main");
    }
}

TEST(StartupChain, SceneChangerStaysForAResultWithoutScene)
{
    Chain chain;
    chain.Collection(true, true, {chain.Link(chain.Step("bad", false))});
    auto* changer = new AppInitialzedSceneChanger(&chain.root);
    changer->setProperty("_appInitializeController", QVariant::fromValue(chain.controller));
    changer->setProperty("_sceneToLoadAfterInitSuccess", "Main");
    // The changer must be in place before Initialize(), because the step fails synchronously and
    // the result is raised inside that call.
    SceneRuntime::Instance().Adopt(changer);
    LogCapture log;
    chain.controller->Initialize();
    // Well past the one-second minimum, so waiting cannot be why no scene change was triggered.
    Clock().Advance(1.5);
    EXPECT_TRUE(log.Contains("OnAppInitialized : FailAndBreak"));
    EXPECT_FALSE(changer->SceneChangeTriggered());
}

TEST(UpgradeWipe, RunsOnceDeletesFoldersOnlyAndFollowsNoLinks)
{
    QTemporaryDir data;
    // The target of both links. Should the wipe follow either of them, keep.txt would be gone.
    QTemporaryDir outside;
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement.
    QFile(outside.filePath("keep.txt")).open(QIODevice::WriteOnly);
    QDir(data.path()).mkpath("files/books/a");
    QDir(data.path()).mkpath("old");
    QFile(data.filePath("files/books/a/page.png")).open(QIODevice::WriteOnly);
    QFile(data.filePath("root.txt")).open(QIODevice::WriteOnly);
    QFile::link(outside.path(), data.filePath("files/linked"));
    QFile::link(outside.path(), data.filePath("toplink"));
    IOConfig::SetPersistentDataPath(data.path());

    PreferenceStore& prefs = PreferenceStore::Instance();
    prefs.Open(data.filePath("preferences.json"));
    prefs.SetString("old", "value");
    // With the marker at 1 the first Run() has to leave everything alone. Deleting the marker
    // further down lets the second one do its work.
    prefs.SetInt("Upgrade_to_FV3_Done", 1);
    AppInitializer_Upgrade_FV2_to_FV3::Run();
    EXPECT_TRUE(QDir(data.filePath("old")).exists());  // the marker holds

    prefs.DeleteKey("Upgrade_to_FV3_Done");
    AppInitializer_Upgrade_FV2_to_FV3::Run();
    // The preferences are wiped as well, and the marker is then present again, so a further run
    // would do nothing.
    EXPECT_FALSE(prefs.HasKey("old"));
    EXPECT_EQ(prefs.GetInt("Upgrade_to_FV3_Done"), 1);
    EXPECT_FALSE(QDir(data.filePath("files")).exists());
    EXPECT_FALSE(QDir(data.filePath("old")).exists());
    // The link itself goes, although its target stays. isSymLink() is asked because exists() would
    // look at the target.
    EXPECT_FALSE(QFileInfo(data.filePath("toplink")).isSymLink());
    EXPECT_TRUE(QFile::exists(data.filePath("root.txt")));
    EXPECT_TRUE(QFile::exists(outside.filePath("keep.txt")));
    // The marker is on disk before anything was deleted.
    QFile saved(data.filePath("preferences.json"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(saved.readAll().contains("Upgrade_to_FV3_Done"));
    IOConfig::SetPersistentDataPath({});
}

TEST(UpgradeWipe, ADamagedPreferenceFileWipesNothing)
{
    QTemporaryDir data;
    QDir(data.path()).mkpath("files");
    {
        // The inner block ends the file's life, so the text is on disk before the store opens it.
        QFile damaged(data.filePath("preferences.json"));
        damaged.open(QIODevice::WriteOnly);
        damaged.write("{ not json");
    }
    IOConfig::SetPersistentDataPath(data.path());
    PreferenceStore::Instance().Open(data.filePath("preferences.json"));
    ASSERT_TRUE(PreferenceStore::Instance().WasDamaged());
    AppInitializer_Upgrade_FV2_to_FV3::Run();
    EXPECT_TRUE(QDir(data.filePath("files")).exists());
    // The marker is set although nothing was deleted, so a later run would not wipe the folders
    // either.
    EXPECT_EQ(PreferenceStore::Instance().GetInt("Upgrade_to_FV3_Done"), 1);
    IOConfig::SetPersistentDataPath({});
}

#include "StartupTest.moc"
