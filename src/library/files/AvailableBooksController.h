#pragma once

#include "frame/util/TypedEvents.h"
#include "library/model/BooksMeta.h"
#include "platform/scene/Component.h"
#include "platform/scene/Task.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantList>

#include <exception>
#include <functional>

namespace folivo::library {

// The owner of the catalogue at run time: chooses the first screen, reads the catalogue into one book view
// model per book (in catalogue order, each kept across reads), removes books that left the catalogue, and runs
// the catalogue and cover update, the first one with a progress and later ones in the background.
//
// The all-books screen and the lazy cover loader are linked in the scene; they are called by their methods'
// names ("ClearCoverButtonsList", "BuildPublicationCards", "Reset"), so that either may be missing.
class AvailableBooksController : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _simulateInternetConnection MEMBER _simulateInternetConnection)
    Q_PROPERTY(double _simulationTimeUpdateCheck MEMBER _simulationTimeUpdateCheck)
    Q_PROPERTY(bool _simulateUpdateAvailable MEMBER _simulateUpdateAvailable)
    Q_PROPERTY(double _simulationTimeUpdateProgress MEMBER _simulationTimeUpdateProgress)
    Q_PROPERTY(QObject* _bookSelectionController MEMBER _bookSelectionController)
    Q_PROPERTY(QObject* _publicationsImagesAsyncLoader MEMBER _publicationsImagesAsyncLoader)
    // Off in tests that drive the start themselves.
    Q_PROPERTY(bool _chooseStartScreen MEMBER _chooseStartScreen)
    Q_PROPERTY(float currentDownloadProgress READ CurrentDownloadProgress NOTIFY progressChanged)
    // The books of the catalogue, and those of them in the library, as PublicationViewModels in catalogue order.
    Q_PROPERTY(QVariantList publications READ PublicationObjects NOTIFY publicationsChanged)
    Q_PROPERTY(QVariantList libraryPublications READ LibraryPublicationObjects NOTIFY publicationsChanged)
    Q_PROPERTY(bool isMakingCoverUpdates READ IsMakingCoverUpdates NOTIFY progressChanged)
    Q_PROPERTY(folivo::SceneEvent* _updateCoversStarted READ UpdateCoversStarted CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _updateCoversProgressChanged READ UpdateCoversProgressChanged CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _updateCoversFinished READ UpdateCoversFinished CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _updateCoversErrorEvent READ UpdateCoversErrorEvent CONSTANT)
    Q_PROPERTY(folivo::SceneEvent* _initialUpdateCoversError READ InitialUpdateCoversError CONSTANT)
public:
    explicit AvailableBooksController(QObject* parent = nullptr);
    ~AvailableBooksController() override;

    // Whether the catalogue file is in the mirror.
    static bool IsLocalBookDataAvailable();
    // The two marks of an update that did not finish, kept in the preference store.
    static bool InitialCoverUpdatesAreIncomplete();
    static void SetInitialCoverUpdatesAreIncomplete(bool value);
    static bool CoverUpdatesAreIncomplete();
    static void SetCoverUpdatesAreIncomplete(bool value);

    // Reads the catalogue and brings the book view models up to date; true when a catalogue book is in the library.
    Q_INVOKABLE bool BuildOrUpdatePublicationViewModels();
    Q_INVOKABLE bool LibraryContainsBooks() const;
    // The size of the first download, or the error; either callback may be empty.
    void GetUpdateSize(std::function<void(qint64)> onUpdateSizeReceived,
                       std::function<void(std::exception_ptr)> onFail);
    // Starts a catalogue and cover update and returns at once.
    Q_INVOKABLE void MakeCoverUpdates(bool isInitialUpdate = false);
    Q_INVOKABLE void CancelBooksUpdate();
    Q_INVOKABLE void CancelUpdate() { CancelBooksUpdate(); }
    // Opens the first screen: the add-books screen until a catalogue book is in the library.
    void ChooseStartScreen();

    const BooksMetaDataPtr& BooksMetaData() const { return _booksMetaData; }
    QList<QObject*> Publications() const;
    QList<QObject*> LibraryPublications() const;
    QVariantList PublicationObjects() const;
    QVariantList LibraryPublicationObjects() const;
    static bool IsMakingCoverUpdates();
    Q_INVOKABLE static bool isLocalBookDataAvailable() { return IsLocalBookDataAvailable(); }
    float CurrentDownloadProgress() const { return _currentDownloadProgress; }
    VoidEvent* UpdateCoversStarted() { return &_updateCoversStarted; }
    FloatEvent* UpdateCoversProgressChanged() { return &_updateCoversProgressChanged; }
    VoidEvent* UpdateCoversFinished() { return &_updateCoversFinished; }
    VoidEvent* UpdateCoversErrorEvent() { return &_updateCoversErrorEvent; }
    ExceptionEvent* InitialUpdateCoversError() { return &_initialUpdateCoversError; }

    static constexpr double LIBRARY_OPEN_DELAY = 0.1;
    static constexpr double BUSY_POLL_SECONDS = 1.0;

signals:
    void progressChanged();
    void publicationsChanged();

protected:
    void OnCreate() override;
    void OnReady() override;

private:
    Task<> MakeCoverUpdatesRoutine(bool isInitialUpdate);
    Task<> DownloadRoutine();
    void RemoveBooksThatLeftTheCatalogue(const BooksMetaDataPtr& meta);
    void SetProgress(float progress);
    void HandleExceptionOnLoadingCoverData(const std::exception_ptr& error);
    void HandleWWWAsyncExceptionOnLoadingCoverData(const std::exception_ptr& error);
    void OnLoadingCoversErrorFeedback(const std::exception_ptr& error);
    void RouteError(const std::exception_ptr& error);
    void Call(QObject* target, const char* method);
    bool Simulating() const;

    bool _simulateInternetConnection = false;
    double _simulationTimeUpdateCheck = 1;
    bool _simulateUpdateAvailable = false;
    double _simulationTimeUpdateProgress = 6;
    QPointer<QObject> _bookSelectionController;
    QPointer<QObject> _publicationsImagesAsyncLoader;
    bool _chooseStartScreen = true;

    BooksMetaDataPtr _booksMetaData;
    float _currentDownloadProgress = 0;
    int _progressSubscription = 0;
    VoidEvent _updateCoversStarted;
    FloatEvent _updateCoversProgressChanged;
    VoidEvent _updateCoversFinished;
    VoidEvent _updateCoversErrorEvent;
    ExceptionEvent _initialUpdateCoversError;
};

}  // namespace folivo::library
