#pragma once

#include "frame/navigation/NavigationController.h"
#include "platform/scene/Component.h"
#include "tracking/ButtonTracker.h"
#include "tracking/ScreenTracker.h"
#include "tracking/TrackerController.h"
#include "tracking/json/ValdrisTrackerPayload.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace folivo::library {

// The one way the app reports usage: an event id and a few texts. The facade copies the event's template,
// fills the head (screen path, the selected book's ISBN digits) and the event's fields, and hands the payload
// to the tracker controller, which drops it while the pupil has not opted in.
class FolivoTracker : public folivo::Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(
        folivo::NavigationController* _navigationController READ GetNavigationController WRITE SetNavigationController)
    Q_PROPERTY(
        folivo::tracking::TrackerController* _trackerController READ GetTrackerController WRITE SetTrackerController)
    // The event templates as JSON; the built-in ones when empty.
    Q_PROPERTY(QString _jsonText MEMBER _jsonText)
    Q_PROPERTY(bool trackingEnabled READ TrackingEnabled WRITE SetTrackingEnabled NOTIFY trackingEnabledChanged)
public:
    static inline const QString UserSettingsUpdateLanguage = QStringLiteral("49e498e5-dd79-4a2c-b392-77a641c021d3");
    static inline const QString BookDownload = QStringLiteral("fdec2c78-65c1-4012-9a3b-ff2358b6ceb6");
    static inline const QString BookDownloadCompleted = QStringLiteral("897a54fd-02ea-42fe-9246-aa7994d3f33a");
    static inline const QString BookRemoved = QStringLiteral("d38e648b-c38c-48d5-9996-d150895bfd04");
    static inline const QString ChapterDownload = QStringLiteral("e0401def-abfc-4b1f-a90e-9251fce8bfe0");
    static inline const QString ChapterDownloadCompleted = QStringLiteral("be381fa2-f70c-4a51-a5e0-6abd418729e8");
    static inline const QString ChapterRemoved = QStringLiteral("1f8f3e08-276e-4e03-8516-248e727cc6ab");
    static inline const QString AssetRequest = QStringLiteral("2deda245-331a-43ff-9ad1-1f0c78f5d25b");
    static inline const QString ScreenViewed = QStringLiteral("11de33b1-eabf-4fde-bcc6-b7e7fc1e4d22");
    static inline const QString LastScreenViewed = QStringLiteral("e30a2ab4-f08f-4442-bd18-9d35e6c3d6b8");

    explicit FolivoTracker(QObject* parent = nullptr);
    ~FolivoTracker() override;

    // Fills and sends one event; nothing without a facade. Missing values count as empty texts.
    static void TrackEvent(const QString& eventId, const QStringList& values = {});
    Q_INVOKABLE static void trackEvent(const QString& eventId, const QStringList& values);
    static FolivoTracker* Instance() { return _instance; }

    bool TrackingEnabled() const;
    void SetTrackingEnabled(bool enabled);

    folivo::NavigationController* GetNavigationController() const { return _navigationController; }
    void SetNavigationController(folivo::NavigationController* controller) { _navigationController = controller; }
    folivo::tracking::TrackerController* GetTrackerController() const { return _trackerController; }
    void SetTrackerController(folivo::tracking::TrackerController* controller);

    // The names of the screens on the stack, root first, joined by "/"; empty without screens.
    QString ScreenPath() const;
    // The current screen's name; "none" without screens.
    QString CurrentScreenName() const;
    void TrackLastScreenViewed();

    const std::vector<std::shared_ptr<tracking::valdris::ValdrisTrackerPayload>>& Templates() const
    {
        return _trackingEventTemplates;
    }
    // The built-in templates, one per event id above.
    static QString DefaultTemplates();

signals:
    void trackingEnabledChanged();

protected:
    void OnCreate() override;
    void OnReady() override;

private:
    void Send(const QString& eventId, const QStringList& values);
    // The linked controller, or the scene's one.
    folivo::tracking::TrackerController* Controller() const;

    QPointer<folivo::NavigationController> _navigationController;
    QPointer<folivo::tracking::TrackerController> _trackerController;
    QString _jsonText;
    std::vector<std::shared_ptr<tracking::valdris::ValdrisTrackerPayload>> _trackingEventTemplates;
    int _pauseListener = 0;
    int _quitListener = 0;
    static inline QPointer<FolivoTracker> _instance;
};

// A screen's view tracker: reports the screen when it is shown, and as the last screen before a pause or quit.
class FolivoScreenTracker : public folivo::tracking::ScreenTracker {
    Q_OBJECT
    QML_ELEMENT
public:
    using ScreenTracker::ScreenTracker;
    void Track(bool wasLastScreenViewed) override;
};

// A button's tracker: a click sends nothing.
class FolivoButtonTracker : public folivo::tracking::ButtonTracker {
    Q_OBJECT
    QML_ELEMENT
public:
    using ButtonTracker::ButtonTracker;
};

}  // namespace folivo::library
