import QtQuick
import Folivo.Tracking

// The app's usage tracking: the controller with the publisher's JSON tracker linked to it. Nothing is sent
// until the user opts in; the service's address and key come from the deployment's settings file.
Item {
    id: usageTracking
    objectName: "usageTracking"

    TrackerController {
        _linkedTracker: jsonTracker
        _trackingEnabledDefault: false
        _trackerEndpoint: "folivo"
        _initializeWhenCreated: true
    }
    ValdrisJsonTracker {
        id: jsonTracker
        _appId: "folivo"
        _appStage: "live"
        _sendOnPause: true
        _sendOnQuit: true
    }
}
