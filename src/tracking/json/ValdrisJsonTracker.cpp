#include "tracking/json/ValdrisJsonTracker.h"

#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FrameLoop.h"
#include "tracking/CryptoExtensions.h"
#include "tracking/TrackerHelpers.h"

#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <stdexcept>

namespace folivo::tracking::valdris {

namespace {

bool IsBlank(const QString& text)
{
    return text.trimmed().isEmpty();
}

QString Quoted(const Text& text)
{
    return text.value_or(QString());
}

// Clears the sending flag however the batch ends, also when its task is stopped or outlives the tracker.
struct SendingGuard {
    std::shared_ptr<bool> flag;
    explicit SendingGuard(std::shared_ptr<bool> f) : flag(std::move(f)) { *flag = true; }
    ~SendingGuard() { *flag = false; }
    SendingGuard(const SendingGuard&) = delete;
    SendingGuard& operator=(const SendingGuard&) = delete;
};

}  // namespace

ValdrisJsonTracker::ValdrisJsonTracker(QObject* parent) : TrackerPlugIn(parent)
{
    _communicationInterval = 10;
}

ValdrisJsonTracker::~ValdrisJsonTracker()
{
    *_cancelled = true;
}

void ValdrisJsonTracker::SetTrackingEnabled(bool enabled)
{
    *_cancelled = true;
    if (enabled) {
        _cancelled = std::make_shared<bool>(false);
        PeriodicLoop(_cancelled);
    } else {
        ProcessQueue();
    }
    _trackingEnabled = enabled;
}

Task<> ValdrisJsonTracker::PeriodicLoop(std::shared_ptr<bool> cancelled)
{
    for (;;) {
        co_await Delay(_communicationInterval, TimeKind::Unscaled);
        if (*cancelled || !_trackingEnabled) {
            co_return;
        }
        // A failed batch is the next batch's business; the loop goes on until tracking is switched off.
        try {
            co_await ProcessQueue();
        } catch (const std::exception& e) {
            Log::Warning(
                QStringLiteral("The tracking queue could not be processed: %1").arg(QString::fromUtf8(e.what())));
        }
    }
}

void ValdrisJsonTracker::OnInitialized()
{
    while (_trackerURL.endsWith(QLatin1Char('/'))) {
        _trackerURL.chop(1);
    }
    if (!IsBlank(_trackerEndpointOverride)) {
        _trackerEndpoint = _trackerEndpointOverride;
    }
    if (!IsBlank(_apiKeyOverride)) {
        _apiKey = _apiKeyOverride;
    }
    _queuedRequests.emplace();
    const QString stored = PreferenceStore::Instance().GetString(kStoredQueueKey);
    if (_loadQueueOnInit && !IsBlank(stored)) {
        try {
            for (auto& payload : payloadjson::FromStored(stored.toStdString())) {
                _queuedRequests->push_back(std::move(payload));
            }
        } catch (const std::exception&) {
            // A damaged stored queue is dropped rather than kept in the way of every later start.
            _queuedRequests->clear();
            if (_verbose) {
                Log::Warning(QStringLiteral("The stored tracking queue could not be read and starts empty."));
            }
        }
    }
}

std::shared_ptr<ValdrisTrackerPayload> ValdrisJsonTracker::Accept(const std::shared_ptr<TrackerPayload>& payload) const
{
    auto own = std::dynamic_pointer_cast<ValdrisTrackerPayload>(payload);
    if (!own) {
        throw std::invalid_argument("the publisher tracker takes only its own payloads");
    }
    return own;
}

void ValdrisJsonTracker::Track(std::shared_ptr<TrackerPayload> payload)
{
    if (!_trackingEnabled) {
        if (_verbose) {
            Log::Warning(QStringLiteral("Tracking is not enabled! Cancelling operation."));
        }
        return;
    }
    if (!payload) {
        return;
    }
    auto own = Accept(payload);
    AssignHeadData(own->Head);
    AddRequestToQueue(std::move(own));
}

QString ValdrisJsonTracker::FormatCreated(const QDateTime& localTime)
{
    const int offset = localTime.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return localTime.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
           QStringLiteral(" %1%2%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

void ValdrisJsonTracker::AssignHeadData(Head& head)
{
    if (!IsBlank(head.Created)) {
        return;
    }
    head.Created = FormatCreated(QDateTime::currentDateTime());
    head.AppId = _appId;
    head.AppVersion = Device::Current().AppVersion();
    head.AppStage = _appStage;
    head.UsageProductId = QString();
    head.UserId = UserId();
    head.RequestId = TrackerHelpers::GetGuid();
    head.UserAgent = UserAgent();
}

QString ValdrisJsonTracker::UserIdPreferenceKey()
{
    if (_userIdPreferenceKey.isEmpty()) {
        _userIdPreferenceKey = QStringLiteral("UserId");
    }
    return _userIdPreferenceKey;
}

QString ValdrisJsonTracker::UserId()
{
    if (!_userId.isEmpty()) {
        return _userId;
    }
    PreferenceStore& prefs = PreferenceStore::Instance();
    const QString key = UserIdPreferenceKey();
    if (prefs.HasKey(key)) {
        _userId = prefs.GetString(key);
    } else {
        const QString sha = CryptoExtensions::ToSha1(QUuid::createUuid().toRfc4122()).left(32);
        _userId = TrackerHelpers::Base64Encode(sha);
        prefs.SetString(key, _userId);
        prefs.Save();
    }
    return _userId;
}

QString ValdrisJsonTracker::UserAgent()
{
    if (_userAgent.isEmpty()) {
        _userAgent = TrackerHelpers::GetUserAgent();
    }
    return _userAgent;
}

void ValdrisJsonTracker::AddRequestToQueue(std::shared_ptr<ValdrisTrackerPayload> payload)
{
    if (!_queuedRequests) {
        _queuedRequests.emplace();
    }
    // The queue owns the payload from here; the event stays where it is.
    const Event& event = payload->Event;
    _queuedRequests->push_back(std::move(payload));
    if (_verbose) {
        Log::Info(QStringLiteral("Queued new request with event (id, subject, verb, object): \"%1, %2, %3, %4\"\n"
                                 "Current queue size: %5")
                      .arg(Quoted(event.EventId), Quoted(event.EventSubject), Quoted(event.EventVerb),
                           Quoted(event.EventObject))
                      .arg(_queuedRequests->size()));
    }
    if (static_cast<qsizetype>(_queuedRequests->size()) > _queueMaxSize) {
        const auto dropped = _queuedRequests->front();
        _queuedRequests->pop_front();
        if (_verbose) {
            Log::Warning(QStringLiteral("Queue exceeded maximum allowed size! Discarding request with eventId %1...")
                             .arg(Quoted(dropped->Event.EventId)));
        }
    }
    StoreQueue();
}

void ValdrisJsonTracker::StoreQueue()
{
    PreferenceStore::Instance().SetString(kStoredQueueKey,
                                          _queuedRequests && !_queuedRequests->empty()
                                              ? QString::fromStdString(payloadjson::ToStored(QueuedRequests()))
                                              : QString());
}

std::vector<std::shared_ptr<ValdrisTrackerPayload>> ValdrisJsonTracker::QueuedRequests() const
{
    if (!_queuedRequests) {
        return {};
    }
    return {_queuedRequests->begin(), _queuedRequests->end()};
}

Task<> ValdrisJsonTracker::ProcessQueue()
{
    while (*_sending) {
        co_await WaitUntil([sending = _sending] { return !*sending; });
    }
    if (!_queuedRequests || _queuedRequests->empty()) {
        co_return;
    }
    SendingGuard guard(_sending);
    const auto carried = QueuedRequests();
    const bool sent = co_await TrySendBatchRequest(carried);
    if (sent) {
        std::erase_if(*_queuedRequests, [&carried](const std::shared_ptr<ValdrisTrackerPayload>& p) {
            return std::find(carried.begin(), carried.end(), p) != carried.end();
        });
        StoreQueue();
    } else if (_verbose) {
        Log::Warning(QStringLiteral("Failed to send %1 requests stored in queue.").arg(_queuedRequests->size()));
    }
}

void ValdrisJsonTracker::LogJson(const std::string& json) const
{
    if (_verbose) {
        Log::Info(QStringLiteral("--- JSON BEGIN ---:\n%1\n--- JSON END ---\n").arg(QString::fromStdString(json)));
    }
}

QByteArray ValdrisJsonTracker::CreateEncodedPayloadBatch(
    const std::vector<std::shared_ptr<ValdrisTrackerPayload>>& payloads) const
{
    QByteArray body = "{\"Records\":[";
    for (const auto& payload : payloads) {
        const std::string json = payloadjson::ToWire(*payload);
        LogJson(json);
        body += "{\"Data\":\"" + QByteArray::fromStdString(json).toBase64() + "\"},";
    }
    if (body.endsWith(',')) {
        body.chop(1);
    }
    return body + "]}";
}

QByteArray ValdrisJsonTracker::CreateEncodedPayloadSingle(const QString& json)
{
    return "{\"Record\":{\"Data\":\"" + (QStringLiteral("Data:") + json).toUtf8().toBase64() + "\"}}";
}

Task<ValdrisJsonTracker::PostResult> ValdrisJsonTracker::Post(QString url, QByteArray body)
{
    net::HttpRequest request;
    request.method = net::HttpRequest::Method::Post;
    request.url = QUrl(url);
    request.headers.append(std::pair<QByteArray, QByteArray>("Content-Type", "application/json"));
    if (!IsBlank(_apiKey)) {
        request.headers.append(std::pair<QByteArray, QByteArray>("x-api-key", _apiKey.toUtf8()));
    }
    request.body = std::move(body);
    request.idleTimeoutMs = static_cast<int>(std::max(0.0, _requestTimeout) * 1000);
    const net::HttpResponse response = co_await net::Fetch(std::move(request));
    co_return PostResult{response.Ok() && response.status > 0 && response.status < 400, response.status};
}

Task<bool> ValdrisJsonTracker::TrySendBatchRequest(std::vector<std::shared_ptr<ValdrisTrackerPayload>> payloads)
{
    const QString url = _trackerURL + QStringLiteral("/batch/") + _trackerEndpoint;
    const PostResult result = co_await Post(url, CreateEncodedPayloadBatch(payloads));
    if (_verbose) {
        if (result.sent) {
            Log::Info(QStringLiteral("Sent %1 stored requests successfully.").arg(payloads.size()));
        } else {
            Log::Warning(QStringLiteral("Tracker was unable to communicate with tracking server with responseCode: %1")
                             .arg(result.status));
        }
    }
    co_return result.sent;
}

Task<bool> ValdrisJsonTracker::TrySendRequestSingle(QString json)
{
    const QString url = _trackerURL + QStringLiteral("/") + _trackerEndpoint;
    const PostResult result = co_await Post(url, CreateEncodedPayloadSingle(json));
    if (_verbose) {
        if (result.sent) {
            Log::Info(QStringLiteral("Request sent successfully. Response code: %1").arg(result.status));
        } else {
            Log::Warning(QStringLiteral("Tracker was unable to communicate with tracking server. Response code: %1")
                             .arg(result.status));
        }
    }
    co_return result.sent;
}

Task<bool> ValdrisJsonTracker::TrackImmediately(std::shared_ptr<TrackerPayload> payload, bool queueOnFail,
                                                int maximumRetries)
{
    if (!_trackingEnabled) {
        if (_verbose) {
            Log::Warning(QStringLiteral("Tracking is not enabled! Cancelling operation."));
        }
        co_return false;
    }
    if (!payload) {
        co_return false;
    }
    auto own = Accept(payload);
    AssignHeadData(own->Head);
    const std::string json = payloadjson::ToWire(*own);
    LogJson(json);
    for (int attempt = 0; attempt <= maximumRetries; ++attempt) {
        if (co_await TrySendRequestSingle(QString::fromStdString(json))) {
            co_return true;
        }
    }
    if (queueOnFail) {
        if (_verbose) {
            Log::Warning(QStringLiteral("Request could not be sent. Adding to queue..."));
        }
        AddRequestToQueue(std::move(own));
    }
    co_return false;
}

void ValdrisJsonTracker::OnPause()
{
    if (_sendOnPause && _trackingEnabled) {
        ApplicationWillPause().Raise();
        ProcessQueue();
    }
}

void ValdrisJsonTracker::OnQuit()
{
    if (_sendOnQuit && _trackingEnabled) {
        ApplicationWillQuit().Raise();
        ProcessQueue();
    }
}

}  // namespace folivo::tracking::valdris
