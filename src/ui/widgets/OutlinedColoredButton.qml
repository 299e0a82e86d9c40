import QtQuick
import Folivo.Platform
import Folivo.Ui

// A text button, with an optional leading icon, drawn as an outline: its frame, label and icon take the
// highlight colour of its view model (a book's colour, set at run time).
Pressable {
    id: root

    property alias viewModel: view._viewModel
    readonly property alias view: view
    property string text
    property string icon

    implicitWidth: Math.max(Theme.touchTarget, content.naturalWidth + 2 * Theme.spacingL)
    implicitHeight: Math.max(Theme.buttonHeight, content.label.implicitHeight + 2 * Theme.spacingS + 4)
    opacity: visualState === Pressable.Disabled ? Theme.disabledOpacity : 1

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: root.click()

    OutlinedColoredButtonView {
        id: view

        _icon: content.glyph
        _outlineImage: outline
        _textField: content.label
    }
    Rectangle {
        id: outline

        anchors.fill: parent
        radius: Math.min(height / 2, Theme.radiusLarge + 8)
        color: root.pressed ? Theme.pressedOverlay : root.hovered ? Theme.hoverOverlay : "transparent"
        border.width: Theme.lineWidth * 1.5
    }
    FocusRing {
        cornerRadius: outline.radius
    }
    ButtonLabel {
        id: content

        anchors.centerIn: parent
        text: root.text
        icon: root.icon
        maximumWidth: root.width - 2 * Theme.spacingL
    }
}
