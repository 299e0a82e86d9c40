import QtQuick
import Folivo.Platform
import Folivo.Ui

// A thin rounded bar that fills with the tint as its view model's progress grows.
Item {
    id: root

    property alias viewModel: view._viewModel
    readonly property alias view: view
    property color tint: Theme.accent
    property color trackColor: Theme.surfaceStrong

    implicitWidth: 200
    implicitHeight: 6

    Accessible.role: Accessible.ProgressBar
    Accessible.name: UiTexts.get("progress_label", UiTexts.revision, "Progress")

    Rectangle {
        id: track

        anchors.fill: parent
        radius: height / 2
        color: root.trackColor
    }
    Item {
        id: mask

        height: parent.height
        clip: true

        Rectangle {
            id: fill

            radius: height / 2
            color: root.tint
        }
    }
    RectMaskedProgressBarView {
        id: view

        _sizeSetterRT: track
        _maskRT: mask
        _maskedRT: fill
    }
}
