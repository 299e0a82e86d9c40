import QtQuick
import Folivo.Ui

// Shows the window of a sprite sheet that a material selects (one cell of a flip-book).
Item {
    id: root

    required property SurfaceMaterial material

    clip: true

    Image {
        source: root.material.mainTexture
        width: root.width / Math.max(1e-6, root.material.mainTextureScale.x)
        height: root.height / Math.max(1e-6, root.material.mainTextureScale.y)
        x: -root.material.mainTextureOffset.x * width
        // The offset counts from the bottom of the sheet.
        y: -(1 - root.material.mainTextureOffset.y - root.material.mainTextureScale.y) * height
        smooth: true
    }
}
