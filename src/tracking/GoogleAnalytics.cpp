/*
 * Elects one component as the shared instance and, when it is created, fills the static state that
 * the accessors return. The client id comes from the preferences or is made once and stored there.
 * The static logging calls go through the instance to hit methods with empty bodies, and do
 * nothing while no instance exists.
 */
#include "tracking/GoogleAnalytics.h"

#include "platform/device/Device.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/scene/SceneManager.h"
#include "tracking/TrackerHelpers.h"

#include <QRandomGenerator>

namespace folivo::tracking {

GoogleAnalytics::GoogleAnalytics(QObject* parent) : Component(parent)
{
}

GoogleAnalytics::~GoogleAnalytics() = default;

void GoogleAnalytics::OnCreate()
{
    // A second component removes its whole object, or just itself without one, and returns before
    // it can overwrite the shared state. deleteLater waits for the event loop, so this call can
    // still finish.
    if (!_instance.isNull() && _instance != this) {
        if (QQuickItem* object = Object()) {
            object->deleteLater();
        } else {
            deleteLater();
        }
        return;
    }
    if (SceneManager* scenes = SceneManager::Instance(); scenes != nullptr && Object() != nullptr) {
        scenes->KeepAcrossLoads(Object());
    }
    _instance = this;
    // A property id set before creation wins over the scene's default.
    if (_propertyID.isEmpty()) {
        _propertyID = _defaultPropertyID;
    }
    const Device& device = Device::Current();
    _screenRes = QStringLiteral("%1x%2").arg(device.ScreenSize().width()).arg(device.ScreenSize().height());
    _appVersion = device.AppVersion();
    if (QQuickItem* object = Object()) {
        object->setObjectName(object->objectName() + QStringLiteral("_original"));
    }
    PreferenceStore& prefs = PreferenceStore::Instance();
    const QString stored = prefs.GetString(kClientIdKey);
    // A stored id is reused, which keeps the client the same from one launch to the next.
    if (!stored.isEmpty()) {
        _clientID = stored;
        return;
    }
    _clientID = NewClientId();
    prefs.SetString(kClientIdKey, _clientID);
    prefs.Save();
}

QString GoogleAnalytics::NewClientId()
{
    QString guid = TrackerHelpers::GetGuid();
    // A GUID without braces has 32 digits and 4 hyphens, 36 characters; any other length takes the
    // fallback.
    if (guid.size() == 36) {
        return guid;
    }
    // Should the platform give no GUID, one is made of random numbers in the same shape.
    QRandomGenerator* random = QRandomGenerator::global();
    // The upper bounds are exclusive, so the digit counts are fixed: 8, 4, 4, then 6 and 6 joined
    // without a hyphen.
    return QStringLiteral("%1-%2-%3-%4%5")
        .arg(random->bounded(10000000, 100000000))
        .arg(random->bounded(1000, 10000))
        .arg(random->bounded(1000, 10000))
        .arg(random->bounded(100000, 1000000))
        .arg(random->bounded(100000, 1000000));
}

void GoogleAnalytics::LogScreen(const QString& title, const QString& /*googleAnalyticsID*/)
{
    if (_instance.isNull()) {
        return;
    }
    _instance->LogScreenHit(title, _propertyID, _instance->_appName);
}

void GoogleAnalytics::LogEvent(const QString& screenName, const QString& category, const QString& action,
                               const QString& label, const QString& /*googleAnalyticsID*/)
{
    if (_instance.isNull()) {
        return;
    }
    _instance->LogEventHit(screenName, category, action, label, _propertyID, _instance->_appName);
}

}  // namespace folivo::tracking
