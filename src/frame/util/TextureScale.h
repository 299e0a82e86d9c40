#pragma once

#include <QImage>

namespace folivo {

// Resizes pictures on the processor, by nearest pixel or bilinear blending, spread over the processor's cores.
// A zero or negative size leaves the picture as it is.
class TextureScale {
public:
    static void Point(QImage& tex, int newWidth, int newHeight);
    static void Bilinear(QImage& tex, int newWidth, int newHeight);
    static QImage PointRT(const QImage& texture2D, int width, int height);
    static QImage BilinearRT(const QImage& texture2D, int width, int height);
};

}  // namespace folivo
