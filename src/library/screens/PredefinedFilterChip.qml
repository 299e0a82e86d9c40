import QtQuick
import Folivo.Library

// The pooled chip of a selected subject or category; a tap deselects it.
FilterChip {
    text: view.title
    onClicked: clicks.OnClick()

    PredefinedFilterButtonView {
        id: view

        _objectNamePrefix: "predefinedChip_"
    }
    PredefinedFilterButtonController {
        id: clicks

        _view: view
    }
}
