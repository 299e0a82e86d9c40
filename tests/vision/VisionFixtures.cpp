/*
 * Draws the test pictures in memory, so that the tests need no image files of their own. Page and
 * Cover paint flat artwork with QPainter, and Photograph takes such a picture through OpenCV to
 * place it on a textured desk with perspective, noise and blur. Random choices come from
 * generators seeded by the caller, so equal arguments repeat the same choices. SavePicture puts a
 * result on disk for code that reads files.
 */
#include "VisionFixtures.h"

#include "platform/vision/Features.h"

#include <QDir>
#include <QFont>
#include <QPainter>
#include <QRandomGenerator>

#include <opencv2/imgproc.hpp>

#include <cmath>
#include <cstring>

namespace folivo::test {

namespace {

const char* const kWords[] = {
    "the",     "river",   "number", "garden",  "apple",   "seven",  "between",  "across",  "mountain", "reading",
    "class",   "teacher", "window", "quickly", "example", "thirty", "square",   "measure", "history",  "answer",
    "planet",  "circle",  "forest", "winter",  "shadow",  "letter", "bridge",   "animal",  "yellow",   "market",
    "machine", "station", "table",  "north",   "picture", "silver", "language", "minute",  "harbour",  "triangle"};

// Expects 8-bit pixels with three channels. The rows are copied one by one because QImage pads
// each scan line to a multiple of four bytes: 1281 pixels take 3843 bytes of data but 3844 in the
// image. Format_BGR888 matches OpenCV's channel order, so no swap is needed.
QImage ToImage(const cv::Mat& bgr)
{
    QImage out(bgr.cols, bgr.rows, QImage::Format_BGR888);
    for (int y = 0; y < bgr.rows; ++y) {
        std::memcpy(out.scanLine(y), bgr.ptr(y), std::size_t(bgr.cols) * 3);
    }
    return out;
}

}  // namespace

QImage Page(int seed, QSize size)
{
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::black);
    QRandomGenerator random(quint32(seed) * 7919u + 13u);
    QFont font(QStringLiteral("DejaVu Serif"));
    font.setPixelSize(17);
    p.setFont(font);
    p.drawText(60, 50, QStringLiteral("Chapter %1").arg(1 + seed / 10));
    p.drawText(size.width() - 100, 50, QString::number(seed + 1));
    const int lineHeight = 24;
    int y = 100;
    while (y < size.height() - 60) {
        if (random.bounded(12) == 0) {
            y += lineHeight;  // a paragraph break
            continue;
        }
        QString line;
        // Words are added until the line reaches the limit, so the last one may run past it. On
        // the default page that limit is 650 pixels from x = 60, which leaves 140 pixels on the
        // right for the overshoot.
        while (p.fontMetrics().horizontalAdvance(line) < size.width() - 200) {
            line += QString::fromLatin1(kWords[random.bounded(int(std::size(kWords)))]) + QLatin1Char(' ');
        }
        p.drawText(60, y, line.trimmed());
        y += lineHeight;
    }
    return page;
}

QImage Cover(int volume, const QColor& colour, QSize size)
{
    QImage cover(size, QImage::Format_RGB32);
    cover.fill(colour);
    QPainter p(&cover);
    p.setRenderHint(QPainter::Antialiasing);
    const int w = size.width(), h = size.height();
    p.fillRect(QRect(0, 0, w, h / 5), QColor(250, 248, 240));
    p.setBrush(colour.darker(160));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPoint(w * 3 / 4, h * 3 / 5), w / 3, w / 3);
    p.setBrush(QColor(250, 248, 240));
    // The bars share their top edge and get shorter by 8 pixels each: at the default height of
    // 1100 they measure 91, 83, 75, 67 and 59.
    for (int i = 0; i < 5; ++i) {
        p.drawRect(QRect(w / 10 + i * w / 7, h * 4 / 5, w / 12, h / 12 - i * 8));
    }
    QFont title(QStringLiteral("DejaVu Sans"));
    title.setPixelSize(h / 14);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(30, 30, 30));
    p.drawText(QRect(0, 0, w, h / 5), Qt::AlignCenter, QStringLiteral("Mathe Welt"));
    QFont small(QStringLiteral("DejaVu Sans"));
    small.setPixelSize(h / 30);
    p.setFont(small);
    p.setPen(Qt::white);
    p.drawText(QRect(w / 12, h / 4, w, h / 10), Qt::AlignLeft, QStringLiteral("Arbeitsheft mit Lernvideos"));
    QFont number(QStringLiteral("DejaVu Sans"));
    number.setPixelSize(h / 4);
    number.setBold(true);
    p.setFont(number);
    p.drawText(QRect(w / 12, h * 2 / 5, w / 2, h / 3), Qt::AlignLeft | Qt::AlignVCenter, QString::number(volume));
    return cover;
}

QImage Photograph(const QImage& picture, double angle, double tilt, unsigned seed, QSize frame)
{
    cv::RNG random(seed);
    cv::Mat desk(frame.height(), frame.width(), CV_8UC3, cv::Scalar(70, 100, 140));
    cv::Mat grain(frame.height() / 8, frame.width() / 8, CV_8UC3);
    // The grain is made at an eighth of the frame size and then enlarged, which gives soft patches
    // instead of single-pixel speckle. The noise further down draws from the same generator, so
    // swapping the two fills would change the picture for a given seed.
    random.fill(grain, cv::RNG::UNIFORM, cv::Scalar::all(0), cv::Scalar::all(40));
    cv::resize(grain, grain, desk.size(), 0, 0, cv::INTER_CUBIC);
    desk += grain;
    const cv::Mat source = vision::ColourOf(picture);
    // The picture fills about 85% of the frame's height, turned and tilted about its centre.
    const double scale = 0.85 * frame.height() / std::max(source.cols, source.rows);
    // Scale and rotation are folded into c and s. The longer side sets the scale: a page of 850 by
    // 1100 in a frame 720 high gets about 0.556 and so measures roughly 473 by 612.
    const double c = std::cos(angle * M_PI / 180) * scale, s = std::sin(angle * M_PI / 180) * scale;
    const cv::Point2f centre(frame.width() / 2.0f, frame.height() / 2.0f);
    std::vector<cv::Point2f> from = {
        {0, 0}, {float(source.cols), 0}, {float(source.cols), float(source.rows)}, {0, float(source.rows)}};
    std::vector<cv::Point2f> to;
    for (const auto& p : from) {
        const double x = p.x - source.cols / 2.0, y = p.y - source.rows / 2.0;
        // Tilt: the far side (top) is shortened.
        const double shrink = 1.0 - tilt * (0.5 - p.y / source.rows);
        to.emplace_back(float(centre.x + shrink * (c * x - s * y)), float(centre.y + shrink * (s * x + c * y)));
    }
    const cv::Mat h = cv::getPerspectiveTransform(from, to);
    // BORDER_TRANSPARENT leaves the desk as it is outside the picture. That works only while desk
    // already has the source's type and the target size; otherwise OpenCV allocates a new image
    // and the background is lost.
    cv::warpPerspective(source, desk, h, desk.size(), cv::INTER_AREA, cv::BORDER_TRANSPARENT);
    // Signed 16-bit values let the noise go below zero. Contrast is reduced first, so white 255
    // becomes about 227 and black becomes 10, and the conversion back to 8 bits clamps what still
    // falls outside the range.
    cv::Mat noise(desk.size(), CV_16SC3);
    random.fill(noise, cv::RNG::NORMAL, cv::Scalar::all(0), cv::Scalar::all(3));
    cv::Mat shot;
    desk.convertTo(shot, CV_16SC3, 0.85, 10);
    shot += noise;
    shot.convertTo(shot, CV_8UC3);
    cv::GaussianBlur(shot, shot, cv::Size(0, 0), 0.7);
    return ToImage(shot);
}

void SavePicture(const QImage& picture, const QString& folder, const QString& name)
{
    QDir().mkpath(folder);
    picture.save(QDir(folder).filePath(name + QStringLiteral(".png")));
}

}  // namespace folivo::test
