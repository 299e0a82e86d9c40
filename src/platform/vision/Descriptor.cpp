/*
 * Turns keypoints into rows of 128 floats by collecting the gradients of a turned, scaled window
 * around each one. Describe sizes the output and gives DescribeOne one row per keypoint.
 * DescribeOne picks a blurred picture from the scale space, reads an 18 x 18 patch from it through
 * Sample, and spreads the inner 16 x 16 gradients by the weights held in Spread. Positions and
 * sizes are expected as Detect writes them: pixels of the flat picture, size twice the sigma.
 */
#include "Descriptor.h"

#include "Detector.h"
#include "TargetData.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace folivo::vision {

namespace {

constexpr int kCellsAcross = 4;
constexpr int kBins = 8;
constexpr int kSamples = 16;            // per side of the window: four per cell
constexpr int kSampled = kSamples + 2;  // with a border for the gradients
constexpr float kCellWidth = 3.0f;      // in the keypoint's sigmas, as SIFT's
constexpr float kClip = 0.2f;
constexpr float kPi = 3.14159265f;

static_assert(kCellsAcross * kCellsAcross * kBins == kRawDims);

// Bilinear reading of a float image. Positions outside move to the border, so a window hanging
// over the edge repeats the edge's pixels. The upper limit stays just below the last index so that
// a right-hand neighbour exists: with 20 columns x stops at 18.999, which gives x0 = 18.
inline float Sample(const cv::Mat& image, float x, float y)
{
    x = std::clamp(x, 0.0f, float(image.cols - 1) - 1e-3f);
    y = std::clamp(y, 0.0f, float(image.rows - 1) - 1e-3f);
    const int x0 = int(x), y0 = int(y);
    const float fx = x - float(x0), fy = y - float(y0);
    const float* a = image.ptr<float>(y0) + x0;
    const float* b = image.ptr<float>(std::min(y0 + 1, image.rows - 1)) + x0;
    const int right = x0 + 1 < image.cols ? 1 : 0;
    const float top = a[0] + fx * (a[right] - a[0]);
    const float bottom = b[0] + fx * (b[right] - b[0]);
    return top + fy * (bottom - top);
}

// Where each sample of the window goes: the (up to) four cells nearest to it, each with its share, the
// window's Gaussian weight included (half the window's width, as SIFT weighs it). The same for every keypoint.
struct Spread {
    struct Share {
        int cell[4];
        float weight[4];
        int count = 0;
    };
    std::array<Share, kSamples * kSamples> samples{};
    Spread()
    {
        constexpr float perCell = float(kSamples) / kCellsAcross;
        const float sigma = 0.5f * kSamples;
        for (int i = 0; i < kSamples; ++i) {
            // Position in cells, counted from the centre of the first cell. Sample 2 gives 2.5 / 4
            // - 0.5 = 0.125, so cell 0 gets 0.875 of it and cell 1 gets 0.125. Sample 0 gives
            // -0.375, and the share of cell -1 is dropped below.
            const float row = (float(i) + 0.5f) / perCell - 0.5f;
            const int r0 = int(std::floor(row));
            const float dr = row - float(r0);
            for (int j = 0; j < kSamples; ++j) {
                const float col = (float(j) + 0.5f) / perCell - 0.5f;
                const int c0 = int(std::floor(col));
                const float dc = col - float(c0);
                const float di = float(i) - 0.5f * (kSamples - 1), dj = float(j) - 0.5f * (kSamples - 1);
                const float gauss = std::exp(-(di * di + dj * dj) / (2 * sigma * sigma));
                Share& share = samples[i * kSamples + j];
                for (int a = 0; a < 2; ++a) {
                    for (int b = 0; b < 2; ++b) {
                        const int r = r0 + a, c = c0 + b;
                        const float w = gauss * (a ? dr : 1 - dr) * (b ? dc : 1 - dc);
                        if (r >= 0 && r < kCellsAcross && c >= 0 && c < kCellsAcross && w > 0) {
                            // Stored as the offset of the cell's first bin, so that the
                            // orientation is simply added: row 1, column 2 gives (1 * 4 + 2) * 8 =
                            // 48.
                            share.cell[share.count] = (r * kCellsAcross + c) * kBins;
                            share.weight[share.count] = w;
                            ++share.count;
                        }
                    }
                }
            }
        }
    }
};

void DescribeOne(const ScaleSpace& space, const cv::KeyPoint& key, float* out)
{
    static const Spread spread;
    const float sigma = std::max(0.5f * key.size, 0.5f);
    // The Gaussian nearest to the keypoint's scale.
    constexpr int layers = ScaleSpace::kLayers;
    // The inverse of the detector's Sigma: size 6.4 is sigma 3.2, four times the base, hence level
    // 6, octave 2 and k = 0. k passes 2 only when the octave is cut to the last one there is.
    const int level = std::max(0, int(std::lround(layers * std::log2(sigma / ScaleSpace::kBaseSigma))));
    const int octave = std::min(level / layers, int(space.octaves.size()) - 1);
    const int k = std::min(level - octave * layers, ScaleSpace::kLevels - 1);
    const cv::Mat& image = space.octaves[octave][k];
    const float unit = 1.0f / float(1 << octave);
    const float cx = key.pt.x * unit, cy = key.pt.y * unit;
    // Distance between samples in this octave's pixels, 0.75 sigma: for sigma 3.2 in octave 2 it
    // is 0.6 of a pixel.
    const float step = kCellWidth * sigma * kCellsAcross / kSamples * unit;
    const float angle = key.angle * (kPi / 180);
    const float c = std::cos(angle) * step, s = std::sin(angle) * step;
    // The window turned to the keypoint's orientation: u along it, v across.
    std::array<float, kSampled * kSampled> patch;
    const float middle = 0.5f * (kSampled - 1);
    for (int i = 0; i < kSampled; ++i) {
        const float v = float(i) - middle;
        for (int j = 0; j < kSampled; ++j) {
            const float u = float(j) - middle;
            patch[i * kSampled + j] = Sample(image, cx + c * u - s * v, cy + s * u + c * v);
        }
    }
    std::array<float, kRawDims> hist{};
    for (int i = 0; i < kSamples; ++i) {
        for (int j = 0; j < kSamples; ++j) {
            const float* p = &patch[(i + 1) * kSampled + j + 1];
            // Taken in the turned patch, so the angle is already relative to the keypoint's
            // orientation. The factor of one half left out here cancels in the normalisation.
            const float gu = p[1] - p[-1], gv = p[kSampled] - p[-kSampled];
            const float magnitude = std::sqrt(gu * gu + gv * gv);
            if (magnitude <= 0) {
                continue;
            }
            float bin = GradientAngle(gv, gu) * (kBins / (2 * kPi));
            if (bin < 0) {
                bin += kBins;
            }
            // A tiny negative bin plus 8 can round to 8 itself, hence the cap; the whole magnitude
            // then reaches bin 0 through o1. In the same way 7.25 leaves a quarter in bin 0.
            const int o0 = std::min(int(bin), kBins - 1);
            const int o1 = o0 + 1 < kBins ? o0 + 1 : 0;
            const float high = magnitude * (bin - float(o0)), low = magnitude - high;
            // Spread over the nearest cells and the two nearest orientations.
            const Spread::Share& share = spread.samples[i * kSamples + j];
            for (int n = 0; n < share.count; ++n) {
                hist[share.cell[n] + o0] += low * share.weight[n];
                hist[share.cell[n] + o1] += high * share.weight[n];
            }
        }
    }
    // SIFT's normalisation: unit length, large gradients (glare, a shadow's edge) clipped, unit length again.
    float norm = 0;
    for (const float h : hist) {
        norm += h * h;
    }
    // Clipping at 0.2 of the length is the same as dividing first and clipping at 0.2, and saves a
    // pass.
    const float limit = kClip * std::sqrt(norm);
    norm = 0;
    for (float& h : hist) {
        h = std::min(h, limit);
        norm += h * h;
    }
    // A flat patch has an all-zero histogram; the floor avoids a division by zero and its row
    // stays zero.
    const float scale = 1.0f / std::max(std::sqrt(norm), 1e-7f);
    for (int d = 0; d < kRawDims; ++d) {
        out[d] = hist[d] * scale;
    }
}

}  // namespace

void Describe(const ScaleSpace& space, const std::vector<cv::KeyPoint>& keys, cv::Mat& out)
{
    out.create(int(keys.size()), kRawDims, CV_32F);
    if (space.octaves.empty()) {
        // create leaves new memory unset, and DescribeOne would have no octave to choose from.
        out = 0.0f;
        return;
    }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        DescribeOne(space, keys[i], out.ptr<float>(int(i)));
    }
}

}  // namespace folivo::vision
