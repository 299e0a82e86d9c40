#pragma once

#include <QImage>
#include <QString>

namespace folivo {

// Decodes PNG and JPEG files into pictures that a scene can show. Big photos are decoded at a reduced size
// (JPEG scales while it decodes), so that a 24-megapixel photo opens in little memory; safe on any thread.
class ImageDecoder {
public:
    static constexpr int DefaultMaxSide = 4096;

    struct Result {
        QImage image;  // null on failure
        QString error;
        QSize originalSize;
        bool Ok() const { return !image.isNull(); }
    };

    static Result Decode(const QString& path, int maxSide = DefaultMaxSide);
    static Result DecodeBytes(const QByteArray& bytes, int maxSide = DefaultMaxSide);
};

}  // namespace folivo
