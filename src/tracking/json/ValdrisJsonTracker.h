#pragma once

#include "tracking/TrackerPlugIn.h"
#include "tracking/json/ValdrisTrackerPayload.h"

#include <QtQml/qqmlregistration.h>

#include <deque>
#include <memory>
#include <optional>
#include <vector>

namespace folivo::tracking::valdris {

// The plug-in for the publisher's JSON tracking service. It completes each payload's head, keeps the payloads
// in a bounded queue mirrored into the preference store, and sends the whole queue as one batch every
// CommunicationInterval seconds of real time while tracking is on, once more when it is switched off, and on
// pause and quit when so configured. One batch is in flight at a time; a later one waits for it and carries
// what is queued then, and a batch that went through removes exactly the payloads it carried.
class ValdrisJsonTracker : public folivo::tracking::TrackerPlugIn {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool _loadQueueOnInit MEMBER _loadQueueOnInit)
    Q_PROPERTY(bool _sendOnPause MEMBER _sendOnPause)
    Q_PROPERTY(bool _sendOnQuit MEMBER _sendOnQuit)
    Q_PROPERTY(QString _trackerEndpointOverride MEMBER _trackerEndpointOverride)
    Q_PROPERTY(QString _apiKeyOverride MEMBER _apiKeyOverride)
    Q_PROPERTY(QString _appId MEMBER _appId)
    Q_PROPERTY(QString _appStage MEMBER _appStage)
    Q_PROPERTY(QString _userIdPreferenceKey MEMBER _userIdPreferenceKey)
    Q_PROPERTY(double _requestTimeout MEMBER _requestTimeout)
public:
    static inline const QString kStoredQueueKey = QStringLiteral("ValdrisJsonTracker_StoredQueue");

    explicit ValdrisJsonTracker(QObject* parent = nullptr);
    ~ValdrisJsonTracker() override;

    // Switching on starts the periodic sends; switching off sends what is queued once more.
    void SetTrackingEnabled(bool enabled) override;

    void OnInitialized() override;
    void Track(std::shared_ptr<TrackerPayload> payload) override;
    Task<bool> TrackImmediately(std::shared_ptr<TrackerPayload> payload, bool queueOnFail, int maximumRetries) override;

    QString AppId() const { return _appId; }
    void SetAppId(const QString& id) { _appId = id; }
    QString AppStage() const { return _appStage; }
    void SetAppStage(const QString& stage) { _appStage = stage; }
    QString UserIdPreferenceKey();
    QString UserId();
    QString UserAgent();
    // Seconds that a request may go without any transfer before it counts as failed.
    double RequestTimeout() const { return _requestTimeout; }
    void SetRequestTimeout(double seconds) { _requestTimeout = seconds; }

    // Sends the queue as one batch; waits for a batch in flight first.
    Task<> ProcessQueue();
    Task<bool> TrySendBatchRequest(std::vector<std::shared_ptr<ValdrisTrackerPayload>> payloads);
    Task<bool> TrySendRequestSingle(QString json);
    QByteArray CreateEncodedPayloadBatch(const std::vector<std::shared_ptr<ValdrisTrackerPayload>>& payloads) const;
    static QByteArray CreateEncodedPayloadSingle(const QString& json);
    void AssignHeadData(Head& head);
    void AddRequestToQueue(std::shared_ptr<ValdrisTrackerPayload> payload);

    // The queue, oldest first; empty before OnInitialized.
    std::vector<std::shared_ptr<ValdrisTrackerPayload>> QueuedRequests() const;
    bool IsSending() const { return *_sending; }
    // "2019-04-01T09:30:00 +0200": local time with its offset, as the service reads it.
    static QString FormatCreated(const QDateTime& localTime);

protected:
    void OnPause() override;
    void OnQuit() override;

private:
    Task<> PeriodicLoop(std::shared_ptr<bool> cancelled);
    struct PostResult {
        bool sent;
        int status;  // 0 when no answer came
    };
    Task<PostResult> Post(QString url, QByteArray body);
    void StoreQueue();
    void LogJson(const std::string& json) const;
    std::shared_ptr<ValdrisTrackerPayload> Accept(const std::shared_ptr<TrackerPayload>& payload) const;

    bool _loadQueueOnInit = true;
    bool _sendOnPause = false;
    bool _sendOnQuit = false;
    QString _trackerEndpointOverride;
    QString _apiKeyOverride;
    QString _appId;
    QString _appStage;
    QString _userIdPreferenceKey;
    QString _userId;
    QString _userAgent;
    double _requestTimeout = 30;
    std::optional<std::deque<std::shared_ptr<ValdrisTrackerPayload>>> _queuedRequests;
    std::shared_ptr<bool> _cancelled = std::make_shared<bool>(false);
    std::shared_ptr<bool> _sending = std::make_shared<bool>(false);
};

}  // namespace folivo::tracking::valdris
