import QtQuick
import Folivo.Library
import Folivo.Media

// Shows or hides the subtitles; there only when the content has subtitles.
PlayerButton {
    required property SubtitleController controller
    objectName: "subtitlesButton"
    visible: controller.allowed
    glyph: "CC"
    glyphSize: 16
    opacity: controller.active ? 1 : 0.5
    label: LibraryTexts.get(controller.active ? "mediaSubtitlesHide" : "mediaSubtitlesShow", LibraryTexts.revision)
    onClicked: controller.ToggleSubtitlesVisibility()
}
