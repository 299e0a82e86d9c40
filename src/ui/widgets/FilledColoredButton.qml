import QtQuick
import Folivo.Platform
import Folivo.Ui

// A text button, with an optional leading icon, whose label, icon and fill take the colours of its view model
// (a book's colour, set at run time). A light fill gets a thin line around it, so that it stands on white.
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

    FilledColoredButtonView {
        id: view

        _text: content.label
        _icon: content.glyph
        _buttonBG: background
    }
    Rectangle {
        id: background

        anchors.fill: parent
        radius: Math.min(height / 2, Theme.radiusLarge + 8)
        border.width: color.hslLightness > 0.9 ? Theme.lineWidth : 0
        border.color: Theme.line

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.pressed ? Theme.pressedOverlay : Theme.hoverOverlay
            visible: root.pressed || root.hovered
        }
    }
    FocusRing {
        cornerRadius: background.radius
    }
    ButtonLabel {
        id: content

        anchors.centerIn: parent
        text: root.text
        icon: root.icon
        maximumWidth: root.width - 2 * Theme.spacingL
    }
}
