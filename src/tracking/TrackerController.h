#pragma once

#include "frame/util/Singleton.h"
#include "tracking/DummyTracker.h"
#include "tracking/TrackerPlugIn.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include <memory>

namespace folivo::tracking {

// The scene-wide front of usage tracking: owns the one active plug-in, pushes its settings into it, forwards
// payloads to it and keeps the user's opt-in, which is off until the user sets it. Without a linked plug-in a
// DummyTracker takes its place. Every member but LinkedTracker sets the plug-in up on first use. The service's
// address and key come from the deployment's settings unless the scene sets them; its object (with the plug-in
// beside it) is kept across scene loads.
// NOLINTNEXTLINE(cppcoreguidelines-virtual-class-destructor): a QObject, whose destructor is virtual
class TrackerController
#ifdef Q_MOC_RUN
    : public folivo::SingletonComponent
#else
    : public Singleton<TrackerController>
#endif
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::tracking::TrackerPlugIn* _linkedTracker READ LinkedTracker WRITE SetLinkedTracker)
    Q_PROPERTY(bool _initializeWhenCreated MEMBER _initializeWhenCreated)
    Q_PROPERTY(QString _trackingEnabledPersistKey MEMBER _trackingEnabledPersistKey)
    Q_PROPERTY(bool _trackingEnabledDefault MEMBER _trackingEnabledDefault)
    Q_PROPERTY(QString _trackerURL MEMBER _trackerURL)
    Q_PROPERTY(QString _trackerEndpoint MEMBER _trackerEndpoint)
    Q_PROPERTY(QString _apiKey MEMBER _apiKey)
    Q_PROPERTY(double _communicationInterval MEMBER _communicationInterval)
    Q_PROPERTY(int _queueMaxSize MEMBER _queueMaxSize)
    Q_PROPERTY(bool _verbose MEMBER _verbose)
public:
    explicit TrackerController(QObject* parent = nullptr);
    ~TrackerController() override;

    TrackerPlugIn* LinkedTracker() const { return _linkedTracker; }
    // Takes effect at the next use of any other member.
    void SetLinkedTracker(TrackerPlugIn* tracker);

    // The user's opt-in. Setting it tells the plug-in and stores 1 or 0 at once.
    Q_INVOKABLE bool TrackingEnabled();
    Q_INVOKABLE void SetTrackingEnabled(bool enabled);
    QString TrackerURL();
    void SetTrackerURL(const QString& url);
    QString TrackerEndpoint();
    void SetTrackerEndpoint(const QString& endpoint);
    QString ApiKey();
    void SetApiKey(const QString& key);
    double CommunicationInterval();
    void SetCommunicationInterval(double seconds);
    int QueueMaxSize();
    void SetQueueMaxSize(int size);
    bool Verbose();
    void SetVerbose(bool verbose);

    void Track(std::shared_ptr<TrackerPayload> payload);
    Task<bool> TrackImmediately(std::shared_ptr<TrackerPayload> payload, bool queueOnFail, int maximumRetries);

    void InitializeTracker();
    bool RestoreTrackingEnabledState() const;

    // The scene values, for the code that fills them from the deployment's settings.
    void SetConfiguredTrackerURL(const QString& url) { _trackerURL = url; }
    void SetConfiguredTrackerEndpoint(const QString& endpoint) { _trackerEndpoint = endpoint; }
    void SetConfiguredApiKey(const QString& key) { _apiKey = key; }

signals:
    void trackingEnabledChanged();

protected:
    void OnCreate() override;

private:
    IEventTracker* Active();

    QPointer<TrackerPlugIn> _linkedTracker;
    QPointer<TrackerPlugIn> _tracker;
    std::unique_ptr<DummyTracker> _dummy;
    bool _initializeWhenCreated = false;
    bool _initialized = false;
    bool _isInitializing = false;
    QString _trackingEnabledPersistKey = QStringLiteral("TrackUsageData");
    bool _trackingEnabledDefault = false;
    QString _trackerURL;
    QString _trackerEndpoint;
    QString _apiKey;
    double _communicationInterval = 60;
    int _queueMaxSize = 100;
    bool _verbose = false;
};

}  // namespace folivo::tracking
