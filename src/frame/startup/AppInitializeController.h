/*
 * Declares the parts of the start-up chain so that a QML scene can build it: links that wrap a
 * step, collections that hold links, and a controller that holds collections. The properties are
 * bound straight to the private members, and the lists hold plain pointers that these classes do
 * not delete, so the entries need an owner elsewhere that outlives the run. Progress is passed
 * between the levels by std::function callbacks, while the outside world listens to the
 * controller's three events.
 */
#pragma once

#include "frame/startup/AppInitializer.h"

#include <QPointer>
#include <QQmlListProperty>

namespace folivo {

class AppInitializerCollection;

// The chain's result.
class InitResult {
    // Q_GADGET gives this plain value type the meta data that Name() reads.
    Q_GADGET
public:
    // FailAndContinue means the chain ran to its end with at least one failure; FailAndBreak means
    // it stopped at a collection that breaks on failure.
    enum ResultType { Success = 0, FailAndContinue = 1, FailAndBreak = 2 };
    Q_ENUM(ResultType)
    ResultType Type = Success;
    static QString Name(ResultType type);
};

using AppInitCompletedEvent = TypedEvent<InitResult>;

// One entry of a collection: a step, and whether its failure ends the chain at once.
class AppInitializerCollectionLink : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::AppInitializer* _appInitializer MEMBER _appInitializer)
    Q_PROPERTY(bool _breakInitOnFail MEMBER _breakInitOnFail)
public:
    using LinkCallback = std::function<void(AppInitializerCollectionLink*)>;
    using LinkFailCallback = std::function<void(AppInitializerCollectionLink*, const QString&)>;

    explicit AppInitializerCollectionLink(QObject* parent = nullptr) : QObject(parent) {}
    AppInitializerCollectionLink(AppInitializer* step, bool breakInitOnFail, QObject* parent = nullptr)
        : QObject(parent), _appInitializer(step), _breakInitOnFail(breakInitOnFail)
    {
    }
    // Null when no step was set or when the step has been destroyed since.
    AppInitializer* GetAppInitializer() const { return _appInitializer; }
    bool BreakInitOnFail() const { return _breakInitOnFail; }
    // Either callback may run before this returns. onInitialized must not be empty, as a link
    // without a step calls it unchecked.
    void InitInitializer(LinkCallback onInitialized, LinkFailCallback onFailed);

private:
    // A QPointer, because the step belongs to the scene and may be deleted before the link.
    QPointer<AppInitializer> _appInitializer;
    // False lets the collection carry on after this step fails; true ends the chain.
    bool _breakInitOnFail = false;
    LinkCallback _onAppInitializerInitialized;
    LinkFailCallback _onAppInitializerFailed;
};

// Steps that run all at once (the default) or one after another.
class AppInitializerCollection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _parallelInit MEMBER _parallelInit)
    Q_PROPERTY(bool _breakOnFail MEMBER _breakOnFail)
    Q_PROPERTY(QQmlListProperty<folivo::AppInitializerCollectionLink> _appInitializers READ LinksList)
public:
    using StepCallback = std::function<void(AppInitializer*)>;
    using StepFailCallback = std::function<void(AppInitializer*, const QString&)>;
    using CollectionCallback = std::function<void(AppInitializerCollection*)>;

    explicit AppInitializerCollection(QObject* parent = nullptr) : QObject(parent) {}

    bool ParallelInit() const { return _parallelInit; }
    void SetParallelInit(bool parallel) { _parallelInit = parallel; }
    // Read by the controller after a failure, so it has to hold its final value before the failure
    // callback is called.
    bool BreakOnFail() const { return _breakOnFail; }
    void SetBreakOnFail(bool value) { _breakOnFail = value; }
    // This is the live list. Its size is compared with the progress count, so changing it during a
    // run moves the point at which the collection ends.
    QList<AppInitializerCollectionLink*>& AppInitializers() { return _appInitializers; }
    // Gives QML direct access to the same list; the returned property must not be used after this
    // collection is gone.
    QQmlListProperty<AppInitializerCollectionLink> LinksList() { return {this, &_appInitializers}; }

    // The two step callbacks may be empty, but the two collection callbacks are called unchecked
    // and must be set. Any of the four can run before this returns.
    void InitInitializers(StepCallback onAppInitializerInitialized, StepFailCallback onAppInitializerFailed,
                          CollectionCallback onInitialized, CollectionCallback onFailed);

private:
    void InitAppInitializerAtIndex(int index);
    void OnLinkInitialized(AppInitializerCollectionLink* link);
    void OnLinkFailed(AppInitializerCollectionLink* link, const QString& message);
    void ChooseNextInitializerAndCheckFinish();

    bool _parallelInit = true;
    // Set in advance, it ends the chain after a collection in which a step failed, once the other
    // steps have reported. A breaking link that fails sets it too, and then the chain ends at
    // once.
    bool _breakOnFail = false;
    QList<AppInitializerCollectionLink*> _appInitializers;
    // Next position in sequential mode, number of finished links in parallel mode.
    int _currentInitializerIndex = 0;
    int _initialzersFailedCount = 0;
    CollectionCallback _onInitialized;
    CollectionCallback _onFailed;
    StepCallback _onAppInitializerInitialized;
    StepFailCallback _onAppInitializerFailed;
};

// Runs the start-up collections one after another and raises InitFinished with the chain's result.
class AppInitializeController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _initOnStart MEMBER _initOnStart)
    Q_PROPERTY(QQmlListProperty<folivo::AppInitializerCollection> _appInitializerCollections READ CollectionsList)
    // InitFinished, InitializerFinished, InitializerFailed: a scene cannot wire capitalised names.
    Q_PROPERTY(folivo::SceneEvent* _initFinished READ InitFinished CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _initializerFinished READ InitializerFinished CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _initializerFailed READ InitializerFailed CONSTANT)
public:
    explicit AppInitializeController(QObject* parent = nullptr);

    // The events are members of the controller, so these pointers are valid only as long as it
    // lives.
    AppInitCompletedEvent* InitFinished() { return &_initFinished; }
    AppInitializerEvent* InitializerFinished() { return &_initializerFinished; }
    AppInitializerErrorEvent* InitializerFailed() { return &_initializerFailed; }
    QList<AppInitializerCollection*>& Collections() { return _appInitializerCollections; }
    QQmlListProperty<AppInitializerCollection> CollectionsList() { return {this, &_appInitializerCollections}; }
    void SetInitOnStart(bool value) { _initOnStart = value; }

    // Starts from the first collection with fresh counters. Listeners should be attached before
    // the call, as InitFinished may be raised inside it.
    Q_INVOKABLE void Initialize();

protected:
    void OnReady() override;

private:
    void InitCollectionAtIndex(int index);
    void OnAppInitializerInitialized(AppInitializer* step);
    void OnAppInitializerFailed(AppInitializer* step, const QString& message);
    void OnCollectionFinished(AppInitializerCollection* collection);
    void OnCollectionFailed(AppInitializerCollection* collection);
    void ChooseNextCollectionAndCheckFinish();

    bool _initOnStart = true;
    QList<AppInitializerCollection*> _appInitializerCollections;
    int _currentCollectionIndex = 0;
    // Together with the step count below it decides between Success and FailAndContinue.
    int _collectionsFailedCount = 0;
    int _initialzersFailedCount = 0;
    AppInitCompletedEvent _initFinished;
    AppInitializerEvent _initializerFinished;
    AppInitializerErrorEvent _initializerFailed;
};

// Shared by the link, the collection and the controller, which each log a failure as it passes
// through them.
void LogStepFailure(const AppInitializer* step);

}  // namespace folivo
