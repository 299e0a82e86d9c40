#pragma once

#include "frame/settings/AppSettings.h"
#include "tracking/TrackerController.h"
#include "tracking/TrackerPlugIn.h"

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

namespace folivo::tracking {

// Names, for the scene's author, which plug-in serves each build mode. It does nothing at run time: the plug-in
// that the controller links is the scene's own setting.
class TrackerSettingsManipulator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(folivo::AppSettings* _appSettingsInstance MEMBER _appSettingsInstance)
    Q_PROPERTY(folivo::tracking::TrackerController* _trackerController MEMBER _trackerController)
    Q_PROPERTY(folivo::tracking::TrackerPlugIn* _trackerDev MEMBER _trackerDev)
    Q_PROPERTY(folivo::tracking::TrackerPlugIn* _trackerTest MEMBER _trackerTest)
    Q_PROPERTY(folivo::tracking::TrackerPlugIn* _trackerRelease MEMBER _trackerRelease)
    Q_PROPERTY(QString _lastEditorUsedAppMode MEMBER _lastEditorUsedAppMode)
public:
    explicit TrackerSettingsManipulator(QObject* parent = nullptr) : QObject(parent) {}

private:
    QPointer<AppSettings> _appSettingsInstance;
    QPointer<TrackerController> _trackerController;
    QPointer<TrackerPlugIn> _trackerDev;
    QPointer<TrackerPlugIn> _trackerTest;
    QPointer<TrackerPlugIn> _trackerRelease;
    QString _lastEditorUsedAppMode;
};

}  // namespace folivo::tracking
