/*
 * Gets a DPI for this device's model from a web service and stores it for the screen metrics. The
 * start-up step first decides whether asking is needed at all; if so, it listens to the loader's
 * two events, starts a request and sets a timer. The loader posts the model, parses the answer and
 * raises one event per finished request, received or failed. Answer, failure and timer all end in
 * Report, which announces the end of the step just once.
 */
#include "ui/display/RemoteDeviceValues.h"

#include "frame/settings/DeploymentSettings.h"
#include "platform/core/Log.h"
#include "platform/device/Device.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/SceneManager.h"
#include "ui/display/ScreenValues.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>
#include <stdexcept>

namespace folivo {

// Takes a whole number or a string holding one: 326 and " 326 " both give 326, while 326.5 and
// "326.5" are refused. The value is reset first, so a caller never sees an old one after a
// failure.
template <>
bool RemoteDeviceValues::TryGetValue<int>(const QString& key, int& value) const
{
    value = 0;
    if (!JsonProperties || !JsonProperties->contains(key)) {
        return false;
    }
    const QJsonValue v = JsonProperties->value(key);
    if (v.isDouble()) {
        const double d = v.toDouble();
        // Casting a double outside int's range is undefined, so the range is checked before the
        // cast. Infinity and NaN are refused as well.
        if (std::isfinite(d) && d == std::floor(d) && std::abs(d) <= std::numeric_limits<int>::max()) {
            value = static_cast<int>(d);
            return true;
        }
        return false;
    }
    if (v.isString()) {
        bool ok = false;
        const int i = v.toString().trimmed().toInt(&ok);
        if (ok) {
            value = i;
            return true;
        }
    }
    return false;
}

template <>
bool RemoteDeviceValues::TryGetValue<QString>(const QString& key, QString& value) const
{
    value.clear();
    if (!JsonProperties || !JsonProperties->contains(key)) {
        return false;
    }
    const QJsonValue v = JsonProperties->value(key);
    if (v.isString()) {
        value = v.toString();
        return true;
    }
    // Numbers become text with Qt's default of six significant digits: 326 gives "326", 1234567
    // gives "1.23457e+06".
    if (v.isDouble()) {
        value = QString::number(v.toDouble());
        return true;
    }
    return false;
}

// 0 stands for a missing or unusable entry; OnRemoteValuesReceived stores nothing then.
int RemoteDeviceValues::GetScreenDPI() const
{
    int dpi = 0;
    return TryGetValue<int>(QStringLiteral("dpi"), dpi) ? dpi : 0;
}

// The deployment's address and token are taken at construction, so values set later through QML or
// the setters replace them.
RemoteDeviceValuesLoader::RemoteDeviceValuesLoader(QObject* parent) : Component(parent)
{
    const ServiceAccess& access = DeploymentSettings::Current().deviceValues;
    _url = access.endpoint;
    _apiToken = access.secret;
}

void RemoteDeviceValuesLoader::OnCreate()
{
    if (_loadValuesOnCreate) {
        LoadRemoteValues();
    }
}

void RemoteDeviceValuesLoader::LoadRemoteValues()
{
    StartRoutine(LoadRemoteValuesRoutine());
}

// Built as JSON objects rather than by joining text, so a quote or backslash in a model name is
// escaped.
QByteArray RemoteDeviceValuesLoader::RequestBody(const QString& model)
{
    // Members in this order; Qt's objects sort their keys, which is the order wanted here too.
    QJsonObject filter{{QStringLiteral("model"), model}};
    QJsonObject body{{QStringLiteral("filter"), filter}, {QStringLiteral("limit"), 1}, {QStringLiteral("simple"), 1}};
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

Task<> RemoteDeviceValuesLoader::LoadRemoteValuesRoutine()
{
    const QString model = _useDebugDeviceModel ? _debugDeviceModel : Device::Current().Model();
    net::HttpRequest request;
    request.method = net::HttpRequest::Method::Post;
    // With the trailing slashes cut, an address ending in "/api", "/api/" or "/api//" leads to the
    // same path.
    QString base = _url;
    while (base.endsWith(QLatin1Char('/'))) {
        base.chop(1);
    }
    request.url = QUrl(base + QStringLiteral("/collections/get/Devices"));
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "Bearer " + _apiToken.toUtf8()}};
    request.body = RequestBody(model);
    const net::HttpResponse response = co_await net::Fetch(request);
    // Returning here keeps the body of a failed request away from the parser, which would raise a
    // second event for the same request.
    if (!response.Ok()) {
        Log::Error(QStringLiteral("Error: ") + response.error);
        _failed.Raise(std::make_exception_ptr(std::runtime_error(response.error.toStdString())));
        co_return;
    }
    ParseRemoteValuesResult(response.body);
}

// An answer that is no JSON, no array, or an array starting with something other than an object
// counts as a failure. An empty array does not: it is received as a null pointer, meaning no
// record for this model.
void RemoteDeviceValuesLoader::ParseRemoteValuesResult(const QByteArray& response)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(response, &error);
    if (error.error != QJsonParseError::NoError || !doc.isArray()) {
        const QString message = error.error != QJsonParseError::NoError ? error.errorString()
                                                                        : QStringLiteral("The answer is no JSON array");
        _failed.Raise(std::make_exception_ptr(std::runtime_error(message.toStdString())));
        return;
    }
    const QJsonArray array = doc.array();
    std::shared_ptr<RemoteDeviceValues> values;
    if (!array.isEmpty()) {
        if (!array.first().isObject()) {
            _failed.Raise(std::make_exception_ptr(std::runtime_error("The first device record is no JSON object")));
            return;
        }
        values = std::make_shared<RemoteDeviceValues>(array.first().toObject());
    }
    _received.Raise(values);
}

void ScreenValuesRemoteConfiguration::Initialize()
{
    Log::Info(QStringLiteral("ScreenValuesRemote Initialize()"));
    _simulateSystemDpiInvalidInEditor = false;
    // Any nonzero DPI, reported or stored for this model, makes the request needless.
    // GetOverwriteDPI(0) gives 0 when nothing is stored.
    const bool haveDpi = ScreenValues::SystemDPIValid() ||
                         std::abs(ScreenValues::GetOverwriteDPI(0)) >= std::numeric_limits<float>::denorm_min();
    // Without a service address there is nobody to ask: the step ends at once.
    if (haveDpi || !_remoteDeviceValuesLoader || _remoteDeviceValuesLoader->Url().isEmpty()) {
        Report();
        return;
    }
    if (SceneManager* scenes = SceneManager::Instance(); scenes != nullptr && Object() != nullptr) {
        scenes->KeepAcrossLoads(Object());
    }
    // Dropping earlier listeners first keeps a repeated Initialize from handling one answer twice.
    // The new ones are attached before the request starts, so no outcome is missed.
    Detach();
    _remoteDeviceValuesLoader->RemoteDeviceValuesReceived().AddListener(
        this, [this](const std::shared_ptr<RemoteDeviceValues>& v) { OnRemoteValuesReceived(v); }, this);
    _remoteDeviceValuesLoader->LoadingRemoteValuesFailed().AddListener(
        this, [this](const std::exception_ptr& e) { OnRemoteValuesFailed(e); }, this);
    _remoteDeviceValuesLoader->LoadRemoteValues();
    _fakeCall = CallLater(_maxTimeWaitingForValues, [this] {
        // The id is cleared because the call has fired; a later answer then has nothing to cancel.
        _fakeCall = 0;
        FakeInitializedEvent();
    });
}

// The flag is set before reporting, so a call arriving during ReportInitialized returns at once.
void ScreenValuesRemoteConfiguration::Report()
{
    if (_initialized) {
        return;
    }
    _initialized = true;
    ReportInitialized();
}

// Ends the waiting without values. The listeners stay attached, so a late answer still reaches
// OnRemoteValuesReceived.
void ScreenValuesRemoteConfiguration::FakeInitializedEvent()
{
    Report();
}

void ScreenValuesRemoteConfiguration::Detach()
{
    if (_remoteDeviceValuesLoader) {
        _remoteDeviceValuesLoader->RemoteDeviceValuesReceived().RemoveListener(this, this);
        _remoteDeviceValuesLoader->LoadingRemoteValuesFailed().RemoveListener(this, this);
    }
}

void ScreenValuesRemoteConfiguration::OnRemoteValuesReceived(const std::shared_ptr<RemoteDeviceValues>& values)
{
    if (_fakeCall != 0) {
        CancelCall(_fakeCall);
        _fakeCall = 0;
    }
    Detach();
    bool stored = false;
    // The pointer is null when the service has no record for the model.
    if (values && values->GetScreenDPI() > 0) {
        ScreenValues::SaveOverwriteSystemScreenDPI(static_cast<float>(values->GetScreenDPI()));
        stored = true;
    }
    // Saving comes first because ReInitialize reads the stored DPI. After the time limit the
    // metrics may already be in use, so a late DPI waits for the next computation.
    if (stored && _reInitScreenValuesOnSuccess && !_initialized) {
        ScreenValues::ReInitialize();
    }
    Report();
}

void ScreenValuesRemoteConfiguration::OnRemoteValuesFailed(const std::exception_ptr& error)
{
    QString message;
    // Rethrowing is the way to read the message out of an exception_ptr. A null pointer leaves the
    // message empty.
    try {
        if (error) {
            std::rethrow_exception(error);
        }
    } catch (const std::exception& e) {
        message = QString::fromUtf8(e.what());
    }
    Log::Error(QStringLiteral("ScreenValuesRemote OnRemoteValuesFailed : ") + message);
    if (_fakeCall != 0) {
        CancelCall(_fakeCall);
        _fakeCall = 0;
    }
    Detach();
    Report();
}

}  // namespace folivo
