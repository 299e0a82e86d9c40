import QtQuick
import QtQuick.Shapes
import Folivo.Platform

// A picture from a file or resource, loaded off the main thread, with a quiet placeholder while it loads and
// when it cannot be read. `description` is what a screen reader says; leave it empty for decoration.
Item {
    id: root

    property url source
    property string description
    property int fillMode: Image.PreserveAspectCrop
    property color placeholderColor: Theme.surfaceStrong
    property bool framed: false
    // Rounded corners, cut in the colour of what lies behind the picture (clipping ignores a radius).
    property real radius: 0
    property color cornerColor: Theme.background
    readonly property int status: image.status
    readonly property size sourceSize: Qt.size(image.sourceSize.width, image.sourceSize.height)

    implicitWidth: image.implicitWidth
    implicitHeight: image.implicitHeight
    clip: fillMode === Image.PreserveAspectCrop

    Accessible.role: Accessible.Graphic
    Accessible.name: description
    Accessible.ignored: description.length === 0

    Rectangle {
        anchors.fill: parent
        color: root.placeholderColor
        visible: image.status !== Image.Ready

        Icon {
            anchors.centerIn: parent
            name: image.status === Image.Error ? "broken_image" : "image"
            color: Theme.textQuiet
            size: Math.max(16, Math.min(Theme.iconSize * 2, Math.min(root.width, root.height) / 3))
            visible: root.width >= 32 && root.height >= 32 && (image.status === Image.Error || image.status === Image.Loading || String(root.source).length === 0)
        }
    }
    Image {
        id: image

        anchors.fill: parent
        source: root.source
        fillMode: root.fillMode
        asynchronous: true
        cache: true
        smooth: true
        mipmap: true
        // Decode at the size shown (in device pixels), not the file's, so that a grid of covers stays small.
        sourceSize.width: root.fillMode === Image.Stretch ? -1 : Math.ceil(root.width * Screen.devicePixelRatio)
        sourceSize.height: root.fillMode === Image.Stretch ? -1 : Math.ceil(root.height * Screen.devicePixelRatio)
    }
    Shape {
        anchors.fill: parent
        visible: root.radius > 0 && root.width > 0 && root.height > 0

        ShapePath {
            fillColor: root.cornerColor
            strokeWidth: -1
            fillRule: ShapePath.OddEvenFill

            PathSvg {
                readonly property real w: root.width
                readonly property real h: root.height
                readonly property real r: Math.min(root.radius, w / 2, h / 2)

                path: "M0,0 H" + w + " V" + h + " H0 Z " + "M" + r + ",0 H" + (w - r) + " A" + r + "," + r + " 0 0 1 " + w + "," + r + " V" + (h - r) + " A" + r + "," + r + " 0 0 1 " + (w - r) + "," + h + " H" + r + " A" + r + "," + r + " 0 0 1 0," + (h - r) + " V" + r + " A" + r + "," + r + " 0 0 1 " + r + ",0 Z"
            }
        }
    }
    Rectangle {
        anchors.fill: parent
        radius: root.radius
        color: "transparent"
        border.width: Theme.lineWidth
        border.color: Theme.withAlpha(Theme.text, 0.08)
        visible: root.framed
    }
}
