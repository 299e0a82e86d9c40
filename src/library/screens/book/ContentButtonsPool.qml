import QtQuick
import Folivo.Library
import Folivo.Ui

// The app's media buttons, shared by every chapter row: a row takes them when it unfolds and gives them back
// when it folds. The spares wait here, hidden.
Item {
    visible: false

    ObjectPoolsController {
        _contentButtonsPool: pool
    }
    SceneObjectPool {
        id: pool

        _template: Component {
            ContentButton {}
        }
    }
}
