#include "media/MediaFiles.h"
#include "media/SceneFixture.h"
#include "media/photos/PhotoViewerController.h"
#include "media/player/MediaPaths.h"

#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace folivo {
namespace {

using test::WaitFor;

class PhotoViewerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        MediaPaths::SetDataRoot(data.path());
        chapter = MediaPaths::ChapterFolder(QStringLiteral("bio"), QStringLiteral("ch3"));
        QDir().mkpath(chapter);
        for (const char* name : {"photo1.jpg", "photo1_preview.jpg", "photo2.jpg", "photo2_preview.jpg"}) {
            ASSERT_TRUE(QFile::copy(test::MediaFile(QString::fromLatin1(name)),
                                    chapter + QLatin1Char('/') + QString::fromLatin1(name)));
        }
        ASSERT_TRUE(scene.Root()) << scene.Error().toStdString();
        viewer = scene.Find<PhotoViewerController>();
        a = scene.Find<PictureItem>("photoCellA");
        b = scene.Find<PictureItem>("photoCellB");
        ASSERT_TRUE(viewer && a && b);
        content.type = ContentType::Picture;
        content.title = QStringLiteral("Leaves");
        content.bookDirectory = QStringLiteral("bio");
        content.chapterFolder = QStringLiteral("ch3");
    }

    PictureItem* OnScreen() const { return qobject_cast<PictureItem*>(viewer->OnScreenCell()); }

    QTemporaryDir data;
    QString chapter;
    test::SceneFixture scene{"import QtQuick\nimport Folivo.Media\nPhotoViewerScreen {}"};
    PhotoViewerController* viewer = nullptr;
    PictureItem* a = nullptr;
    PictureItem* b = nullptr;
    MediaContent content;
};

TEST_F(PhotoViewerTest, PreviewFirstThenTheFullPictureAndSwipe)
{
    content.pictures = {
        {QStringLiteral("photo1.jpg"), QStringLiteral("photo1_preview.jpg"), QStringLiteral("A leaf"), {}},
        {QStringLiteral("photo2.jpg"), QStringLiteral("photo2_preview.jpg"), {}, QStringLiteral("Veins")}};
    viewer->Open(content);
    EXPECT_EQ(viewer->CurrentCellCount(), 2);
    ASSERT_TRUE(WaitFor([&] { return OnScreen()->HasPicture(); }));
    EXPECT_EQ(OnScreen()->PictureSize().width(), 150);  // the preview
    ASSERT_TRUE(WaitFor([&] { return OnScreen()->PictureSize().width() == 1200; }));
    EXPECT_FALSE(viewer->OnScreenIsPreview());
    EXPECT_EQ(viewer->PictureTitle(), QStringLiteral("A leaf"));

    // A drag towards the second photo brings its preview into the other cell; resting there, its full picture.
    PictureItem* first = OnScreen();
    viewer->OnBeginDrag(1);
    EXPECT_EQ(viewer->ComingInIndex(), 1);
    viewer->OnSnapToPhoto(1);
    EXPECT_NE(OnScreen(), first);
    EXPECT_EQ(viewer->PictureSubtitle(), QStringLiteral("Veins"));
    EXPECT_TRUE(viewer->PictureTitle().isEmpty());
    ASSERT_TRUE(WaitFor([&] { return OnScreen()->PictureSize().width() == 1200; }));
    // Nothing lies beyond the last photo.
    viewer->OnBeginDrag(1);
    EXPECT_EQ(viewer->ComingInIndex(), 0);
}

TEST_F(PhotoViewerTest, BigMissingAndBrokenPhotosAndAnEmptySeries)
{
    QImage big(6000, 4000, QImage::Format_RGB32);
    big.fill(Qt::darkGreen);
    ASSERT_TRUE(big.save(chapter + QStringLiteral("/big.jpg"), "JPEG", 70));
    ASSERT_TRUE(test::WriteAll(chapter + QStringLiteral("/broken.jpg"), "not a picture"));
    content.pictures = {{QStringLiteral("big.jpg"), {}, {}, {}}};
    viewer->Open(content);
    ASSERT_TRUE(WaitFor([&] { return OnScreen()->HasPicture(); }));
    EXPECT_EQ(OnScreen()->PictureSize(), QSize(4096, 2730));
    for (const QString& name :
         {QStringLiteral("broken.jpg"), QStringLiteral("gone.jpg"), QStringLiteral("../../../../../../etc/hostname")}) {
        content.pictures = {{name, {}, {}, {}}};
        viewer->Open(content);
        test::WaitFor([] { return false; }, 200);
        EXPECT_FALSE(OnScreen()->HasPicture()) << name.toStdString();
    }
    content.pictures.clear();
    viewer->Open(content);
    EXPECT_EQ(viewer->CurrentCellCount(), 0);
    EXPECT_FALSE(a->HasPicture());
    EXPECT_FALSE(b->HasPicture());
}

}  // namespace
}  // namespace folivo
