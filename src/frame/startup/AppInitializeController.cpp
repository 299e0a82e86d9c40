/*
 * Runs start-up work as a chain: the controller walks its collections one after another, a
 * collection starts its links, and a link starts its step. Results travel back the same way
 * through stored callbacks, from step to link to collection to controller, which moves on or
 * raises the final result. A step may report inside its own Initialize(), so callbacks and
 * counters have to be in place before anything is started, and the calls can nest. The progress
 * counters trust a step to report once per run; a second report would be counted as another
 * finished step.
 */
#include "frame/startup/AppInitializeController.h"

#include <QMetaEnum>

namespace folivo {

namespace {
const char LinkTag = 0;  // the link's own handlers on its step
}  // namespace

// Looks the key up in the enum's meta data, so the text follows the enumerators' names. A value
// outside the enum has no key and gives an empty string.
QString InitResult::Name(ResultType type)
{
    return QString::fromLatin1(QMetaEnum::fromType<ResultType>().valueToKey(type));
}

// Accepts null because a link's step pointer becomes null when the step is destroyed.
void LogStepFailure(const AppInitializer* step)
{
    Log::Error(QStringLiteral("Something went wrong on AppInitialize : ") +
               (step != nullptr ? step->Describe() : QStringLiteral("null")) + QStringLiteral(" ! So what to do?"));
}

// Link

void AppInitializerCollectionLink::InitInitializer(LinkCallback onInitialized, LinkFailCallback onFailed)
{
    // Stored before the step starts, since the step may report before Initialize() returns. The
    // handlers below read these members when they fire, so a later run's callbacks take effect for
    // them too.
    _onAppInitializerInitialized = std::move(onInitialized);
    _onAppInitializerFailed = std::move(onFailed);
    // A link without a step reports success, so the collection's count still reaches its end. The
    // collection then passes a null step upwards, which the controller filters out.
    if (!_appInitializer) {
        Log::Warning(QStringLiteral("No AppInitializer set"));
        _onAppInitializerInitialized(this);
        return;
    }
    // The subscriptions stay after the run; adding replaces this link's earlier ones.
    _appInitializer->AddInitializedCallback(
        this,
        [this](AppInitializer*) {
            if (_onAppInitializerInitialized) {
                _onAppInitializerInitialized(this);
            }
        },
        &LinkTag);
    _appInitializer->AddFailedCallback(
        this,
        [this](AppInitializer* step, const QString& message) {
            LogStepFailure(step);
            if (_onAppInitializerFailed) {
                _onAppInitializerFailed(this, message);
            }
        },
        &LinkTag);
    _appInitializer->Initialize();
}

// Collection

void AppInitializerCollection::InitInitializers(StepCallback onAppInitializerInitialized,
                                                StepFailCallback onAppInitializerFailed,
                                                CollectionCallback onInitialized, CollectionCallback onFailed)
{
    // Reset before any link starts, because a step that reports at once already changes both
    // numbers.
    _currentInitializerIndex = 0;
    _initialzersFailedCount = 0;
    _onAppInitializerInitialized = std::move(onAppInitializerInitialized);
    _onAppInitializerFailed = std::move(onAppInitializerFailed);
    _onInitialized = std::move(onInitialized);
    _onFailed = std::move(onFailed);
    // An empty collection has no report to wait for, so it must finish here or the chain would
    // stop.
    if (_appInitializers.isEmpty()) {
        Log::Warning(QStringLiteral("No AppInitializers Set"));
        _onInitialized(this);
        return;
    }
    if (_parallelInit) {
        // A step may report inside its start; the count then moves on re-entrantly.
        const qsizetype count = _appInitializers.size();
        for (qsizetype i = 0; i < count; ++i) {
            InitAppInitializerAtIndex(static_cast<int>(i));
        }
    } else {
        // Only the first link is started; the following ones are started by
        // ChooseNextInitializerAndCheckFinish() as reports come in.
        InitAppInitializerAtIndex(0);
    }
}

void AppInitializerCollection::InitAppInitializerAtIndex(int index)
{
    if (index < 0 || index >= _appInitializers.size()) {
        return;
    }
    AppInitializerCollectionLink* link = _appInitializers[index];
    // A null entry is counted as done but not as failed. With three entries and a null in the
    // middle, the count still goes 1, 2, 3 and the collection can end as initialized.
    if (link == nullptr) {
        Log::Error(QStringLiteral("Attention, an appInitializer is null / not linked in the list!"));
        ChooseNextInitializerAndCheckFinish();
        return;
    }
    link->InitInitializer([this](AppInitializerCollectionLink* l) { OnLinkInitialized(l); },
                          [this](AppInitializerCollectionLink* l, const QString& m) { OnLinkFailed(l, m); });
}

// The step is announced before the count moves, because moving the count may finish the collection
// and start the next one. Listeners therefore hear of this step before anything that follows from
// it.
void AppInitializerCollection::OnLinkInitialized(AppInitializerCollectionLink* link)
{
    if (_onAppInitializerInitialized) {
        _onAppInitializerInitialized(link->GetAppInitializer());
    }
    ChooseNextInitializerAndCheckFinish();
}

void AppInitializerCollection::OnLinkFailed(AppInitializerCollectionLink* link, const QString& message)
{
    LogStepFailure(link->GetAppInitializer());
    ++_initialzersFailedCount;
    if (_onAppInitializerFailed) {
        _onAppInitializerFailed(link->GetAppInitializer(), message);
    }
    // Without the break flag the failure is only counted; the other steps still run and the
    // collection reports failure once the count is full.
    if (!link->BreakInitOnFail()) {
        ChooseNextInitializerAndCheckFinish();
        return;
    }
    // Must be set before _onFailed runs: the controller asks BreakOnFail() inside that callback to
    // choose between ending the chain and going on. The count does not move here, so in sequential
    // mode no further link is started.
    _breakOnFail = true;
    if (_onFailed) {
        _onFailed(this);
    }
}

// The index has two roles. In sequential mode it is the position of the next link; in parallel
// mode it is only the number of finished links, whatever their order. With three links it goes
// from 0 to 3, and the third report ends the collection in both modes.
void AppInitializerCollection::ChooseNextInitializerAndCheckFinish()
{
    ++_currentInitializerIndex;
    if (_currentInitializerIndex >= _appInitializers.size()) {
        // A single counted failure makes the whole collection fail, but only here, after the last
        // report.
        if (_initialzersFailedCount > 0) {
            _onFailed(this);
        } else {
            _onInitialized(this);
        }
    } else if (!_parallelInit) {
        InitAppInitializerAtIndex(_currentInitializerIndex);
    }
}

// Controller

AppInitializeController::AppInitializeController(QObject* parent)
    : Component(parent), _initFinished(this), _initializerFinished(this), _initializerFailed(this)
{
}

void AppInitializeController::OnReady()
{
    // With the flag off, nothing runs until Initialize() is called from outside.
    if (_initOnStart) {
        Initialize();
    }
}

void AppInitializeController::Initialize()
{
    // No collections means nothing can fail: the result is Success, raised before this call
    // returns.
    if (_appInitializerCollections.isEmpty()) {
        Log::Warning(QStringLiteral("No AppInitializerCollections Set"));
        _initFinished.Raise(InitResult{InitResult::Success});
        return;
    }
    _initialzersFailedCount = 0;
    _collectionsFailedCount = 0;
    _currentCollectionIndex = 0;
    InitCollectionAtIndex(0);
}

void AppInitializeController::InitCollectionAtIndex(int index)
{
    if (index < 0 || index >= _appInitializerCollections.size()) {
        return;
    }
    AppInitializerCollection* collection = _appInitializerCollections[index];
    // A null collection is logged and passed over without touching the failure counts, so the
    // chain can still end with Success.
    if (collection == nullptr) {
        Log::Error(QStringLiteral("Attention, a appInitializer list is null / or has no entries!"));
        OnCollectionFinished(nullptr);
        return;
    }
    collection->InitInitializers([this](AppInitializer* step) { OnAppInitializerInitialized(step); },
                                 [this](AppInitializer* step, const QString& m) { OnAppInitializerFailed(step, m); },
                                 [this](AppInitializerCollection* c) { OnCollectionFinished(c); },
                                 [this](AppInitializerCollection* c) { OnCollectionFailed(c); });
}

void AppInitializeController::OnAppInitializerInitialized(AppInitializer* step)
{
    if (step != nullptr) {
        _initializerFinished.Raise(step);
    }
}

void AppInitializeController::OnAppInitializerFailed(AppInitializer* step, const QString& message)
{
    // The count only affects the final result; whether the chain stops is decided in
    // OnCollectionFailed().
    LogStepFailure(step);
    _initializerFailed.Raise(step, message);
    ++_initialzersFailedCount;
}

void AppInitializeController::OnCollectionFinished(AppInitializerCollection* /*collection*/)
{
    ChooseNextCollectionAndCheckFinish();
}

void AppInitializeController::OnCollectionFailed(AppInitializerCollection* collection)
{
    ++_collectionsFailedCount;
    // BreakOnFail() is true either because the collection was set up that way or because a
    // breaking link has just failed. Later collections are then not started.
    if (collection != nullptr && collection->BreakOnFail()) {
        _initFinished.Raise(InitResult{InitResult::FailAndBreak});
        return;
    }
    ChooseNextCollectionAndCheckFinish();
}

void AppInitializeController::ChooseNextCollectionAndCheckFinish()
{
    ++_currentCollectionIndex;
    if (_currentCollectionIndex < _appInitializerCollections.size()) {
        InitCollectionAtIndex(_currentCollectionIndex);
        return;
    }
    // One failed step is enough. With two collections and one non-breaking failure in the first,
    // the second still runs and the result is FailAndContinue.
    const bool failed = _collectionsFailedCount > 0 || _initialzersFailedCount > 0;
    _initFinished.Raise(InitResult{failed ? InitResult::FailAndContinue : InitResult::Success});
}

}  // namespace folivo
