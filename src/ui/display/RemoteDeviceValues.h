#pragma once

#include "frame/startup/AppInitializer.h"
#include "frame/util/TypedEvents.h"
#include "platform/scene/Component.h"
#include "platform/scene/Event.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QPointer>

#include <memory>
#include <optional>

namespace folivo {

// One record of the device-values service's answer.
class RemoteDeviceValues {
public:
    explicit RemoteDeviceValues(std::optional<QJsonObject> properties) : JsonProperties(std::move(properties)) {}

    // The value under `key` converted to T; false (and T's default) when it is missing or does not convert.
    template <typename T>
    bool TryGetValue(const QString& key, T& value) const;
    int GetScreenDPI() const;

    std::optional<QJsonObject> JsonProperties;
};

template <>
bool RemoteDeviceValues::TryGetValue<int>(const QString& key, int& value) const;
template <>
bool RemoteDeviceValues::TryGetValue<QString>(const QString& key, QString& value) const;

// Asks the device-values service for the values of this device's model (its DPI). The address and the token
// are settings of the deployment; the token goes out as a bearer token and is never logged.
class RemoteDeviceValuesLoader : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _url MEMBER _url)
    Q_PROPERTY(QString _apiToken MEMBER _apiToken)
    Q_PROPERTY(bool _useDebugDeviceModel MEMBER _useDebugDeviceModel)
    Q_PROPERTY(QString _debugDeviceModel MEMBER _debugDeviceModel)
    Q_PROPERTY(bool _loadValuesOnCreate MEMBER _loadValuesOnCreate)
public:
    explicit RemoteDeviceValuesLoader(QObject* parent = nullptr);

    using ValuesEvent = Event<std::shared_ptr<RemoteDeviceValues>>;
    ValuesEvent& RemoteDeviceValuesReceived() { return _received; }
    ExceptionEvent& LoadingRemoteValuesFailed() { return _failed; }
    QString Url() const { return _url; }
    void SetUrl(const QString& url) { _url = url; }
    void SetApiToken(const QString& token) { _apiToken = token; }
    void SetDebugDeviceModel(bool use, const QString& model)
    {
        _useDebugDeviceModel = use;
        _debugDeviceModel = model;
    }

    // Starts one request; each call starts another.
    Q_INVOKABLE void LoadRemoteValues();
    // The request body for a model: {"filter":{"model":…},"limit":1,"simple":1}, without whitespace.
    static QByteArray RequestBody(const QString& model);
    void ParseRemoteValuesResult(const QByteArray& response);

protected:
    void OnCreate() override;

private:
    Task<> LoadRemoteValuesRoutine();

    QString _url;
    QString _apiToken;
    bool _useDebugDeviceModel = false;
    QString _debugDeviceModel;
    bool _loadValuesOnCreate = false;
    ValuesEvent _received;
    ExceptionEvent _failed;
};

// The start-up step that fetches a DPI when the display reports none and none is stored for this model. It
// reports itself initialised when the answer or a failure arrives, or after its time limit, whichever comes
// first; a later answer is still stored. It never fails.
class ScreenValuesRemoteConfiguration : public folivo::AppInitializer {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::RemoteDeviceValuesLoader* _remoteDeviceValuesLoader MEMBER _remoteDeviceValuesLoader)
    Q_PROPERTY(bool _simulateSystemDpiInvalidInEditor MEMBER _simulateSystemDpiInvalidInEditor)
    Q_PROPERTY(double _maxTimeWaitingForValues MEMBER _maxTimeWaitingForValues)
    Q_PROPERTY(bool _reInitScreenValuesOnSuccess MEMBER _reInitScreenValuesOnSuccess)
public:
    explicit ScreenValuesRemoteConfiguration(QObject* parent = nullptr) : AppInitializer(parent) {}

    void Initialize() override;
    bool IsInitialized() const { return _initialized; }
    void SetLoader(RemoteDeviceValuesLoader* loader) { _remoteDeviceValuesLoader = loader; }

private:
    void FakeInitializedEvent();
    void OnRemoteValuesReceived(const std::shared_ptr<RemoteDeviceValues>& values);
    void OnRemoteValuesFailed(const std::exception_ptr& error);
    void Detach();
    void Report();

    QPointer<RemoteDeviceValuesLoader> _remoteDeviceValuesLoader;
    bool _simulateSystemDpiInvalidInEditor = false;
    double _maxTimeWaitingForValues = 1;
    bool _reInitScreenValuesOnSuccess = true;
    bool _initialized = false;
    int _fakeCall = 0;
};

}  // namespace folivo
