#include "Features.h"

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include <malloc.h>

#include <algorithm>
#include <cmath>

namespace folivo::vision {

cv::Mat Flatten(const cv::Mat& grey, double scale)
{
    cv::Mat small;
    if (std::abs(scale - 1.0) < 1e-6) {
        small = grey;
    } else {
        cv::resize(grey, small, cv::Size(), scale, scale, cv::INTER_AREA);
    }
    if (small.cols < 16 || small.rows < 16) {
        return {};
    }
    // The paper's brightness: dilating at quarter size removes the print, blurring smooths the rest.
    cv::Mat quarter;
    cv::resize(small, quarter, cv::Size(std::max(4, small.cols / 4), std::max(4, small.rows / 4)), 0, 0,
               cv::INTER_AREA);
    cv::dilate(quarter, quarter, cv::getStructuringElement(cv::MORPH_RECT, cv::Size(5, 5)));
    cv::GaussianBlur(quarter, quarter, cv::Size(0, 0), 2.0);
    cv::Mat paper;
    cv::resize(quarter, paper, small.size(), 0, 0, cv::INTER_LINEAR);
    cv::Mat value, light;
    small.convertTo(value, CV_32F);
    paper.convertTo(light, CV_32F);
    cv::max(light, 16.0f, light);
    cv::divide(value, light, value);
    // Local contrast: subtract the local mean and divide by the local spread, with a floor so that blank
    // paper does not turn into amplified noise.
    cv::Mat mean, spread, centred;
    cv::GaussianBlur(value, mean, cv::Size(0, 0), 6.0);
    centred = value - mean;
    cv::GaussianBlur(centred.mul(centred), spread, cv::Size(0, 0), 6.0);
    cv::sqrt(spread + 0.004f, spread);
    cv::divide(centred, spread, centred);
    cv::Mat out;
    centred.convertTo(out, CV_8U, 40.0, 128.0);
    return out;
}

void Extract(const cv::Mat& flat, int count, std::vector<Point>& points, cv::Mat& descriptors)
{
    points.clear();
    descriptors.release();
    if (flat.empty()) {
        return;
    }
    thread_local cv::Ptr<cv::SIFT> sift;
    thread_local int siftCount = 0;
    if (!sift || siftCount != count) {
        sift = cv::SIFT::create(count, 3, 0.03, 10, 1.6);
        siftCount = count;
    }
    std::vector<cv::KeyPoint> keys;
    cv::Mat raw;
    sift->detectAndCompute(flat, cv::noArray(), keys, raw);
    if (keys.empty() || raw.rows != static_cast<int>(keys.size())) {
        return;
    }
    // SIFT may return a few more than asked when responses tie.
    const int n = std::min<int>(static_cast<int>(keys.size()), count);
    points.reserve(n);
    descriptors.create(n, kRawDims, CV_32F);
    for (int i = 0; i < n; ++i) {
        points.push_back(Point{keys[i].pt.x, keys[i].pt.y, keys[i].size, keys[i].angle});
        // RootSIFT: L1-normalise, then take square roots, which makes Euclidean distance a Hellinger kernel.
        const float* in = raw.ptr<float>(i);
        float* out = descriptors.ptr<float>(i);
        float sum = 1e-7f;
        for (int k = 0; k < kRawDims; ++k) {
            sum += std::abs(in[k]);
        }
        for (int k = 0; k < kRawDims; ++k) {
            out[k] = std::sqrt(std::abs(in[k]) / sum);
        }
    }
}

void Project(const TargetData& data, const cv::Mat& descriptors, std::vector<std::int8_t>& out)
{
    out.resize(static_cast<std::size_t>(descriptors.rows) * kDims);
    float centred[kRawDims];
    for (int i = 0; i < descriptors.rows; ++i) {
        const float* in = descriptors.ptr<float>(i);
        for (int k = 0; k < kRawDims; ++k) {
            centred[k] = in[k] - data.mean[k];
        }
        for (int d = 0; d < kDims; ++d) {
            const float* row = data.basis.data() + static_cast<std::size_t>(d) * kRawDims;
            float v = 0;
            for (int k = 0; k < kRawDims; ++k) {
                v += row[k] * centred[k];
            }
            out[static_cast<std::size_t>(i) * kDims + d] =
                static_cast<std::int8_t>(std::clamp(std::lround(v * data.quantise), -127L, 127L));
        }
    }
}

__attribute__((target_clones("avx2", "default"))) int Distance(const std::int8_t* a, const std::int8_t* b)
{
    int sum = 0;
    for (int k = 0; k < kDims; ++k) {
        const int d = int(a[k]) - int(b[k]);
        sum += d * d;
    }
    return sum;
}

std::uint16_t CellOf(const TargetData& data, const std::int8_t* descriptor)
{
    int best = 0;
    int bestDistance = 1 << 30;
    for (int c = 0; c < kCoarse; ++c) {
        const int d = Distance(descriptor, data.coarse.data() + c * kDims);
        if (d < bestDistance) {
            bestDistance = d;
            best = c;
        }
    }
    int bestFine = 0;
    bestDistance = 1 << 30;
    for (int f = 0; f < kFine; ++f) {
        const int d = Distance(descriptor, data.fine.data() + (best * kFine + f) * kDims);
        if (d < bestDistance) {
            bestDistance = d;
            bestFine = f;
        }
    }
    return static_cast<std::uint16_t>(best * kFine + bestFine);
}

cv::Mat GreyOf(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return {};
    }
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    return cv::Mat(grey.height(), grey.width(), CV_8U, const_cast<uchar*>(grey.constBits()),
                   static_cast<std::size_t>(grey.bytesPerLine()))
        .clone();
}

cv::Mat ColourOf(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return {};
    }
    const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
    return cv::Mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                   static_cast<std::size_t>(rgb.bytesPerLine()))
        .clone();
}

void TuneAllocator()
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

}  // namespace folivo::vision
