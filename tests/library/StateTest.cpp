/*
 * Checks state that the library keeps in statics: the selected book with its stored preference,
 * the sleep rule, and the icons for content types. The fixture resets the app state around each
 * test, while the sleep test takes back its own queries and device. Icon files are written to the
 * custom folder before the container is constructed, because construction loads them.
 */
#include "LibraryTestSupport.h"
#include "frame/settings/IOConfig.h"
#include "library/model/AppState.h"
#include "library/model/MirrorFiles.h"
#include "library/model/SleepTimeoutController.h"
#include "library/model/SpritesContainer.h"
#include "library/viewmodels/PublicationViewModel.h"
#include "platform/device/FakeDevice.h"
#include "support/TestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <memory>

using namespace folivo;
using namespace folivo::library;

namespace {

class State : public test::LibraryTest {
protected:
    // The base fixture is set up first and torn down last, so both resets of the app state run
    // while it is in place.
    void SetUp() override
    {
        LibraryTest::SetUp();
        AppState::Reset();
    }
    void TearDown() override
    {
        AppState::Reset();
        LibraryTest::TearDown();
    }
};

}  // namespace

// Selecting a book stores its directory as a preference; selecting null deletes the key instead of
// storing an empty value.
TEST_F(State, StartsEmptyAndSelectionIsRememberedUntilCleared)
{
    EXPECT_TRUE(AppState::PublicationViewModels().isEmpty());
    EXPECT_EQ(AppState::BooksMetaData, nullptr);
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel(), nullptr);

    auto publication = std::make_shared<Publication>();
    publication->directory = QStringLiteral("zahlenwege5");
    auto book = std::make_unique<PublicationViewModel>(publication);
    AppState::SetCurrentSelectedPublicationViewModel(book.get());
    EXPECT_EQ(PreferenceStore::Instance().GetString("lastSelectedPublication"), "zahlenwege5");
    AppState::SetCurrentSelectedPublicationViewModel(nullptr);
    EXPECT_FALSE(PreferenceStore::Instance().HasKey("lastSelectedPublication"));

    // A selected book whose view model goes away reads as none rather than as a dangling one.
    AppState::SetCurrentSelectedPublicationViewModel(book.get());
    // The app state was given only a raw pointer, so this destroys the view model while it is
    // still selected.
    book.reset();
    EXPECT_EQ(AppState::CurrentSelectedPublicationViewModel(), nullptr);
}

// No answer and false both allow sleep; only true keeps the device awake.
TEST_F(State, SleepIsKeptOffWhileSyncing)
{
    FakeDevice device;
    Device::SetCurrent(&device);
    std::optional<bool> busy;
    // The query captures by reference, so each new value of busy is seen without installing it
    // again.
    SleepTimeoutController::SetBusyQuery([&] { return busy; });
    // Without a navigation controller no screen is current, so only the sync work decides.
    for (const auto& [state, sleepAllowed] : {std::pair{std::optional<bool>{}, true}, {false, true}, {true, false}}) {
        busy = state;
        // Starts from the opposite value, so the check passes only if the controller really writes
        // to the device. With busy true, sleep begins as allowed and must end as not allowed.
        device.sleepAllowed = !sleepAllowed;
        SleepTimeoutController::ResetSleepTimeOutToSceneDefaultValue();
        EXPECT_EQ(device.SleepAllowed(), sleepAllowed);
    }
    EXPECT_FALSE(SleepTimeoutController::CurrentScreenIsContentScreen());
    // The query and the device refer to locals of this test, so both are taken back before those
    // go away.
    SleepTimeoutController::SetBusyQuery({});
    Device::SetCurrent(nullptr);
}

// An override name is looked up among the fixed icons, then among the custom files, and ends at
// the web icon when neither has it.
TEST_F(State, TypeIconsFixedFirstThenCustomThenWeb)
{
    const QString folder = IOConfig::CUSTOM_TYPE_ICONS_PATH();
    QDir().mkpath(folder);
    QImage picture(4, 4, QImage::Format_RGBA8888);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(folder + "/Audio.png", "PNG"));
    ASSERT_TRUE(picture.save(folder + "/Quiz.PNG", "PNG"));
    // Differs from the file before only in the case of its ending. Both exist side by side only on
    // a case-sensitive file system; elsewhere this save would replace the first.
    ASSERT_TRUE(picture.save(folder + "/Quiz.png", "PNG"));
    ASSERT_TRUE(picture.save(folder + "/Undefined.png", "PNG"));
    ASSERT_TRUE(picture.save(folder + "/Other.jpg", "JPG"));
    test::WriteFile(folder + "/Broken.png", "not a picture");
    QDir().mkpath(folder + "/sub");
    ASSERT_TRUE(picture.save(folder + "/sub/Deep.png", "PNG"));

    test::LogCapture log;
    SpritesContainer sprites;
    sprites.setProperty("_typeAudioSprite", QUrl("qrc:/audio.svg"));
    sprites.setProperty("_typeWebSprite", QUrl("qrc:/web.svg"));
    sprites.setProperty("_typeTextAndImageSprite", QUrl("qrc:/text.svg"));
    EXPECT_EQ(SpritesContainer::Instance(), &sprites);
    // The JPG file and the subfolder are passed over without a warning of their own.
    EXPECT_EQ(log.Lines(LogLevel::Warning).size(), 1);  // the broken picture

    QStringList names;
    for (const auto& icon : SpritesContainer::CustomTypeIconSprites()) {
        names << icon.name;
    }
    // Equal names are both kept, and the lookup takes the first: "Quiz" gives Quiz.PNG. Case
    // counts in the name, so "quiz" finds nothing.
    EXPECT_EQ(names, QStringList({"Audio", "Quiz", "Quiz", "Undefined"}));
    EXPECT_TRUE(SpritesContainer::GetCustomTypeIcon("Quiz").toLocalFile().endsWith("Quiz.PNG"));
    EXPECT_TRUE(SpritesContainer::GetCustomTypeIcon("quiz").isEmpty());

    using S = SpritesContainer;
    // Audio.png is in the custom list too, but the fixed icon wins.
    EXPECT_EQ(S::GetContentIconByContentIconOverride("Audio"), QUrl("qrc:/audio.svg"));
    EXPECT_EQ(S::GetContentIconByContentIconOverride("TextAndImage"), QUrl("qrc:/text.svg"));
    EXPECT_EQ(S::GetContentIconByContentIconOverride("Quiz"), S::GetCustomTypeIcon("Quiz"));
    EXPECT_TRUE(S::GetContentIconByContentIconOverride("Undefined").toLocalFile().endsWith("Undefined.png"));
    // Deep.png lies in a subfolder and was not loaded, so its name falls through to the web icon.
    EXPECT_EQ(S::GetContentIconByContentIconOverride("Deep"), QUrl("qrc:/web.svg"));
    EXPECT_EQ(S::GetContentIconByContentType("Audio"), QUrl("qrc:/audio.svg"));
    EXPECT_EQ(S::GetContentIconByContentType("HTML_Local"), QUrl("qrc:/web.svg"));
    // The lookup by type differs from the one by override: the same name gave the text icon above.
    EXPECT_EQ(S::GetContentIconByContentType("TextAndImage"), QUrl("qrc:/web.svg"));

    // Without the folder the list empties on the next load.
    QDir(folder).removeRecursively();
    S::LoadCustomTypeIconSprites();
    EXPECT_TRUE(S::CustomTypeIconSprites().isEmpty());
    EXPECT_EQ(S::GetContentIconByContentIconOverride("Quiz"), QUrl("qrc:/web.svg"));
}
