#pragma once

#include "platform/scene/Component.h"
#include "tracking/piwik/PiwikTrackerService.h"

#include <QtQml/qqmlregistration.h>
#include <QPointer>

#include <functional>

namespace folivo::tracking::piwik {

// Static access to one Piwik tracker service, with its on/off switch kept in the preference store across runs.
// The first one created becomes the instance and survives scene changes; later ones remove themselves.
class Tracker : public Component {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::tracking::piwik::PiwikTrackerService* trackerService MEMBER trackerService)
    Q_PROPERTY(bool _persistState MEMBER _persistState)
    Q_PROPERTY(QString _persistKey MEMBER _persistKey)
public:
    explicit Tracker(QObject* parent = nullptr);
    ~Tracker() override;

    static Tracker* Instance() { return instance; }

    bool TrackingEnabled() const;
    void SetTrackingEnabled(bool enabled);
    void Toggle(bool enable) { SetTrackingEnabled(enable); }
    void Enable() { SetTrackingEnabled(true); }
    void Disable() { SetTrackingEnabled(false); }
    void RestorePersistentState();

    // Each does nothing without an instance. SetSiteId throws std::invalid_argument for a text that is not a
    // decimal integer.
    static void SetSiteId(const QString& id);
    static void TrackPageView(const QString& pageID, bool neverKill = false);
    static void TrackEvent(const QString& category, const QString& action, const QString& name = {}, float value = 0,
                           bool neverKill = false);
    static void TrackContentInteraction(const QString& interaction, const QString& contentName,
                                        const QString& contentPiece = {}, const QString& contentTarget = {},
                                        bool neverKill = false);
    static void TrackContentImpression(const QString& contentName, const QString& contentPiece = {},
                                       const QString& contentTarget = {}, bool neverKill = false);
    // Only the last registered callback of each kind is called.
    static void RegisterCallBackOnOnApplicationWillPause(std::function<void()> callback);
    static void RegisterCallBackOnOnApplicationWillQuit(std::function<void()> callback);
    static void OnApplicationWillPause();
    static void OnApplicationWillQuit();

protected:
    void OnCreate() override;
    void OnReady() override {}

    QPointer<PiwikTrackerService> trackerService;
    static inline QPointer<Tracker> instance;

private:
    static PiwikTrackerService* Service();

    bool _persistState = true;
    QString _persistKey;
    static inline std::function<void()> _applicationWillPauseCallBack;
    static inline std::function<void()> _applicationWillQuitCallBack;
};

}  // namespace folivo::tracking::piwik
