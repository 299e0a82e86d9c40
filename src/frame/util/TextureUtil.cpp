/*
 * Decodes pictures from bytes or files and wraps them as sprites; the file loaders build on the
 * byte and texture functions.
 */
#include "frame/util/TextureUtil.h"

#include "frame/util/MUFileManager.h"

namespace folivo {

QImage TextureUtil::GetTexture2DFromBytes(const QByteArray& bytes)
{
    return QImage::fromData(bytes);
}

QImage TextureUtil::GetTexture2DFromBytes(const QByteArray& bytes, QImage::Format format, bool /*mipmap*/)
{
    // Qt's scene graph makes mipmaps itself where an image asks for them; the flag has nothing to keep.
    const QImage image = QImage::fromData(bytes);
    return image.isNull() ? image : image.convertToFormat(format);
}

std::optional<QImage> TextureUtil::LoadTexture2DFromPath(const QString& filePath)
{
    // There are two kinds of failure: an unreadable file gives nullopt, while a file that is no
    // picture gives an optional holding a null image. Callers have to check both.
    const auto bytes = MUFileManager::ReadBytesFromFile(filePath);
    if (!bytes) {
        return std::nullopt;
    }
    return GetTexture2DFromBytes(*bytes, QImage::Format_RGBA8888, false);
}

Sprite TextureUtil::GetSpriteFromTexture(const QImage& texture)
{
    // The rectangle covers the whole picture, so a 64 by 32 image gets (0, 0, 64, 32), at 100
    // pixels per unit.
    return GetSpriteFromTexture(texture, static_cast<float>(texture.width()), static_cast<float>(texture.height()),
                                100);
}

Sprite TextureUtil::GetSpriteFromTexture(const QImage& texture, float width, float height, float newPixelsPerUnit)
{
    return Sprite{texture, QRectF(0, 0, width, height), QPointF(0.5, 0.5), newPixelsPerUnit,
                  QStringLiteral("TextureAsSprite")};
}

std::optional<Sprite> TextureUtil::LoadSpriteFromPath(const QString& filePath)
{
    const auto texture = LoadTexture2DFromPath(filePath);
    if (!texture) {
        return std::nullopt;
    }
    // An undecodable file still yields a sprite here, with a null texture and an empty rectangle.
    return GetSpriteFromTexture(*texture);
}

}  // namespace folivo
