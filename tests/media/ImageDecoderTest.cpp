#include "media/MediaFiles.h"
#include "platform/media/ImageDecoder.h"
#include "platform/media/PictureItem.h"
#include "support/QuickScene.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace folivo {
namespace {

TEST(ImageDecoder, BigPhotoOpensReduced)
{
    QTemporaryDir dir;
    QImage big(6000, 4000, QImage::Format_RGB32);
    big.fill(QColor(40, 120, 60));
    QPainter(&big).fillRect(0, 0, 3000, 4000, QColor(200, 180, 40));
    const QString path = dir.filePath(QStringLiteral("big.jpg"));
    ASSERT_TRUE(big.save(path, "JPEG", 80));

    const auto result = ImageDecoder::Decode(path);
    ASSERT_TRUE(result.Ok()) << result.error.toStdString();
    EXPECT_EQ(result.originalSize, QSize(6000, 4000));
    EXPECT_EQ(result.image.size(), QSize(4096, 2730));
    // Left half yellow, right half green: the picture is the photo, not just its size.
    EXPECT_GT(qRed(result.image.pixel(100, 100)), 150);
    EXPECT_LT(qRed(result.image.pixel(4000, 100)), 100);
}

TEST(ImageDecoder, SmallPhotoKeepsItsSize)
{
    const auto result = ImageDecoder::Decode(test::MediaFile(QStringLiteral("photo1.jpg")));
    ASSERT_TRUE(result.Ok());
    EXPECT_EQ(result.image.size(), QSize(1200, 800));
}

TEST(ImageDecoder, BadFilesGiveAnError)
{
    QTemporaryDir dir;
    const QByteArray photo = test::ReadAll(test::MediaFile(QStringLiteral("photo1.jpg")));
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    const QString noise = dir.filePath(QStringLiteral("noise.png"));
    const QString empty = dir.filePath(QStringLiteral("empty.jpg"));
    ASSERT_TRUE(test::WriteAll(cut, photo.left(300)));
    ASSERT_TRUE(test::WriteAll(noise, QByteArray(5000, 'x')));
    ASSERT_TRUE(test::WriteAll(empty, QByteArray()));
    for (const QString& path : {dir.filePath(QStringLiteral("missing.jpg")), cut, noise, empty}) {
        const auto result = ImageDecoder::Decode(path);
        EXPECT_FALSE(result.Ok()) << path.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
    }
}

// A big picture goes on screen a few tiles a frame, while the picture before it stays whole on screen.
TEST(PictureItem, ABigPictureComesInTilesOverFramesBehindThePictureBefore)
{
    test::QuickScene scene{QSize(400, 300)};
    auto* item = qobject_cast<PictureItem*>(
        scene.Load(QStringLiteral("import Folivo.Platform.Media\nPictureItem { width: 400; height: 300 }")));
    ASSERT_NE(item, nullptr);
    QImage small(300, 200, QImage::Format_RGBA8888_Premultiplied);
    small.fill(Qt::red);
    item->SetPicture(small);
    QImage shot = scene.Grab();
    EXPECT_TRUE(item->IsPictureOnScreen());  // one tile: at once
    EXPECT_EQ(QColor(shot.pixel(200, 150)), QColor(Qt::red));

    QImage big(4096, 2730, QImage::Format_RGBA8888_Premultiplied);
    big.fill(Qt::green);
    QPainter(&big).fillRect(0, 0, 2048, 2730, Qt::blue);
    item->SetPicture(big);
    const auto tiles = PictureItem::Tiles(big.size());
    EXPECT_EQ(tiles.size(), 8 * 6);
    int frames = 0;
    for (; !item->IsPictureOnScreen() && frames < 100; ++frames) {
        shot = scene.Grab();
        if (!item->IsPictureOnScreen()) {
            EXPECT_EQ(QColor(shot.pixel(200, 150)), QColor(Qt::red)) << frames;
        }
    }
    EXPECT_GT(frames, 4);  // 11 megapixels, two 512-pixel tiles' worth a frame
    EXPECT_LT(frames, 100);
    // Whole, fitted and in place: blue on the left, green on the right, no tile astray.
    EXPECT_EQ(QColor(shot.pixel(100, 150)), QColor(Qt::blue));
    EXPECT_EQ(QColor(shot.pixel(300, 150)), QColor(Qt::green));
    EXPECT_EQ(QColor(shot.pixel(399, 150)), QColor(Qt::green));

    // A picture replaced while it comes in gives way to the new one; a cleared item shows nothing.
    item->SetPicture(big);
    scene.Grab();
    item->SetPicture(small);
    shot = scene.Grab();
    EXPECT_TRUE(item->IsPictureOnScreen());
    EXPECT_EQ(QColor(shot.pixel(200, 150)), QColor(Qt::red));
    item->Clear();
    shot = scene.Grab();
    EXPECT_NE(QColor(shot.pixel(200, 150)), QColor(Qt::red));
}

}  // namespace
}  // namespace folivo
