/*
 * Resizes images in two ways. Point and Bilinear change the given image through Scale, which
 * unpacks it to float colours, computes the new rows on several threads and packs them back into
 * the image's own format. PointRT and BilinearRT leave their input alone and return the result of
 * QImage::scaled.
 */
#include "frame/util/TextureScale.h"

#include <QColor>

#include <algorithm>
#include <array>
#include <thread>
#include <vector>

namespace folivo {

namespace {

using Colour = std::array<float, 4>;

Colour Lerp(const Colour& a, const Colour& b, float t)
{
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t, a[3] + (b[3] - a[3]) * t};
}

void Scale(QImage& tex, int newWidth, int newHeight, bool bilinear)
{
    const int w = tex.width();
    const int h = tex.height();
    if (newWidth <= 0 || newHeight <= 0 || w <= 0 || h <= 0) {
        return;
    }
    // This format has four bytes per pixel in the fixed order red, green, blue, alpha, so the byte
    // indexing below holds whatever format the image came in.
    const QImage source = tex.convertToFormat(QImage::Format_RGBA8888);
    std::vector<Colour> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const uchar* line = source.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            const uchar* p = line + static_cast<ptrdiff_t>(x) * 4;
            pixels[static_cast<size_t>(y) * w + x] = {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
        }
    }
    std::vector<Colour> result(static_cast<size_t>(newWidth) * static_cast<size_t>(newHeight));
    float ratioX = 0;
    float ratioY = 0;
    // The ratios turn a target position into a source position. Bilinear spans w - 1 steps,
    // leaving a right neighbour to blend with: from 4 to 8 pixels the ratio is 0.375, and x = 7
    // gives 2.625, so columns 2 and 3 mix with weight 0.625. Point from 4 to 2 pixels has ratio 2
    // and picks columns 0 and 2.
    if (bilinear) {
        // A picture one pixel wide or high has nothing to blend with along that axis.
        ratioX = w > 1 ? 1.0f / (static_cast<float>(newWidth) / static_cast<float>(w - 1)) : 0.0f;
        ratioY = h > 1 ? 1.0f / (static_cast<float>(newHeight) / static_cast<float>(h - 1)) : 0.0f;
    } else {
        ratioX = static_cast<float>(w) / static_cast<float>(newWidth);
        ratioY = static_cast<float>(h) / static_cast<float>(newHeight);
    }
    // Clamping matters where an axis has a single pixel: the neighbour at index 1 then falls back
    // to index 0 instead of reading past the data.
    auto at = [&](int x, int y) -> const Colour& {
        x = std::clamp(x, 0, w - 1);
        y = std::clamp(y, 0, h - 1);
        return pixels[static_cast<size_t>(y) * w + x];
    };
    // Each call writes only its own rows of result and just reads pixels, so the threads need no
    // lock.
    auto rows = [&](int from, int to) {
        for (int y = from; y < to; ++y) {
            Colour* out = &result[static_cast<size_t>(y) * newWidth];
            if (bilinear) {
                const float fy = static_cast<float>(y) * ratioY;
                const int r = static_cast<int>(fy);
                const float ty = fy - static_cast<float>(r);
                for (int x = 0; x < newWidth; ++x) {
                    const float fx = static_cast<float>(x) * ratioX;
                    const int c = static_cast<int>(fx);
                    const float tx = fx - static_cast<float>(c);
                    out[x] = Lerp(Lerp(at(c, r), at(c + 1, r), tx), Lerp(at(c, r + 1), at(c + 1, r + 1), tx), ty);
                }
            } else {
                const int sy = static_cast<int>(ratioY * static_cast<float>(y));
                for (int x = 0; x < newWidth; ++x) {
                    out[x] = at(static_cast<int>(ratioX * static_cast<float>(x)), sy);
                }
            }
        }
    };
    const int cores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    // No more slices than rows, so slice is at least 1. The standard lets hardware_concurrency
    // return 0, hence the minimum of one core.
    const int n = std::min(cores, newHeight);
    const int slice = newHeight / n;
    std::vector<std::thread> workers;
    for (int i = 0; i + 1 < n; ++i) {
        workers.emplace_back(rows, slice * i, slice * (i + 1));
    }
    // The calling thread takes the last slice plus the remainder: 10 rows in 4 slices give 0-1,
    // 2-3, 4-5 and then 6-9 here.
    rows(slice * (n - 1), newHeight);
    // The workers use this function's locals by reference, so they must finish before result is
    // read or the function returns.
    for (auto& t : workers) {
        t.join();
    }
    QImage scaled(newWidth, newHeight, QImage::Format_RGBA8888);
    for (int y = 0; y < newHeight; ++y) {
        uchar* line = scaled.scanLine(y);
        for (int x = 0; x < newWidth; ++x) {
            const Colour& c = result[static_cast<size_t>(y) * newWidth + x];
            for (int k = 0; k < 4; ++k) {
                // Adding 0.5 makes the cast round to nearest; the clamp keeps the value within
                // what a byte can hold.
                line[x * 4 + k] =
                    static_cast<uchar>(std::clamp(c[static_cast<size_t>(k)] * 255.0f + 0.5f, 0.0f, 255.0f));
            }
        }
    }
    tex = scaled.convertToFormat(tex.format());
}

}  // namespace

void TextureScale::Point(QImage& tex, int newWidth, int newHeight)
{
    Scale(tex, newWidth, newHeight, false);
}

void TextureScale::Bilinear(QImage& tex, int newWidth, int newHeight)
{
    Scale(tex, newWidth, newHeight, true);
}

QImage TextureScale::PointRT(const QImage& texture2D, int width, int height)
{
    if (width <= 0 || height <= 0 || texture2D.isNull()) {
        return texture2D;
    }
    return texture2D.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

QImage TextureScale::BilinearRT(const QImage& texture2D, int width, int height)
{
    if (width <= 0 || height <= 0 || texture2D.isNull()) {
        return texture2D;
    }
    return texture2D.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace folivo
