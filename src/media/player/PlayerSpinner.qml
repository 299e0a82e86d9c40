import QtQuick
import Folivo.Library
import Folivo.Media
import Folivo.Ui

// The players' loading indicator: the toolkit's Spinner turns it, and only while it is shown.
Item {
    id: wheel
    property PlayerTheme theme: PlayerTheme {}
    property alias spinner: turner
    width: 48
    height: 48
    Accessible.role: Accessible.Animation
    Accessible.name: LibraryTexts.get("mediaLoading", LibraryTexts.revision)

    Spinner {
        id: turner
        _isSpinning: true
        _degreesPerAxisPerSecond: Qt.vector3d(0, 0, 360)
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.width: 4
        border.color: wheel.theme.track
    }
    Rectangle {
        width: 12
        height: 12
        radius: 6
        x: wheel.width / 2 - 6
        y: -2
        color: wheel.theme.accent
    }
}
