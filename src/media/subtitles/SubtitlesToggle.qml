import QtQuick
import Folivo.Library
import Folivo.Media

// The round subtitles button of a player; its toggle (a SubtitlesButton or a ButtonSubtitles, declared inside)
// shows it only for a content with subtitles and gives its icon.
PlayerButton {
    id: button
    required property SubtitlesToggleButton toggle
    objectName: "subtitlesButton"
    glyph: toggle.icon
    glyphSize: 16
    opacity: toggle.iconEnabled ? 1 : 0.5
    label: LibraryTexts.get(toggle.iconEnabled ? "mediaSubtitlesHide" : "mediaSubtitlesShow", LibraryTexts.revision)
    onClicked: toggle.ToggleSubtitlesVisibility()
}
