import QtQuick

// Colours and sizes of the dark full-screen players.
QtObject {
    readonly property color background: "#111111"
    readonly property color surface: "#cc1c1c1c"
    readonly property color text: "#ffffff"
    readonly property color quietText: "#b3aaa4"
    readonly property color track: "#4dffffff"
    readonly property color accent: "#ffffff"
    readonly property int header: 56
    readonly property int target: 48
    readonly property int spacing: 8
    readonly property int small: 14
    readonly property int body: 16
    readonly property int title: 20
}
