#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/Event.h"
#include "tracking/piwik/PiwikTracker.h"
#include "tracking/piwik/TrackerRequest.h"

#include <QtQml/qqmlregistration.h>

#include <memory>
#include <set>
#include <vector>

namespace folivo::tracking::piwik {

// Turns tracking calls into Piwik requests: queues them (kept in the preference store under "TrackerRequests"),
// sends the whole queue as one bulk request every CommunicationInterval seconds of scaled time, pings when the
// queue is empty, marks new visits, flushes synchronously on pause, quit and switch-off, and sends single
// requests at once with retries. It acts only when a scene holds it; no code of the app calls it. The server's
// address, site id and token come from the deployment's settings unless the scene sets them.
//
// Flushes never share the tracker's bulk list across a wait: each one builds its bulk from the requests that no
// other flush carries, sends that same bulk on every attempt, and on success removes exactly those requests.
class PiwikTrackerService : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _trackingEnabled MEMBER _trackingEnabled)
    Q_PROPERTY(QString _trackerURL MEMBER _trackerURL)
    Q_PROPERTY(QString _urlDomain MEMBER _urlDomain)
    Q_PROPERTY(int _siteID MEMBER _siteID)
    Q_PROPERTY(QString _tokenAuth WRITE SetTokenAuth READ TokenAuth)
    Q_PROPERTY(bool _sendImmediately MEMBER _sendImmediately)
    Q_PROPERTY(bool _sendOnQuit MEMBER _sendOnQuit)
    Q_PROPERTY(bool _sendOnPause MEMBER _sendOnPause)
    Q_PROPERTY(bool _forceNewSessionOnPause MEMBER _forceNewSessionOnPause)
    Q_PROPERTY(int _minimumInactiveSecondsForNewSession MEMBER _minimumInactiveSecondsForNewSession)
    Q_PROPERTY(double _communicationInterval MEMBER _communicationInterval)
    Q_PROPERTY(int _maximumRetries MEMBER _maximumRetries)
    Q_PROPERTY(int _maximumQueueSize MEMBER _maximumQueueSize)
    Q_PROPERTY(QString _forceLanguageCode WRITE SetForceLanguageCode READ ForceLanguageCode)
    Q_PROPERTY(bool _verbose MEMBER _verbose)
public:
    static inline const QString kStoredRequestsKey = QStringLiteral("TrackerRequests");

    explicit PiwikTrackerService(QObject* parent = nullptr);
    ~PiwikTrackerService() override;

    bool TrackingEnabled() const { return _trackingEnabled; }
    void SetTrackingEnabled(bool enabled);
    QString TrackerURL() const { return _trackerURL; }
    void SetTrackerURL(const QString& url) { _trackerURL = url; }
    int SiteID() const { return _siteID; }
    void SetSiteID(int id) { _siteID = id; }
    QString TokenAuth() const { return _tokenAuth; }
    void SetTokenAuth(const QString& token);
    bool SendImmediately() const { return _sendImmediately; }
    void SetSendImmediately(bool on) { _sendImmediately = on; }
    bool SendOnQuit() const { return _sendOnQuit; }
    void SetSendOnQuit(bool on) { _sendOnQuit = on; }
    bool SendOnPause() const { return _sendOnPause; }
    void SetSendOnPause(bool on) { _sendOnPause = on; }
    bool ForceNewSessionOnPause() const { return _forceNewSessionOnPause; }
    void SetForceNewSessionOnPause(bool on) { _forceNewSessionOnPause = on; }
    // Seconds of pause after which the resumed app starts a new visit.
    int MinimumInactiveSecondsForNewSession() const { return _minimumInactiveSecondsForNewSession; }
    void SetMinimumInactiveSecondsForNewSession(int seconds) { _minimumInactiveSecondsForNewSession = seconds; }
    double CommunicationInterval() const { return _communicationInterval; }
    void SetCommunicationInterval(double seconds) { _communicationInterval = seconds; }
    int MaximumRetries() const { return _maximumRetries; }
    void SetMaximumRetries(int retries) { _maximumRetries = retries; }
    int MaximumQueueSize() const { return _maximumQueueSize; }
    void SetMaximumQueueSize(int size) { _maximumQueueSize = size; }
    QString ForceLanguageCode() const { return _forceLanguageCode; }
    void SetForceLanguageCode(const QString& code);
    bool Verbose() const { return _verbose; }
    void SetVerbose(bool verbose) { _verbose = verbose; }
    Event<>& ApplicationWillPause() { return _applicationWillPause; }
    Event<>& ApplicationWillQuit() { return _applicationWillQuit; }

    // Queueing calls; nothing happens while tracking is off.
    void TrackPageView(const QString& pageID, bool neverKill = false);
    void TrackEvent(const QString& category, const QString& action, const QString& name = {}, float value = 0,
                    bool neverKill = false, const QString& screenPath = {});
    void TrackContentInteraction(const QString& interaction, const QString& contentName,
                                 const QString& contentPiece = {}, const QString& contentTarget = {},
                                 bool neverKill = false);
    void TrackContentImpression(const QString& contentName, const QString& contentPiece = {},
                                const QString& contentTarget = {}, bool neverKill = false);
    void TrackSearch(const QString& keyword, int countResults, const QString& category = {}, bool neverKill = false);

    // Immediate calls: true when the request went out; false at once while tracking is off.
    Task<bool> TrackPageViewImmediately(QString pageID);
    Task<bool> TrackPageViewImmediately(QString pageID, int retries);
    Task<bool> TrackEventImmediately(QString category, QString action, QString name, float value);
    Task<bool> TrackEventImmediately(QString category, QString action, QString name, float value, int retries);
    Task<bool> TrackContentInteractionImmediately(QString interaction, QString contentName, QString contentPiece,
                                                  QString contentTarget);
    Task<bool> TrackContentInteractionImmediately(QString interaction, QString contentName, QString contentPiece,
                                                  QString contentTarget, int retries);
    Task<bool> TrackContentImpressionImmediately(QString contentName, QString contentPiece, QString contentTarget);
    Task<bool> TrackContentImpressionImmediately(QString contentName, QString contentPiece, QString contentTarget,
                                                 int retries);
    Task<bool> TrackSearchImmediately(QString keyword, int countResults, QString category);
    Task<bool> TrackSearchImmediately(QString keyword, int countResults, QString category, int retries);

    void SetCustomVariable(int id, const QString& name, const QString& value, Scopes scope = Scopes::Visit);
    void SetCustomParameter(const QString& name, const QString& value);
    void SetScreenPath(const QString& path) { SetTrackerUrl(path); }
    void SetTrackerUrl(const QString& screenPath);

    void NewSession();
    void InitializeTracker();
    void Init();
    // The synchronous flush blocks until its bulk request has been answered or has failed.
    void ProcessTrackerQueue();
    Task<> ProcessTrackerQueueAsync();
    void CheckQueue();
    Task<> SendPing();
    Task<bool> TryProcessRequest(std::shared_ptr<TrackerRequest> request);
    Task<bool> TryProcessRequest(std::shared_ptr<TrackerRequest> request, int retries);
    bool TrySendBulkRequest(const QStringList& requests);
    Task<bool> TrySendBulkRequestAsync(QStringList requests);
    bool HasRequestExpired(const TrackerRequest& request) const;
    QString GetScreenSize() const;

    // For the tests and the facade.
    PiwikTracker* Tracker() const { return _tracker.get(); }
    std::vector<std::shared_ptr<TrackerRequest>> StoredRequests() const { return _storedRequests; }
    bool IsInitialized() const { return _initialized; }
    bool IsRoutineRunning() const { return _trackerCR.IsValid() && !_trackerCR.IsDone(); }
    bool IsFlushing() const { return !_inFlight->empty(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnPause() override;
    void OnResume() override;
    void OnQuit() override;

private:
    void Log(const QString& text) const;
    void LogWarning(const QString& text) const;
    void Enqueue(TrackerRequest::TrackingType type, QStringList args, bool neverKill, const QString& pageUrl = {});
    void StoreQueue();
    void StartRoutine();
    void StopRoutine();
    Task<> Routine();
    // Puts the request's URL into the tracker's bulk list; false when it could not be built.
    bool StoreInBulk(const TrackerRequest& request);
    void Apply(const TrackerRequest& request);
    static Task<std::optional<TrackingResponse>> Call(PiwikTracker& tracker, const TrackerRequest& request);
    // The requests that no flush carries yet, and their bulk; empty when there is nothing to send.
    std::vector<std::shared_ptr<TrackerRequest>> Carry(QStringList& bulk);
    void Settle(const std::vector<std::shared_ptr<TrackerRequest>>& carried, bool sent);
    static quint32 NowSeconds();

    bool _trackingEnabled = true;
    QString _trackerURL = QStringLiteral("https://");
    QString _urlDomain;
    int _siteID = 0;
    QString _tokenAuth;
    bool _sendImmediately = false;
    bool _sendOnQuit = false;
    bool _sendOnPause = false;
    bool _forceNewSessionOnPause = false;
    int _minimumInactiveSecondsForNewSession = 0;
    double _communicationInterval = 60;
    int _maximumRetries = 0;
    int _maximumQueueSize = 25;
    QString _forceLanguageCode;
    bool _verbose = true;
    Event<> _applicationWillPause;
    Event<> _applicationWillQuit;
    bool _initialized = false;
    std::shared_ptr<PiwikTracker> _tracker;
    std::vector<std::shared_ptr<TrackerRequest>> _storedRequests;
    // Requests that an asynchronous flush carries; shared with the flush, which may end after this object.
    std::shared_ptr<std::set<const TrackerRequest*>> _inFlight = std::make_shared<std::set<const TrackerRequest*>>();
    Task<> _trackerCR;
    double _lastSuspendTime = 0;  // unscaled clock seconds when the app was last paused
};

}  // namespace folivo::tracking::piwik
