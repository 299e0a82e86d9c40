/*
 * Decodes a file or a byte buffer through one shared routine that reads the size from the header
 * first, so an oversized picture is scaled during decoding. Failures come back as a null image
 * with an error text.
 */
#include "platform/media/ImageDecoder.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace folivo {

namespace {

ImageDecoder::Result Read(QImageReader& reader, int maxSide)
{
    ImageDecoder::Result result;
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty()) {
        result.error = reader.errorString();
        return result;
    }
    // The size as stored in the file, before the turn that auto-transform applies: a photo stored
    // sideways reports its sides swapped.
    result.originalSize = size;
    // Only shrinks, and a maxSide of 0 or less means no limit. With 4096, a 6000 x 4000 photo
    // becomes 4096 x 2730.
    if (maxSide > 0 && (size.width() > maxSide || size.height() > maxSide)) {
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    }
    // The reduced size is what is allocated; the reader's own limit guards against damaged headers only.
    reader.setAllocationLimit(512);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.error = reader.errorString();
        return result;
    }
    result.image = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    return result;
}

}  // namespace

ImageDecoder::Result ImageDecoder::Decode(const QString& path, int maxSide)
{
    if (!QFileInfo(path).isFile()) {
        return Result{{}, QStringLiteral("The file does not exist: %1").arg(path), {}};
    }
    QImageReader reader(path);
    Result result = Read(reader, maxSide);
    if (!result.Ok()) {
        // Both places are filled in one pass, so a "%2" inside the error text is not replaced.
        result.error = QStringLiteral("%1: %2").arg(result.error, path);
    }
    return result;
}

ImageDecoder::Result ImageDecoder::DecodeBytes(const QByteArray& bytes, int maxSide)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Read(reader, maxSide);
}

}  // namespace folivo
