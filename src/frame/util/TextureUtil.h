#pragma once

#include <QByteArray>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <optional>

namespace folivo {

// A picture cut from a texture, as the screens place it.
struct Sprite {
    QImage texture;
    QRectF rect;
    QPointF pivot{0.5, 0.5};
    float pixelsPerUnit = 100;
    QString name;
};

// Textures (decoded pictures) from files and bytes (PNG, JPEG). Bytes that are no picture give a null image.
class TextureUtil {
public:
    static QImage GetTexture2DFromBytes(const QByteArray& bytes);
    static QImage GetTexture2DFromBytes(const QByteArray& bytes, QImage::Format format, bool mipmap);
    static std::optional<QImage> LoadTexture2DFromPath(const QString& filePath);
    static Sprite GetSpriteFromTexture(const QImage& texture);
    static Sprite GetSpriteFromTexture(const QImage& texture, float width, float height, float newPixelsPerUnit);
    static std::optional<Sprite> LoadSpriteFromPath(const QString& filePath);
};

}  // namespace folivo
