/*
 * Splits its state in two: the ids, the screen resolution and the logging flag are static and
 * outlive any component, while the app's name and version belong to the instance. The static
 * accessors therefore work without an instance, but the resolution and client id stay empty until
 * OnCreate has run.
 */
#pragma once

#include "platform/scene/Component.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

namespace folivo::tracking {

// Prepares what an analytics client would need (property id, client id, screen resolution, app version) and
// offers screen and event logging entry points, but sends nothing. It acts only when a scene holds it.
class GoogleAnalytics : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString _defaultPropertyID MEMBER _defaultPropertyID)
    Q_PROPERTY(QString _bundleID MEMBER _bundleID)
    Q_PROPERTY(QString _appName MEMBER _appName)
    Q_PROPERTY(QString _appVersion MEMBER _appVersion)
public:
    // The preference key of the client id; changing it would give existing installations a new id.
    static inline const QString kClientIdKey = QStringLiteral("customUserID");

    explicit GoogleAnalytics(QObject* parent = nullptr);
    ~GoogleAnalytics() override;

    static GoogleAnalytics* Instance() { return _instance; }
    static bool LoggingAllowed() { return _loggingAllowed; }
    static void SetLoggingAllowed(bool allowed) { _loggingAllowed = allowed; }
    // Call it before OnCreate to keep the scene's default from being used; a later call replaces
    // the id for the hits that follow.
    static void SetPropertyId(const QString& id) { _propertyID = id; }
    static QString PropertyId() { return _propertyID; }
    static QString ScreenResolution() { return _screenRes; }
    static QString ClientId() { return _clientID; }
    QString AppVersion() const { return _appVersion; }

    // The googleAnalyticsID argument is ignored; the shared property id is passed on instead.
    static void LogScreen(const QString& title, const QString& googleAnalyticsID = {});
    static void LogEvent(const QString& screenName, const QString& category, const QString& action,
                         const QString& label, const QString& googleAnalyticsID = {});
    void InitGoogleAnalyticsPlugIn() {}

protected:
    void OnCreate() override;

private:
    // The hits themselves: nothing is sent.
    void LogScreenHit(const QString&, const QString&, const QString&) const {}
    void LogEventHit(const QString&, const QString&, const QString&, const QString&, const QString&,
                     const QString&) const
    {
    }
    static QString NewClientId();

    QString _defaultPropertyID;
    QString _bundleID;
    QString _appName = QStringLiteral("Folivo");
    // Holds only until OnCreate replaces it with the version the device reports.
    QString _appVersion = QStringLiteral("1.5.3");
    static inline QString _propertyID;
    static inline bool _loggingAllowed = true;
    static inline QString _screenRes;
    static inline QString _clientID;
    // QPointer turns null when the component is destroyed, so a later component can then take its
    // place.
    static inline QPointer<GoogleAnalytics> _instance;
};

}  // namespace folivo::tracking
