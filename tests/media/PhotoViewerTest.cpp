#include "media/MediaFiles.h"
#include "media/photos/PhotoViewerController.h"
#include "media/player/MediaPaths.h"
#include "support/QuickScene.h"
#include "support/TestSupport.h"
#include "ui/scroll/ScrollRectGrid.h"
#include "ui/widgets/Pager.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace folivo {
namespace {

// The viewer as the app shows it, driven by real mouse, wheel and touch events on the stepped clock; pictures
// decode beside the frame loop, so waiting steps frames and gives the decoder real time.
class PhotoViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MediaPaths::SetDataRoot(data.path());
        chapter = MediaPaths::ChapterFolder(QStringLiteral("bio"), QStringLiteral("ch3"));
        QDir().mkpath(chapter);
        for (const char* name : {"photo1.jpg", "photo1_preview.jpg", "photo2.jpg", "photo2_preview.jpg", "photo3.jpg",
                                 "photo3_preview.jpg"}) {
            ASSERT_TRUE(QFile::copy(test::MediaFile(QString::fromLatin1(name)),
                                    chapter + QLatin1Char('/') + QString::fromLatin1(name)));
        }
        ASSERT_TRUE(scene.Load(QStringLiteral("import QtQuick\nimport Folivo.Media\nPhotoViewerScreen { loops: %1 }")
                                   .arg(loops ? QStringLiteral("true") : QStringLiteral("false"))));
        viewer = scene.Root()->findChild<PhotoViewerController*>();
        ASSERT_TRUE(viewer && viewer->Panel());
        panel = viewer->Panel();
        strip = scene.Find<ScrollRectExtended>(QStringLiteral("photoStrip"));
        pager = scene.Root()->findChild<Pager*>();
        ASSERT_TRUE(strip && pager);
        panel->SnappedToPhoto.AddListener([this] {
            ++snaps;
            lastSnap = viewer->CurrentCellIndex();
        });
        content.type = ContentType::Picture;
        content.title = QStringLiteral("Leaves");
        content.bookDirectory = QStringLiteral("bio");
        content.chapterFolder = QStringLiteral("ch3");
        scene.Frame();
    }

    // Steps frames until `done`, for at most `frames` frames and 20 s of real time (a loaded machine decodes
    // slowly).
    bool Settle(const std::function<bool()>& done, int frames = 3000)
    {
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < frames && timer.elapsed() < 20000; ++i) {
            scene.Frame();
            if (done()) {
                return true;
            }
            QThread::msleep(2);
        }
        return done();
    }
    PictureItem* OnScreen() const { return panel->OnScreen()->Picture(); }
    PictureItem* ComingIn() const { return panel->ComingIn()->Picture(); }
    int OnScreenWidth() const { return OnScreen()->PictureSize().width(); }
    bool AtRest(int index) const
    {
        return !strip->IsMoving() && std::abs(strip->ContentX() - index * strip->width()) < 0.5 &&
               viewer->CurrentCellIndex() == index && snaps > 0 && lastSnap == index;
    }
    void Swipe(int dx, int steps = 8)
    {
        snaps = 0;
        const int y = scene.Window()->height() / 2;
        const int from = dx < 0 ? scene.Window()->width() - 40 : 40;
        scene.Drag(QPoint(from, y), QPoint(from + dx, y), steps);
    }
    void CtrlWheel(int notches)
    {
        const QPointF at(scene.Window()->width() / 2.0, scene.Window()->height() / 2.0);
        QWheelEvent wheel(at, scene.Window()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(scene.Window(), &wheel);
        test::ProcessEvents();
    }
    void Series(int count)
    {
        const QString titles[] = {QStringLiteral("A leaf"), {}, QStringLiteral("Bark")};
        const QString subtitles[] = {{}, QStringLiteral("Veins"), {}};
        content.pictures.clear();
        for (int i = 0; i < count; ++i) {
            content.pictures.append({QStringLiteral("photo%1.jpg").arg(i + 1),
                                     QStringLiteral("photo%1_preview.jpg").arg(i + 1), titles[i], subtitles[i]});
        }
    }

    bool loops = false;  // the screen as a scene of its own sets it; the app's goes round
    QTemporaryDir data;
    QString chapter;
    test::QuickScene scene{QSize(412, 915)};
    PhotoViewerController* viewer = nullptr;
    PanelPhotoViewerController* panel = nullptr;
    ScrollRectExtended* strip = nullptr;
    Pager* pager = nullptr;
    MediaContent content;
    int snaps = 0;
    int lastSnap = -1;
};

TEST_F(PhotoViewerTest, SwipesPageThroughTheSeriesWithPreviewsFirstAndTwoCells)
{
    Series(3);
    viewer->Open(content);
    EXPECT_EQ(viewer->CurrentCellCount(), 3);
    EXPECT_EQ(pager->PageCount(), 3);
    // The clock stands while the preview decodes: its full picture cannot have been asked for yet.
    ASSERT_TRUE(test::WaitFor([&] { return OnScreen()->HasPicture(); }));
    EXPECT_EQ(OnScreenWidth(), 150);  // the preview, until the pager has rested 0.2 s
    ASSERT_TRUE(Settle([&] { return OnScreenWidth() == 1200; }));
    EXPECT_FALSE(panel->OnScreen()->PhotoIsPreview());
    EXPECT_EQ(viewer->PictureTitle(), QStringLiteral("A leaf"));
    scene.SaveShot(QStringLiteral("photos-portrait"));
    EXPECT_FALSE(ComingIn()->HasPicture());  // nothing loads for a neighbour before a drag goes there

    // Released halfway, the strip settles from where it stands, not from the start or the end.
    PictureItem* first = OnScreen();
    Swipe(-250);
    const double released = strip->ContentX();
    scene.Frame();
    EXPECT_GT(strip->ContentX(), released);
    EXPECT_LT(strip->ContentX(), 412);
    ASSERT_TRUE(Settle([&] { return AtRest(1); }));
    EXPECT_NE(OnScreen(), first);
    EXPECT_EQ(pager->CurrentPage(), 1);
    EXPECT_EQ(viewer->PictureSubtitle(), QStringLiteral("Veins"));
    EXPECT_TRUE(viewer->PictureTitle().isEmpty());
    ASSERT_TRUE(Settle([&] { return OnScreenWidth() == 1200; }));

    // Back again: the first cell still holds its photo and is reused as it is.
    Swipe(250);
    ASSERT_TRUE(Settle([&] { return AtRest(0); }));
    EXPECT_EQ(OnScreen(), first);
    EXPECT_EQ(OnScreenWidth(), 1200);
    EXPECT_EQ(pager->CurrentPage(), 0);

    // On to the last photo; past it the strip only gives a little and comes back, loading nothing.
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(1); }));
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(2); }));
    EXPECT_EQ(viewer->PictureTitle(), QStringLiteral("Bark"));
    const int comingInPhoto = panel->ComingIn()->currentPhotoIndex;
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(2); }));
    EXPECT_EQ(panel->ComingIn()->currentPhotoIndex, comingInPhoto);
    EXPECT_EQ(panel->ComingIn()->currentCellIndex, 1);
}

class LoopingPhotoViewerTest : public PhotoViewerTest {
protected:
    LoopingPhotoViewerTest() { loops = true; }
};

TEST_F(LoopingPhotoViewerTest, GoesFromTheLastPhotoToTheFirstAndBack)
{
    ASSERT_TRUE(scene.Root()->findChild<ScrollRectGrid*>()->Loopable());
    Series(3);
    viewer->Open(content);
    for (int i = 1; i <= 2; ++i) {
        Swipe(-250);
        ASSERT_TRUE(Settle([&] { return AtRest(i); }));
    }
    // Past the last photo, the first comes in, and the strip wraps to stand on it.
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(0); }));
    EXPECT_EQ(viewer->PictureTitle(), QStringLiteral("A leaf"));
    EXPECT_DOUBLE_EQ(panel->OnScreen()->GetPosition().x(), 0);
    EXPECT_EQ(panel->OnScreen()->currentPhotoIndex, 0);
    ASSERT_TRUE(Settle([&] { return OnScreenWidth() == 1200; }));
    // And back before the first: the last photo again, at its own place.
    Swipe(250);
    ASSERT_TRUE(Settle([&] { return AtRest(2); }));
    EXPECT_EQ(viewer->PictureTitle(), QStringLiteral("Bark"));
    EXPECT_DOUBLE_EQ(panel->OnScreen()->GetPosition().x(), 2 * 412);
    EXPECT_EQ(panel->OnScreen()->currentPhotoIndex, 2);
    ASSERT_TRUE(Settle([&] { return OnScreen()->HasPicture(); }));
    Swipe(250);
    ASSERT_TRUE(Settle([&] { return AtRest(1); }));
    EXPECT_EQ(panel->OnScreen()->currentPhotoIndex, 1);
    EXPECT_DOUBLE_EQ(panel->OnScreen()->GetPosition().x(), 412);
    EXPECT_TRUE(Settle([&] { return OnScreen()->HasPicture(); }));
}

TEST_F(PhotoViewerTest, CtrlWheelZoomsAndAZoomedPhotoPansBeforeItsEdgeHandsTheDragToThePager)
{
    Series(2);
    viewer->Open(content);
    ASSERT_TRUE(Settle([&] { return OnScreenWidth() == 1200; }));
    PinchZoomObject* zoom = panel->OnScreen()->Zoom();
    CtrlWheel(5);
    EXPECT_NEAR(zoom->Zoom(), std::pow(1.125, 5), 1e-6);

    // The first drag pans the photo up to its right edge; the strip stays.
    Swipe(-300);
    ASSERT_TRUE(Settle([&] { return !strip->IsMoving() && !zoom->IsMoving(); }));
    EXPECT_NEAR(strip->ContentX(), 0, 0.5);
    EXPECT_EQ(viewer->CurrentCellIndex(), 0);
    const QRectF photo = zoom->Content()->mapRectToItem(zoom, zoom->Content()->boundingRect());
    EXPECT_NEAR(photo.right(), zoom->width(), 1);
    EXPECT_LT(photo.left(), -100);

    // At the edge, the next drag goes to the pager; the photo left behind is back at its own size.
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(1); }));
    EXPECT_NE(panel->OnScreen()->Zoom(), zoom);
    EXPECT_DOUBLE_EQ(zoom->Zoom(), 1);
}

TEST_F(PhotoViewerTest, ATapTogglesTheControlsAndTwoFingersZoomWithoutToggling)
{
    Series(2);
    viewer->Open(content);
    ASSERT_TRUE(Settle([&] { return OnScreenWidth() == 1200; }));
    auto* handler = scene.Root()->findChild<UiInteractionHideShowHandler*>();
    ASSERT_TRUE(handler);
    ASSERT_TRUE(handler->property("uiVisible").toBool());
    // A tap on the photo hides the controls and the next brings them back.
    scene.Click(QPoint(206, 450));
    EXPECT_FALSE(handler->property("uiVisible").toBool());
    scene.Frame();
    scene.Click(QPoint(206, 450));
    EXPECT_TRUE(handler->property("uiVisible").toBool());
    QPointingDevice* touch = QTest::createTouchDevice();
    // As fingers come: one first, then the other; they leave one after the other.
    QTest::touchEvent(scene.Window(), touch).press(0, QPoint(156, 450));
    scene.Frame();
    QTest::touchEvent(scene.Window(), touch).move(0, QPoint(156, 450)).press(1, QPoint(256, 450));
    for (int i = 1; i <= 5; ++i) {
        scene.Frame();
        QTest::touchEvent(scene.Window(), touch).move(0, QPoint(156 - 10 * i, 450)).move(1, QPoint(256 + 10 * i, 450));
    }
    QTest::touchEvent(scene.Window(), touch).move(0, QPoint(106, 450)).release(1, QPoint(306, 450));
    scene.Frame();
    QTest::touchEvent(scene.Window(), touch).release(0, QPoint(106, 450));
    test::ProcessEvents();
    EXPECT_NEAR(panel->OnScreen()->Zoom()->Zoom(), 2, 1e-6);  // 100 -> 200 apart
    EXPECT_NEAR(strip->ContentX(), 0, 0.5);
    EXPECT_TRUE(handler->property("uiVisible").toBool());  // a pinch is no tap
}

TEST_F(PhotoViewerTest, OnePhotoBigMissingAndBrokenPhotosAndAnEmptySeries)
{
    QImage big(6000, 4000, QImage::Format_RGB32);  // 24 megapixels
    big.fill(Qt::darkGreen);
    ASSERT_TRUE(big.save(chapter + QStringLiteral("/big.jpg"), "JPEG", 70));
    ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/broken.jpg"), "not a picture"));

    // A single photo without a preview: full size at once, no page icons, no second cell, no paging.
    content.pictures = {{QStringLiteral("big.jpg"), {}, {}, {}}};
    viewer->Open(content);
    ASSERT_TRUE(Settle([&] { return OnScreen()->HasPicture(); }));
    EXPECT_EQ(OnScreen()->PictureSize(), QSize(4096, 2730));
    EXPECT_FALSE(panel->OnScreen()->PhotoIsPreview());
    EXPECT_EQ(pager->PageCount(), 0);
    EXPECT_FALSE(panel->ComingIn()->Object()->isVisible());
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(0); }));
    EXPECT_FALSE(ComingIn()->HasPicture());

    test::LogCapture log;
    for (const QString& name :
         {QStringLiteral("broken.jpg"), QStringLiteral("gone.jpg"), QStringLiteral("../../../../../../etc/hostname")}) {
        content.pictures = {{name, {}, {}, {}}};
        viewer->Open(content);
        Settle([] { return false; }, 40);
        EXPECT_FALSE(OnScreen()->HasPicture()) << name.toStdString();
    }
    EXPECT_TRUE(log.Contains(QStringLiteral("Photo could not be loaded : ")));
    content.pictures.clear();
    viewer->Open(content);
    EXPECT_EQ(viewer->CurrentCellCount(), 0);
    EXPECT_FALSE(OnScreen()->HasPicture());
    EXPECT_FALSE(ComingIn()->HasPicture());
}

// A viewer set to the app's built-in pictures takes them by name, whatever the extension the name is given with.
TEST_F(PhotoViewerTest, PicturesFromTheBuiltInResources)
{
    panel->SetPhotoLoadType(PanelPhotoViewerController::FromResources);
    EXPECT_EQ(panel->PhotoSource(QStringLiteral("test-photos/photo1.png")), QStringLiteral(":/test-photos/photo1.jpg"));
    EXPECT_EQ(panel->PhotoSource(QStringLiteral(":/test-photos/photo2")), QStringLiteral(":/test-photos/photo2.jpg"));
    EXPECT_TRUE(panel->PhotoSource(QStringLiteral("test-photos/none.jpg")).isEmpty());
    EXPECT_TRUE(panel->PhotoSource(chapter + QStringLiteral("/photo1.jpg")).isEmpty());  // no file of the book
    viewer->OpenWithPhotoFiles(
        {{QStringLiteral("test-photos/photo1.jpg"), QStringLiteral("test-photos/photo1_preview")},
         {QStringLiteral("test-photos/photo2.jpg"), {}}},
        0);
    ASSERT_TRUE(Settle([&] { return OnScreenWidth() == 1200 && !panel->OnScreen()->PhotoIsPreview(); }));
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(1) && OnScreenWidth() == 1200; }));
}

TEST_F(PhotoViewerTest, ATurnedScreenLaysTheCellsOutAnewOnTheSamePhoto)
{
    Series(3);
    viewer->Open(content);
    Swipe(-250);
    ASSERT_TRUE(Settle([&] { return AtRest(1); }));
    scene.Window()->resize(915, 412);
    scene.Root()->setSize(QSizeF(915, 412));
    ASSERT_TRUE(Settle([&] { return AtRest(1) && std::abs(strip->ContentX() - 915) < 0.5; }));
    EXPECT_DOUBLE_EQ(panel->OnScreen()->GetPosition().x(), 915);
    EXPECT_DOUBLE_EQ(panel->OnScreen()->Zoom()->width(), 915);
    EXPECT_DOUBLE_EQ(panel->CurrentContentWidth(), 3 * 915);
    Settle([&] { return OnScreenWidth() == 1200; });
    scene.SaveShot(QStringLiteral("photos-landscape"));
}

}  // namespace
}  // namespace folivo
