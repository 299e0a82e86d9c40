pragma ComponentBehavior: Bound
import QtQuick
import Folivo.Library
import Folivo.Platform
import Folivo.Ui

// The row of one chapter: its title and what it holds, and, by its state, the download button, the progress
// with a cancel button, or the fold-out list of its media, and the row's menu in the chapter's colour. The
// media buttons come from the app's pool unless the row is given its own.
Item {
    id: root

    // Bound by whoever places the row: the detail screen binds its pooled rows' views.
    readonly property ChapterViewModel chapter: view.chapter
    property bool alwaysShowContent: false
    property bool noHeaderWhenDownloaded: false
    // The line under the row that parts it from the next one; a row shown on its own needs none.
    property bool separated: true
    property SceneObjectPool mediaButtonsPool: null
    readonly property alias view: view

    readonly property string folder: root.chapter ? root.chapter.FolderName : ""

    objectName: "chapter_" + folder
    implicitHeight: column.height

    ChapterButtonView {
        id: view

        _alwaysShowContent: root.alwaysShowContent
        _noHeaderWhenDownloaded: root.noHeaderWhenDownloaded
        _contextMenuButtonController: menuController
        _contentButtonsListHolder: media
        _mediaButtonsPool: root.mediaButtonsPool
    }
    ContextMenuButtonController {
        id: menuController

        _contextMenuRoot: menuAnchor
        _contextMenuViewModel: ContextMenuViewModel {
            _buttonViewModels: [
                ContextMenuButtonViewModel {
                    objectName: "menu_deleteChapter"
                    _icon: "delete"
                    _title: LibraryTexts.get("menuDeleteChapter", LibraryTexts.revision)
                    _buttonClickedEvent.onRaised: view.OnClickButtonDelete()
                },
                ContextMenuButtonViewModel {
                    objectName: "menu_resetLearnProgress"
                    _icon: "restart_alt"
                    _title: LibraryTexts.get("menuResetLearnProgress", LibraryTexts.revision)
                    _buttonClickedEvent.onRaised: view.OnClickButtonResetLearnProgress()
                }
            ]
        }
    }

    Column {
        id: column

        width: parent.width

        Pressable {
            id: header

            objectName: "chapterHeader_" + root.folder
            width: parent.width
            height: visible ? Math.max(72, texts.height + 2 * Theme.spacingM) : 0
            visible: view.headerVisible
            Accessible.role: Accessible.Button
            Accessible.name: view.accessibleName
            Accessible.onPressAction: header.click()
            onClicked: view.OnItemClicked()

            Rectangle {
                anchors.fill: parent
                color: header.pressed ? Theme.withAlpha(view.color, 0.12) : header.hovered ? Theme.withAlpha(view.color, 0.05) : "transparent"
            }
            FocusRing {
                cornerRadius: 0
                anchors.margins: 0
            }
            Rectangle {
                anchors.left: parent.left
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: Theme.spacingS
                anchors.bottomMargin: Theme.spacingS
                width: 4
                radius: 2
                color: view.color
                opacity: view.state === 2 ? 1 : 0.35
            }
            Column {
                id: texts

                anchors.left: parent.left
                anchors.leftMargin: Theme.margin
                anchors.right: actions.left
                anchors.rightMargin: Theme.spacingS
                anchors.verticalCenter: parent.verticalCenter
                spacing: Theme.spacingXS

                TextLabel {
                    width: parent.width
                    text: view.titleText
                    color: view.color
                    strong: true
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                TextLabel {
                    objectName: "chapterInfo_" + root.folder
                    width: parent.width
                    size: TextLabel.Caption
                    quiet: true
                    text: view.contentInfoText
                    visible: view.contentInfoVisible
                }
                TextLabel {
                    objectName: "chapterWaiting_" + root.folder
                    width: parent.width
                    size: TextLabel.Caption
                    quiet: true
                    text: view.waitingText
                    visible: view.waitingVisible
                }
                Item {
                    width: parent.width
                    height: Theme.fontCaption + Theme.spacingS
                    visible: view.progressVisible

                    BookProgressBar {
                        anchors.left: parent.left
                        anchors.right: percent.left
                        anchors.rightMargin: Theme.spacingS
                        anchors.verticalCenter: parent.verticalCenter
                        value: view.progress
                        tint: view.color
                    }
                    TextLabel {
                        id: percent

                        objectName: "chapterProgress_" + root.folder
                        anchors.right: parent.right
                        anchors.verticalCenter: parent.verticalCenter
                        size: TextLabel.Caption
                        quiet: true
                        text: view.progressText
                        wrapMode: Text.NoWrap
                    }
                }
                Column {
                    width: parent.width
                    spacing: Theme.spacingXS
                    visible: view.prepareVisible

                    TextLabel {
                        width: parent.width
                        size: TextLabel.Caption
                        quiet: true
                        text: view.prepareInfoText
                    }
                    Item {
                        width: parent.width
                        height: Theme.fontCaption + Theme.spacingS

                        BookProgressBar {
                            anchors.left: parent.left
                            anchors.right: preparePercent.left
                            anchors.rightMargin: Theme.spacingS
                            anchors.verticalCenter: parent.verticalCenter
                            value: view.prepareProgress
                            tint: view.color
                        }
                        TextLabel {
                            id: preparePercent

                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            size: TextLabel.Caption
                            quiet: true
                            text: view.prepareProgressText
                            wrapMode: Text.NoWrap
                        }
                    }
                }
            }
            Row {
                id: actions

                // Its round buttons end where the row's line does.
                anchors.right: parent.right
                anchors.rightMargin: Theme.margin
                anchors.verticalCenter: parent.verticalCenter

                IconButton {
                    objectName: "chapterDownload_" + root.folder
                    icon: "download"
                    text: LibraryTexts.get("buttonDownload", LibraryTexts.revision)
                    filled: true
                    tint: view.color
                    visible: view.downloadButtonVisible
                    onClicked: view.OnClickButtonDownload()
                }
                IconButton {
                    objectName: "chapterCancel_" + root.folder
                    icon: "close"
                    text: LibraryTexts.get("buttonCancelDownload", LibraryTexts.revision)
                    color: view.color
                    visible: view.cancelVisible
                    onClicked: view.OnClickButtonCancel()
                }
                IconButton {
                    objectName: "chapterDropdown_" + root.folder
                    icon: "expand_more"
                    text: LibraryTexts.get("buttonShowMedia", LibraryTexts.revision)
                    color: view.color
                    visible: view.dropdownVisible
                    rotation: view.dropdownFlipped ? 180 : 0
                    onClicked: view.OnClickButtonDropdown()

                    Behavior on rotation {
                        NumberAnimation {
                            duration: 150
                        }
                    }
                }
                IconButton {
                    id: menuButton

                    objectName: "chapterMenu_" + root.folder
                    icon: "more_vert"
                    text: LibraryTexts.get("header_menu", LibraryTexts.revision)
                    color: view.color
                    visible: view.submenuVisible
                    onClicked: menuController.OnClick()

                    // The menu opens below the button.
                    Item {
                        id: menuAnchor

                        x: menuButton.width
                        y: menuButton.height
                    }
                }
            }
        }
        Item {
            width: parent.width
            height: visible ? media.height + Theme.spacingM : 0
            visible: view.contentButtonsVisible && view.contentButtonCount > 0

            // The holder of the media buttons; each takes its share of the width.
            Flow {
                id: media

                x: Theme.margin
                width: parent.width - 2 * Theme.margin
                spacing: Theme.spacingS
            }
        }
        Rectangle {
            visible: root.separated
            x: Theme.margin
            width: parent.width - 2 * Theme.margin
            height: Theme.lineWidth
            color: Theme.line
        }
    }
}
