#include "tracking/piwik/PiwikTrackerService.h"

#include "frame/settings/DeploymentSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/FrameLoop.h"
#include "tracking/TrackerHelpers.h"

#include <QCoreApplication>
#include <QDateTime>

#include <charconv>
#include <cmath>

namespace folivo::tracking::piwik {

namespace {

using Type = TrackerRequest::TrackingType;

QString FloatText(float value)
{
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return QString::fromLatin1(buffer, result.ptr - buffer);
}

bool Answered(const std::optional<TrackingResponse>& response)
{
    return response && (response->HttpStatusCode == 200 || response->HttpStatusCode == 204);
}

// Takes the carried requests off the in-flight list however the flush ends.
struct InFlight {
    std::shared_ptr<std::set<const TrackerRequest*>> set;
    std::vector<std::shared_ptr<TrackerRequest>> requests;
    InFlight(std::shared_ptr<std::set<const TrackerRequest*>> s, std::vector<std::shared_ptr<TrackerRequest>> r)
        : set(std::move(s)), requests(std::move(r))
    {
        for (const auto& request : requests) {
            set->insert(request.get());
        }
    }
    ~InFlight()
    {
        for (const auto& request : requests) {
            set->erase(request.get());
        }
    }
    InFlight(const InFlight&) = delete;
    InFlight& operator=(const InFlight&) = delete;
};

}  // namespace

PiwikTrackerService::PiwikTrackerService(QObject* parent) : Component(parent)
{
    // The server, site and token are the deployment's settings; a scene may still set its own.
    const PiwikAccess& piwik = DeploymentSettings::Current().piwik;
    if (piwik.IsSet()) {
        _trackerURL = piwik.endpoint;
        _siteID = piwik.siteId;
        _tokenAuth = piwik.token;
    }
}

PiwikTrackerService::~PiwikTrackerService()
{
    StopRoutine();
}

quint32 PiwikTrackerService::NowSeconds()
{
    return static_cast<quint32>(QDateTime::currentSecsSinceEpoch());
}

void PiwikTrackerService::Log(const QString& text) const
{
    if (_verbose) {
        folivo::Log::Info(HideToken(QStringLiteral("Piwik Tracker ") + text));
    }
}

void PiwikTrackerService::LogWarning(const QString& text) const
{
    if (_verbose) {
        folivo::Log::Warning(HideToken(QStringLiteral("Piwik Tracker ") + text));
    }
}

void PiwikTrackerService::OnCreate()
{
    Init();
}

void PiwikTrackerService::OnEnable()
{
    if (!IsRoutineRunning()) {
        StartRoutine();
    }
}

void PiwikTrackerService::OnDisable()
{
    StopRoutine();
}

void PiwikTrackerService::StartRoutine()
{
    _trackerCR = Routine();
}

void PiwikTrackerService::StopRoutine()
{
    _trackerCR.Stop();
    _trackerCR = Task<>();
}

QString PiwikTrackerService::GetScreenSize() const
{
    const Device& device = Device::Current();
    const double width = device.ScreenSize().width();
    const double height = device.ScreenSize().height();
    const double dpi = device.Dpi();
    const double inches = std::sqrt(width * width + height * height) / dpi;
    if (std::isinf(inches)) {
        return QStringLiteral("Infinity");
    }
    if (std::isnan(inches)) {
        return QStringLiteral("NaN");
    }
    return QString::number(inches, 'f', 2);
}

void PiwikTrackerService::Init()
{
    if (_initialized) {
        return;
    }
    _tracker = std::make_shared<PiwikTracker>(_siteID, _trackerURL);
    if (!_tokenAuth.isEmpty()) {
        _tracker->SetTokenAuth(_tokenAuth);
    }
    _tracker->DisableSendImageResponse();
    const Device& device = Device::Current();
    if (!device.UniqueId().isEmpty()) {
        _tracker->SetUserId(device.UniqueId());
    }
    _tracker->SetCustomVariable(1, QStringLiteral("app-version"), device.AppVersion(), Scopes::Visit);
    _tracker->SetCustomVariable(2, QStringLiteral("screen-size"), GetScreenSize(), Scopes::Visit);
    _tracker->SetUserAgent(TrackerHelpers::GetUserAgent());
    // Requests of an earlier run are kept also when this one starts with tracking off; they go out once it is on.
    _storedRequests.clear();
    const QString stored = PreferenceStore::Instance().GetString(kStoredRequestsKey);
    if (!stored.isEmpty()) {
        try {
            _storedRequests = TrackerRequest::FromJson(stored.toStdString());
        } catch (const std::exception&) {
            LogWarning(QStringLiteral("could not read its stored requests and starts with an empty queue."));
        }
    }
    if (_trackingEnabled) {
        InitializeTracker();
    }
    _initialized = true;
}

void PiwikTrackerService::InitializeTracker()
{
    if (!_tracker) {
        Init();
        return;
    }
    // The stored copy mirrors the queue; while a flush carries requests the queue in memory is the one to keep.
    const QString stored = PreferenceStore::Instance().GetString(kStoredRequestsKey);
    if (!stored.isEmpty() && _inFlight->empty()) {
        try {
            _storedRequests = TrackerRequest::FromJson(stored.toStdString());
        } catch (const std::exception&) {
            _storedRequests.clear();
            LogWarning(QStringLiteral("could not read its stored requests and starts with an empty queue."));
        }
    }
    NewSession();
}

void PiwikTrackerService::SetTrackingEnabled(bool enabled)
{
    StopRoutine();
    if (enabled) {
        InitializeTracker();
        StartRoutine();
    } else if (_initialized) {
        ProcessTrackerQueue();
    }
    _trackingEnabled = enabled;
}

void PiwikTrackerService::SetTokenAuth(const QString& token)
{
    _tokenAuth = token;
    if (_tracker) {
        _tracker->SetTokenAuth(token);
    }
}

void PiwikTrackerService::SetForceLanguageCode(const QString& code)
{
    _forceLanguageCode = code;
    if (_tracker) {
        _tracker->SetBrowserLanguage(code);
    }
}

void PiwikTrackerService::Enqueue(Type type, QStringList args, bool neverKill, const QString& pageUrl)
{
    if (!_trackingEnabled || !_tracker) {
        return;
    }
    _storedRequests.push_back(std::make_shared<TrackerRequest>(type, std::move(args), NowSeconds(),
                                                               _tracker->GetCustomDimensions(), neverKill, pageUrl));
    CheckQueue();
    if (_sendImmediately) {
        ProcessTrackerQueueAsync();
    }
}

void PiwikTrackerService::TrackPageView(const QString& pageID, bool neverKill)
{
    Enqueue(Type::PageView, {pageID}, neverKill);
}

void PiwikTrackerService::TrackEvent(const QString& category, const QString& action, const QString& name, float value,
                                     bool neverKill, const QString& screenPath)
{
    Enqueue(Type::Event, {category, action, name, FloatText(value)}, neverKill, screenPath);
}

void PiwikTrackerService::TrackContentInteraction(const QString& interaction, const QString& contentName,
                                                  const QString& contentPiece, const QString& contentTarget,
                                                  bool neverKill)
{
    Enqueue(Type::ContentInteraction, {interaction, contentName, contentPiece, contentTarget}, neverKill);
}

void PiwikTrackerService::TrackContentImpression(const QString& contentName, const QString& contentPiece,
                                                 const QString& contentTarget, bool neverKill)
{
    Enqueue(Type::ContentImpression, {contentName, contentPiece, contentTarget}, neverKill);
}

void PiwikTrackerService::TrackSearch(const QString& keyword, int countResults, const QString& category, bool neverKill)
{
    Enqueue(Type::Search, {keyword, category, QString::number(countResults)}, neverKill);
}

Task<bool> PiwikTrackerService::TrackPageViewImmediately(QString pageID)
{
    return TrackPageViewImmediately(std::move(pageID), _maximumRetries);
}

Task<bool> PiwikTrackerService::TrackPageViewImmediately(QString pageID, int retries)
{
    return TryProcessRequest(std::make_shared<TrackerRequest>(Type::PageView, QStringList{std::move(pageID)}, false),
                             retries);
}

Task<bool> PiwikTrackerService::TrackEventImmediately(QString category, QString action, QString name, float value)
{
    return TrackEventImmediately(std::move(category), std::move(action), std::move(name), value, _maximumRetries);
}

Task<bool> PiwikTrackerService::TrackEventImmediately(QString category, QString action, QString name, float value,
                                                      int retries)
{
    return TryProcessRequest(
        std::make_shared<TrackerRequest>(
            Type::Event, QStringList{std::move(category), std::move(action), std::move(name), FloatText(value)}, false),
        retries);
}

Task<bool> PiwikTrackerService::TrackContentInteractionImmediately(QString interaction, QString contentName,
                                                                   QString contentPiece, QString contentTarget)
{
    return TrackContentInteractionImmediately(std::move(interaction), std::move(contentName), std::move(contentPiece),
                                              std::move(contentTarget), _maximumRetries);
}

Task<bool> PiwikTrackerService::TrackContentInteractionImmediately(QString interaction, QString contentName,
                                                                   QString contentPiece, QString contentTarget,
                                                                   int retries)
{
    return TryProcessRequest(
        std::make_shared<TrackerRequest>(Type::ContentInteraction,
                                         QStringList{std::move(interaction), std::move(contentName),
                                                     std::move(contentPiece), std::move(contentTarget)},
                                         false),
        retries);
}

Task<bool> PiwikTrackerService::TrackContentImpressionImmediately(QString contentName, QString contentPiece,
                                                                  QString contentTarget)
{
    return TrackContentImpressionImmediately(std::move(contentName), std::move(contentPiece), std::move(contentTarget),
                                             _maximumRetries);
}

Task<bool> PiwikTrackerService::TrackContentImpressionImmediately(QString contentName, QString contentPiece,
                                                                  QString contentTarget, int retries)
{
    return TryProcessRequest(
        std::make_shared<TrackerRequest>(
            Type::ContentImpression,
            QStringList{std::move(contentName), std::move(contentPiece), std::move(contentTarget)}, false),
        retries);
}

Task<bool> PiwikTrackerService::TrackSearchImmediately(QString keyword, int countResults, QString category)
{
    return TrackSearchImmediately(std::move(keyword), countResults, std::move(category), _maximumRetries);
}

Task<bool> PiwikTrackerService::TrackSearchImmediately(QString keyword, int countResults, QString category, int retries)
{
    return TryProcessRequest(
        std::make_shared<TrackerRequest>(
            Type::Search, QStringList{std::move(keyword), std::move(category), QString::number(countResults)}, false),
        retries);
}

void PiwikTrackerService::SetCustomVariable(int id, const QString& name, const QString& value, Scopes scope)
{
    if (_trackingEnabled && _tracker) {
        _tracker->SetCustomVariable(id, name, value, scope);
    }
}

void PiwikTrackerService::SetCustomParameter(const QString& name, const QString& value)
{
    if (_tracker) {
        _tracker->SetCustomTrackingParameter(name, value);
    }
}

void PiwikTrackerService::SetTrackerUrl(const QString& screenPath)
{
    if (_urlDomain.isEmpty()) {
        const QString organisation = QCoreApplication::organizationDomain();
        _urlDomain = organisation.isEmpty() ? QCoreApplication::applicationName()
                                            : organisation + QStringLiteral(".") + QCoreApplication::applicationName();
    }
    if (_tracker) {
        _tracker->SetUrl(QStringLiteral("https://") + _urlDomain + QStringLiteral("/") + screenPath);
    }
}

bool PiwikTrackerService::HasRequestExpired(const TrackerRequest& request) const
{
    return request.timestamp + 86400u < NowSeconds();
}

void PiwikTrackerService::CheckQueue()
{
    const auto length = static_cast<qsizetype>(_storedRequests.size());
    qsizetype removed = 0;
    std::vector<std::shared_ptr<TrackerRequest>> kept;
    const bool tokenBlank = _tokenAuth.trimmed().isEmpty();
    for (const auto& request : _storedRequests) {
        if (tokenBlank && HasRequestExpired(*request)) {
            ++removed;
            LogWarning(QStringLiteral(": Request %1 has expired and will be discarded. Please set a valid tokenAuth if "
                                      "you want to process requests older than 24 hours")
                           .arg(TrackerRequest::TypeName(request->type)));
        } else if (request->killable && length - removed > _maximumQueueSize) {
            ++removed;
            LogWarning(QStringLiteral(": Queue size exceeds maximum Queue Size. Deleting oldest killable request from "
                                      "Queue (%1)...")
                           .arg(TrackerRequest::ToString()));
        } else {
            kept.push_back(request);
        }
    }
    _storedRequests = std::move(kept);
    StoreQueue();
    Log(QStringLiteral("is storing %1 unprocessed requests.").arg(_storedRequests.size()));
}

void PiwikTrackerService::StoreQueue()
{
    PreferenceStore::Instance().SetString(kStoredRequestsKey,
                                          QString::fromStdString(TrackerRequest::ToJson(_storedRequests)));
}

void PiwikTrackerService::Apply(const TrackerRequest& request)
{
    if (request.pageUrl && !request.pageUrl->isEmpty()) {
        SetTrackerUrl(*request.pageUrl);
    }
    if (request.dimensions) {
        _tracker->SetCustomDimensions(*request.dimensions);
    }
}

Task<std::optional<TrackingResponse>> PiwikTrackerService::Call(PiwikTracker& tracker, const TrackerRequest& r)
{
    const quint32 time = r.timestamp;
    const QString none;
    switch (r.type) {
        case Type::PageView:
            return tracker.DoTrackPageView(r.Arg(0).value_or(none), time);
        case Type::Event:
            return tracker.DoTrackEvent(r.Arg(0).value_or(none), r.Arg(1).value_or(none),
                                        r.Arg(2).value_or(QStringLiteral("")), r.Arg(3).value_or(QStringLiteral("")),
                                        time);
        case Type::ContentInteraction:
            return tracker.DoTrackContentInteraction(r.Arg(0).value_or(none), r.Arg(1).value_or(none),
                                                     r.Arg(2).value_or(QStringLiteral("Unknown")),
                                                     r.Arg(3).value_or(none), time);
        case Type::ContentImpression:
            return tracker.DoTrackContentImpression(
                r.Arg(0).value_or(none), r.Arg(1).value_or(QStringLiteral("Unknown")), r.Arg(2).value_or(none), time);
        case Type::Search: {
            std::optional<int> count;
            if (const auto text = r.Arg(2)) {
                bool ok = false;
                const int n = text->toInt(&ok);
                if (!ok) {
                    throw std::invalid_argument("the search's result count is not a number");
                }
                count = n;
            }
            return tracker.DoTrackSiteSearch(r.Arg(0).value_or(none), r.Arg(1).value_or(QStringLiteral("")), count,
                                             time);
        }
        case Type::NewSession:
            break;
    }
    throw std::invalid_argument("a request of this kind is not sent");
}

Task<bool> PiwikTrackerService::TryProcessRequest(std::shared_ptr<TrackerRequest> request)
{
    return TryProcessRequest(std::move(request), _maximumRetries);
}

Task<bool> PiwikTrackerService::TryProcessRequest(std::shared_ptr<TrackerRequest> request, int retries)
{
    if (!_trackingEnabled || !_tracker || !request) {
        co_return false;
    }
    if (request->type == Type::NewSession) {
        _tracker->DoEndSession();
        co_return true;
    }
    const std::shared_ptr<PiwikTracker> tracker = _tracker;  // alive until the answer has been read
    for (int attempt = 0; attempt <= retries; ++attempt) {
        try {
            const int storedBefore = tracker->GetStoredTrackingActionsCount();
            Apply(*request);
            const std::optional<TrackingResponse> response = co_await Call(*tracker, *request);
            if (tracker->GetStoredTrackingActionsCount() > storedBefore || Answered(response)) {
                co_return true;
            }
        } catch (const std::exception& e) {
            LogWarning(QStringLiteral("has failed to communicate with the server with exception message:") +
                       QString::fromUtf8(e.what()));
        }
    }
    co_return false;
}

bool PiwikTrackerService::StoreInBulk(const TrackerRequest& request)
{
    if (!_trackingEnabled) {
        return false;
    }
    if (request.type == Type::NewSession) {
        _tracker->DoEndSession();
        return true;
    }
    for (int attempt = 0; attempt <= _maximumRetries; ++attempt) {
        try {
            const int storedBefore = _tracker->GetStoredTrackingActionsCount();
            Apply(request);
            // In bulk mode the call has stored its URL before it returns.
            const Task<std::optional<TrackingResponse>> stored = Call(*_tracker, request);
            if (_tracker->GetStoredTrackingActionsCount() > storedBefore) {
                return true;
            }
        } catch (const std::exception& e) {
            LogWarning(QStringLiteral("has failed to communicate with the server with exception message:") +
                       QString::fromUtf8(e.what()));
        }
    }
    return false;
}

std::vector<std::shared_ptr<TrackerRequest>> PiwikTrackerService::Carry(QStringList& bulk)
{
    std::vector<std::shared_ptr<TrackerRequest>> carried;
    for (const auto& request : _storedRequests) {
        if (!_inFlight->contains(request.get())) {
            carried.push_back(request);
        }
    }
    if (carried.empty()) {
        return carried;
    }
    const Dimensions saved = _tracker->GetCustomDimensions();
    _tracker->EnableBulkTracking();
    for (const auto& request : carried) {
        StoreInBulk(*request);
    }
    bulk = _tracker->GetStoredTrackingActions();
    // Bulk mode ends before anything is sent, so that no other request lands in this bulk while it is in flight.
    _tracker->DisableBulkTracking();
    _tracker->SetCustomDimensions(saved);
    return carried;
}

void PiwikTrackerService::Settle(const std::vector<std::shared_ptr<TrackerRequest>>& carried, bool sent)
{
    if (sent) {
        std::erase_if(_storedRequests, [&carried](const std::shared_ptr<TrackerRequest>& r) {
            return std::find(carried.begin(), carried.end(), r) != carried.end();
        });
        Log(QStringLiteral(": Processed %1 tracking requests successfully.").arg(carried.size()));
    } else {
        LogWarning(QStringLiteral("was unable to process stored requests."));
    }
    StoreQueue();
}

void PiwikTrackerService::ProcessTrackerQueue()
{
    if (!_tracker || _storedRequests.empty()) {
        return;
    }
    QStringList bulk;
    const auto carried = Carry(bulk);
    if (carried.empty()) {
        return;
    }
    Settle(carried, TrySendBulkRequest(bulk));
}

Task<> PiwikTrackerService::ProcessTrackerQueueAsync()
{
    if (!_tracker || _storedRequests.empty()) {
        co_return;
    }
    QStringList bulk;
    auto carried = Carry(bulk);
    if (carried.empty()) {
        co_return;
    }
    const InFlight inFlight(_inFlight, carried);
    const bool sent = co_await TrySendBulkRequestAsync(bulk);
    Settle(carried, sent);
}

bool PiwikTrackerService::TrySendBulkRequest(const QStringList& requests)
{
    if (!_trackingEnabled || !_tracker) {
        return false;
    }
    for (int attempt = 0; attempt <= _maximumRetries; ++attempt) {
        try {
            const TrackingResponse response = _tracker->PostBulk(requests);
            if (response.HttpStatusCode == 200 || response.HttpStatusCode == 204) {
                return true;
            }
        } catch (const std::exception& e) {
            LogWarning(QStringLiteral("has failed to communicate with the server with exception message:") +
                       QString::fromUtf8(e.what()));
        }
    }
    return false;
}

Task<bool> PiwikTrackerService::TrySendBulkRequestAsync(QStringList requests)
{
    if (!_trackingEnabled || !_tracker) {
        co_return false;
    }
    const std::shared_ptr<PiwikTracker> tracker = _tracker;
    for (int attempt = 0; attempt <= _maximumRetries; ++attempt) {
        try {
            const TrackingResponse response = co_await tracker->PostBulkAsync(requests);
            if (response.HttpStatusCode == 200 || response.HttpStatusCode == 204) {
                co_return true;
            }
        } catch (const std::exception& e) {
            LogWarning(QStringLiteral("has failed to communicate with the server with exception message:") +
                       QString::fromUtf8(e.what()));
        }
    }
    co_return false;
}

Task<> PiwikTrackerService::Routine()
{
    for (;;) {
        co_await Delay(_communicationInterval, TimeKind::Scaled);
        CheckQueue();
        if (_storedRequests.empty()) {
            SendPing();
        } else {
            Log(QStringLiteral(": Sending %1 accumulated tracker commands...").arg(_storedRequests.size()));
            ProcessTrackerQueueAsync();
        }
    }
}

Task<> PiwikTrackerService::SendPing()
{
    if (!_trackingEnabled || !_tracker) {
        co_return;
    }
    const std::shared_ptr<PiwikTracker> tracker = _tracker;
    const Dimensions saved = tracker->GetCustomDimensions();
    try {
        co_await tracker->DoPing();
    } catch (const std::exception& e) {
        LogWarning(QStringLiteral("has failed to communicate with the server (Ping only) with exeption message:") +
                   QString::fromUtf8(e.what()));
    }
    tracker->SetCustomDimensions(saved);
}

void PiwikTrackerService::NewSession()
{
    if (!_trackingEnabled || !_tracker) {
        return;
    }
    if (!_storedRequests.empty()) {
        ProcessTrackerQueue();
    }
    _tracker->SetUserAgent(TrackerHelpers::GetUserAgent());
    if (!_forceLanguageCode.isEmpty()) {
        _tracker->SetBrowserLanguage(_forceLanguageCode);
    }
    TryProcessRequest(std::make_shared<TrackerRequest>(Type::NewSession, std::nullopt, true));
}

void PiwikTrackerService::OnPause()
{
    _lastSuspendTime = FrameLoop::Instance().UnscaledTime();
    if (_sendOnPause) {
        _applicationWillPause.Raise();
        ProcessTrackerQueue();
    }
}

void PiwikTrackerService::OnResume()
{
    // The threshold is in seconds, as the scene author sets it.
    const double paused = FrameLoop::Instance().UnscaledTime() - _lastSuspendTime;
    if (_forceNewSessionOnPause && paused > _minimumInactiveSecondsForNewSession) {
        NewSession();
    }
}

void PiwikTrackerService::OnQuit()
{
    StopRoutine();
    if (_sendOnQuit) {
        _applicationWillQuit.Raise();
        ProcessTrackerQueue();
    } else if (!_storedRequests.empty()) {
        StoreQueue();
        Log(QStringLiteral("stored %1 unprocessed requests.").arg(_storedRequests.size()));
    }
}

}  // namespace folivo::tracking::piwik
