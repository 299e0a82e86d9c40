#include "media/MediaFiles.h"
#include "platform/media/ImageDecoder.h"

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

}  // namespace
}  // namespace folivo
