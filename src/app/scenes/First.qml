import QtQuick
import Folivo.App
import Folivo.Frame
import Folivo.Platform
import Folivo.Tracking
import Folivo.FileSync
import Folivo.Ui

// The first scene: the splash while the start-up chain runs, then the main scene.
Item {
    id: root

    // The build mode (the settings file's, else this default), frame rate and log filter of the whole run. On
    // an object of its own, which alone is kept when the main scene replaces this one.
    Item {
        AppSettings {
            _targetFrameRate: 60
            _runtimeBuildMode: AppSettings.RELEASE
        }
    }
    // The built-in language file and the mirror's downloaded copy; loads the texts before any label asks.
    LanguagePathConfigurator {}

    // The start-up steps, one collection run all at once. The shipped-data copier and the device-values step
    // join it as links.
    AppInitializeController {
        id: startupChain

        objectName: "startupChain"
        _appInitializerCollections: [
            AppInitializerCollection {
                id: startupSteps

                _parallelInit: true
                _appInitializers: [
                    AppInitializerCollectionLink {
                        _appInitializer: dataCopier
                    },
                    AppInitializerCollectionLink {
                        _appInitializer: deviceValuesStep
                    }
                ]
            }
        ]
    }
    // On the first start it copies the sync data that ships with the app, when there is any; a failed copy
    // leaves no half-copied storage behind.
    FileSyncDefaultDataCopier {
        id: dataCopier
        _copyCondition: copyCondition
        _reportSuccessIfDataNotExistsInStreamingAssets: true
    }
    FolivoFileSyncDefaultDataCopyCondition {
        id: copyCondition
    }
    AppInitFailHandler {
        _appInitializeController: startupChain
        _fileSyncDefaultDataCopier: dataCopier
    }
    // The display metrics for the whole run, and the step that asks the device-values service for a DPI when
    // the display reports none (its address and token are settings; without them the step ends at once). Each
    // on an object of its own: they are kept across the load of the main scene, and the rest of this one goes.
    Item {
        ScreenValues {}
    }
    Item {
        RemoteDeviceValuesLoader {
            id: deviceValuesLoader
        }
        ScreenValuesRemoteConfiguration {
            id: deviceValuesStep

            _remoteDeviceValuesLoader: deviceValuesLoader
            _maxTimeWaitingForValues: 1
        }
    }
    AppInitialzedSceneChanger {
        objectName: "sceneChanger"
        _appInitializeController: startupChain
        _minWaitTimeUntilNextScene: 1
        _sceneToLoadAfterInitSuccess: "Main"
        // A failed step is visible in the log; the app still opens, as if offline.
        _sceneToLoadAfterInitFailedWithoutBreak: "Main"
        _sceneToLoadAfterInitFailedWithBreak: "Main"
    }
    // Usage tracking, kept for the whole run; off until the user opts in.
    UsageTracking {}

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }
    Column {
        anchors.centerIn: parent
        spacing: Theme.spacingL

        Text {
            objectName: "splashTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Folivo"
            color: Theme.text
            font.family: Theme.fontFamily
            font.pixelSize: 40
            font.weight: Font.DemiBold
            textFormat: Text.PlainText
            Accessible.role: Accessible.Heading
            Accessible.name: text

            MultiLanguageTextObject {
                _id: "app_name"
            }
        }
        BusyArc {
            anchors.horizontalCenter: parent.horizontalCenter
        }
        TextLabel {
            anchors.horizontalCenter: parent.horizontalCenter
            size: TextLabel.Caption
            quiet: true
            text: "Loading …"

            MultiLanguageTextObject {
                _id: "splash_loading"
            }
        }
    }
}
