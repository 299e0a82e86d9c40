import QtQuick
import Folivo.Media

// Shows or hides the subtitles; there only when the content has subtitles.
PlayerButton {
    required property SubtitleController controller
    objectName: "subtitlesButton"
    visible: controller.allowed
    glyph: "CC"
    glyphSize: 16
    opacity: controller.active ? 1 : 0.5
    label: controller.active ? qsTr("Hide subtitles") : qsTr("Show subtitles")
    onClicked: controller.ToggleSubtitlesVisibility()
}
