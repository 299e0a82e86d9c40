/*
 * Prepares the shared state that the browsing screens read, and supplies the QML text of a scene
 * holding them. SetUp clears what earlier tests may have left, copies the sample catalogue to
 * where IOConfig expects it and fills AppState from there; TearDown empties that state again.
 * Loading the scene is left to the test, which stores the root in sceneRoot so that back() can
 * search it. useNewFilter has to be set before SceneQml is called, as its value is written into
 * the text.
 */
#pragma once

#include "frame/ioc/Container.h"
#include "frame/localization/Language.h"
#include "frame/settings/IOConfig.h"
#include "frame/util/BuiltInResources.h"
#include "library/LibraryTestSupport.h"
#include "library/files/LibraryFeedback.h"
#include "library/model/AppState.h"
#include "library/screens/BackButtonController.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "platform/prefs/PreferenceStore.h"
#include "support/QuickScene.h"

#include <QDirIterator>

#include <memory>

namespace folivo::test {

// The browsing screens over the sample shelf's catalogue: its "meta" folder copied into the mirror, one view
// model per book, German texts from the app's language file and a fake device.
class BrowseFixture : public LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        Device::SetCurrent(&device);
        Container::Reset();
        library::AppState::Reset();
        // Pop-ups are shared state and could remain from an earlier test; the loop runs until
        // there is none left to close.
        while (library::LibraryFeedback::CloseCurrentPopUp()) {
        }
        Language::Reset();
        // Language is given a resource name rather than a path, so the name is registered and set
        // before Initialize runs.
        BuiltInResources::Register(QStringLiteral("Language/Language"),
                                   QStringLiteral(":/qt/qml/Folivo/App/language/Language.xml"));
        Language::SetResourcesXmlPath(QStringLiteral("Language/Language"));
        // The help pictures, as the app registers them.
        for (const QString& language : {QStringLiteral("de"), QStringLiteral("en")}) {
            // Two languages with pages 1 to 4 make eight entries, for example HelpPages/de/Page_1
            // for help/de/Page_1.png.
            for (int page = 1; page <= 4; ++page) {
                BuiltInResources::Register(
                    QStringLiteral("HelpPages/%1/Page_%2").arg(language).arg(page),
                    QStringLiteral(":/qt/qml/Folivo/App/help/%1/Page_%2.png").arg(language).arg(page));
            }
        }
        Language::Initialize();
        Language::SetLanguage(QStringLiteral("de"));
        const QString meta = QStringLiteral(SAMPLE_SHELF) + QStringLiteral("/meta");
        QDirIterator it(meta, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // Cutting off the source folder keeps the rest with its leading slash:
            // ".../meta/b1/content.json" leaves "/b1/content.json", so the folder structure
            // survives the copy.
            const QString target = IOConfig::ALL_BOOKS_META_DATA_PATH() + file.mid(meta.size());
            // QFile::copy creates no folders, so the target's folder has to exist first.
            QDir().mkpath(QFileInfo(target).absolutePath());
            QFile::copy(file, target);
        }
        QFile catalogue(IOConfig::BOOKS_META_DATA_FILE());
        // A failed ASSERT in SetUp makes GoogleTest skip the test body, so no test runs on a
        // missing catalogue; TearDown still runs.
        ASSERT_TRUE(catalogue.open(QIODevice::ReadOnly));
        library::AppState::BooksMetaData =
            library::BooksMetaData::CreateFromString(QString::fromUtf8(catalogue.readAll()));
        ASSERT_TRUE(library::AppState::BooksMetaData);
        for (const library::PublicationPtr& p : library::AppState::BooksMetaData->publications) {
            // _owner is a member and so outlives TearDown, where AppState lets go of its list.
            library::AppState::PublicationViewModels().append(
                library::PublicationViewModel::CreateFromPublication(p, &_owner));
        }
    }
    void TearDown() override
    {
        while (library::LibraryFeedback::CloseCurrentPopUp()) {
        }
        library::AppState::Reset();
        Container::Reset();
        // The device is a member of this fixture, so the global pointer has to be cleared before
        // the fixture is destroyed.
        Device::SetCurrent(nullptr);
        LibraryTest::TearDown();
    }
    // Marks the loaded books whose directory is listed; the other books keep their state, and a
    // directory without a book is passed over.
    void AddToLibrary(const QStringList& directories)
    {
        for (library::PublicationViewModel* vm : library::AppState::PublicationViewModels()) {
            if (directories.contains(vm->Directory())) {
                vm->SetIsInLibrary(true);
            }
        }
    }
    // Found by the objectName that SceneQml gives it; null when the object found is of another
    // type.
    library::BackButtonController* back() const
    {
        return qobject_cast<library::BackButtonController*>(
            QuickScene::FindObject(sceneRoot ? sceneRoot : nullptr, QStringLiteral("back")));
    }
    // The main scene's screens, as the app holds them.
    QString SceneQml() const
    {
        // Ids can be used ahead of their declaration, as with overlays. Overlays stands last so
        // that it is drawn above the screens. The filter screen takes its filter from allBooks, so
        // both work on the same one.
        return QStringLiteral(R"(
import QtQuick
import Folivo.Frame
import Folivo.Library
import Folivo.Ui
Item {
    IocController { _instances: [navigation, overlays.popUps, overlays.toasts, overlays.menus] }
    NavigationController {
        id: navigation
        objectName: "navigation"
        _startScreen: addBooks.screen
        _autoRegisterNavigationScreens: true
    }
    FolivoTracker { _navigationController: navigation }
    BackButtonController { objectName: "back"; _nc: navigation; _rateAppPopUp: library.rateApp; _feedbackPopUps: overlays.popUps; _contextMenus: overlays.menus }
    Item {
        anchors.fill: parent
        AddBooksScreen { id: addBooks; anchors.fill: parent; navigation: navigation }
        LibraryScreen { id: library; anchors.fill: parent; navigation: navigation }
        AllBooksScreen { id: allBooks; anchors.fill: parent; navigation: navigation; useNewFilter: %1 }
        FiltersScreen { anchors.fill: parent; navigation: navigation; filter: allBooks.filter; filterInfo: allBooks.filterInfo }
        HelpScreen { anchors.fill: parent; navigation: navigation }
        AboutScreen { anchors.fill: parent; navigation: navigation }
        DataProtectionScreen { anchors.fill: parent; navigation: navigation }
    }
    Overlays { id: overlays }
}
)")
            .arg(useNewFilter ? QStringLiteral("true") : QStringLiteral("false"));
    }

    FakeDevice device;
    bool useNewFilter = true;
    QQuickItem* sceneRoot = nullptr;

private:
    QObject _owner;
};

}  // namespace folivo::test
