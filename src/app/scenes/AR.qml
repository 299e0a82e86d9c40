import QtQuick
import Folivo.Scan

// The scene of the image-target tracker, loaded beside the main scene by the scan screen and kept loaded.
Item {
    id: root

    ARController {
        id: ar
    }
    ARCameraFocusSetter {
        _arController: ar
    }
}
