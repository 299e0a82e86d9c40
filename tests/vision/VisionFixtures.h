#pragma once

#include <QColor>
#include <QImage>
#include <QString>

namespace folivo::test {

// A printed page of made-up text, the same for the same seed: one layout and font for every seed, as in a book.
QImage Page(int seed, QSize size = {850, 1100});
// A cover of a series: every volume shares the design and differs in its numeral and its colour.
QImage Cover(int volume, const QColor& colour, QSize size = {800, 1100});
// The picture as a camera would see it lying on a desk: turned by `angle` degrees, tilted by `tilt` (0..0.3),
// with noise and a little blur, in a frame of `frame` pixels.
QImage Photograph(const QImage& picture, double angle, double tilt, unsigned seed, QSize frame = {1280, 720});
// Writes pictures into `folder` as PNG files named NAME.png.
void SavePicture(const QImage& picture, const QString& folder, const QString& name);

}  // namespace folivo::test
