/*
 * Finds blobs in a picture and turns them into keypoints. BuildScaleSpace makes the blurred
 * pictures, octave by octave. Detect runs FindBlobs on each octave, where candidates from the
 * differences of neighbouring blurs pass through Refine, then sorts the blobs by strength, cuts
 * them to the count and asks Orientations for the directions of those left. Within an octave,
 * positions and sigmas are in that octave's pixels; Detect scales them by 2^octave as it writes a
 * keypoint. A picture with a side under 20 pixels has no octaves and so gives no keypoints.
 */
#include "Detector.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace folivo::vision {

namespace {

constexpr int kLayers = ScaleSpace::kLayers;
constexpr int kLevels = ScaleSpace::kLevels;
constexpr float kContrast = 0.03f * 255 / kLayers;  // least difference of Gaussians, in grey levels
constexpr float kFirstLook = 0.5f * kContrast;      // before refinement
constexpr float kEdge = 10;                         // most ratio of the two curvatures: more is an edge
// Also keeps the 3 x 3 neighbourhoods read by FindBlobs and Refine inside the picture, so it must
// be at least 1.
constexpr int kBorder = 5;
constexpr int kRefinements = 5;
constexpr int kBins = 36;
constexpr float kPeak = 0.8f;  // a second orientation within this of the first makes a keypoint of its own
constexpr float kPi = 3.14159265f;

// Blur of a layer in its octave's pixels, fractional layers included. Layer 0 gives 0.8 and layer
// 3 gives 1.6, which is the first blur of the next octave once the size is halved.
float Sigma(float layer)
{
    return ScaleSpace::kBaseSigma * std::exp2(layer / kLayers);
}

struct Blob {
    float x = 0, y = 0;  // in the octave's pixels
    float layer = 0;
    float response = 0;
    int octave = 0;
    int level = 0;  // the Gaussian nearest to its scale
};

// Fits a quadratic to the differences around an extremum and moves to its peak, as SIFT does; false when it
// wanders off, is too faint after all or lies on an edge.
bool Refine(const std::array<cv::Mat, kLevels - 1>& dog, int x, int y, int layer, Blob& blob)
{
    const int cols = dog[0].cols, rows = dog[0].rows;
    auto at = [&](int l, int yy, int xx) { return dog[l].ptr<float>(yy)[xx]; };
    cv::Vec3f offset;
    float dx = 0, dy = 0, ds = 0, dxx = 0, dyy = 0, dxy = 0;
    bool settled = false;
    // When the fitted peak lies nearer to another sample, the fit moves there and is repeated: an
    // offset of 0.7 in x goes one pixel to the right. The loop breaks before moving, so the
    // derivatives used after it belong to the final sample.
    for (int step = 0; step < kRefinements; ++step) {
        const float v = at(layer, y, x);
        dx = 0.5f * (at(layer, y, x + 1) - at(layer, y, x - 1));
        dy = 0.5f * (at(layer, y + 1, x) - at(layer, y - 1, x));
        ds = 0.5f * (at(layer + 1, y, x) - at(layer - 1, y, x));
        dxx = at(layer, y, x + 1) + at(layer, y, x - 1) - 2 * v;
        dyy = at(layer, y + 1, x) + at(layer, y - 1, x) - 2 * v;
        const float dss = at(layer + 1, y, x) + at(layer - 1, y, x) - 2 * v;
        dxy = 0.25f *
              (at(layer, y + 1, x + 1) - at(layer, y + 1, x - 1) - at(layer, y - 1, x + 1) + at(layer, y - 1, x - 1));
        const float dxs = 0.25f * (at(layer + 1, y, x + 1) - at(layer + 1, y, x - 1) - at(layer - 1, y, x + 1) +
                                   at(layer - 1, y, x - 1));
        const float dys = 0.25f * (at(layer + 1, y + 1, x) - at(layer + 1, y - 1, x) - at(layer - 1, y + 1, x) +
                                   at(layer - 1, y - 1, x));
        const cv::Matx33f hessian(dxx, dxy, dxs, dxy, dyy, dys, dxs, dys, dss);
        offset = -hessian.solve(cv::Vec3f(dx, dy, ds), cv::DECOMP_LU);
        if (std::abs(offset[0]) < 0.5f && std::abs(offset[1]) < 0.5f && std::abs(offset[2]) < 0.5f) {
            settled = true;
            break;
        }
        // Negated so that a NaN, which fails every such comparison, is turned away as well. The
        // bound also keeps the rounded steps small enough for an int.
        if (!(std::abs(offset[0]) < 100 && std::abs(offset[1]) < 100 && std::abs(offset[2]) < 100)) {
            return false;  // flat or singular
        }
        x += int(std::lround(offset[0]));
        y += int(std::lround(offset[1]));
        layer += int(std::lround(offset[2]));
        // Layers 1 to 3 have a difference on either side, which the next round reads.
        if (layer < 1 || layer > kLayers || x < kBorder || y < kBorder || x >= cols - kBorder || y >= rows - kBorder) {
            return false;
        }
    }
    if (!settled) {
        return false;
    }
    // The height of the quadratic at its peak, which lies between samples, so it can pass or fail
    // where the sample alone would not.
    const float response = at(layer, y, x) + 0.5f * (dx * offset[0] + dy * offset[1] + ds * offset[2]);
    if (std::abs(response) < kContrast) {
        return false;
    }
    // For curvatures in the ratio r, trace * trace / det is (r + 1)^2 / r, so a ratio of 10 sets
    // the limit at 12.1: curvatures -10 and -1 give 121 / 10 and are just out. A det of zero or
    // less means the two differ in sign or one vanishes, which is no peak.
    const float trace = dxx + dyy, det = dxx * dyy - dxy * dxy;
    if (det <= 0 || trace * trace * kEdge >= (kEdge + 1) * (kEdge + 1) * det) {
        return false;
    }
    blob.x = float(x) + offset[0];
    blob.y = float(y) + offset[1];
    blob.layer = float(layer) + offset[2];
    blob.response = std::abs(response);
    blob.level = layer;
    return true;
}

// Six blurs give five differences; the first and last serve as neighbours, which leaves layers 1
// to 3 to search. Results are appended, so the blobs of earlier octaves stay in the list.
void FindBlobs(const std::array<cv::Mat, kLevels>& gauss, int octave, std::vector<Blob>& out)
{
    std::array<cv::Mat, kLevels - 1> dog;
    for (int k = 0; k + 1 < kLevels; ++k) {
        cv::subtract(gauss[k + 1], gauss[k], dog[k]);
    }
    const int cols = dog[0].cols, rows = dog[0].rows;
    // In floats, not bytes. One stride serves the whole set because the differences share one size
    // and type.
    const std::ptrdiff_t stride = std::ptrdiff_t(dog[0].step1());
    for (int layer = 1; layer <= kLayers; ++layer) {
        for (int y = kBorder; y < rows - kBorder; ++y) {
            const float* below = dog[layer - 1].ptr<float>(y);
            const float* here = dog[layer].ptr<float>(y);
            const float* above = dog[layer + 1].ptr<float>(y);
            for (int x = kBorder; x < cols - kBorder; ++x) {
                const float v = here[x];
                if (std::abs(v) <= kFirstLook) {
                    continue;
                }
                bool extreme = true;
                for (const float* plane : {below, here, above}) {
                    for (const std::ptrdiff_t o :
                         {-stride - 1, -stride, -stride + 1, std::ptrdiff_t(-1), std::ptrdiff_t(0), std::ptrdiff_t(1),
                          stride - 1, stride, stride + 1}) {
                        const float n = plane[x + o];
                        if (plane == here && o == 0) {
                            continue;
                        }
                        // A positive value must be the highest of its neighbourhood, a negative
                        // one the lowest. Equal neighbours do not rule it out, so two adjacent
                        // equal samples can both go on to Refine.
                        if (v > 0 ? n > v : n < v) {
                            extreme = false;
                            break;
                        }
                    }
                    if (!extreme) {
                        break;
                    }
                }
                Blob blob;
                if (extreme && Refine(dog, x, y, layer, blob)) {
                    blob.octave = octave;
                    out.push_back(blob);
                }
            }
        }
    }
}

// The main gradient directions around a blob, SIFT's way: a histogram of 36 bins weighted by a Gaussian of
// 1.5 sigmas, smoothed; every peak within kPeak of the highest.
void Orientations(const cv::Mat& image, const Blob& blob, std::vector<float>& angles)
{
    angles.clear();
    const float sigma = 1.5f * Sigma(blob.layer);
    const int radius = int(std::lround(3 * sigma));
    const int cx = int(std::lround(blob.x)), cy = int(std::lround(blob.y));
    const float scale = -1.0f / (2 * sigma * sigma);
    std::array<float, kBins> hist{};
    for (int dy = -radius; dy <= radius; ++dy) {
        const int y = cy + dy;
        if (y <= 0 || y >= image.rows - 1) {
            continue;
        }
        const float* row = image.ptr<float>(y);
        const float* up = image.ptr<float>(y - 1);
        const float* down = image.ptr<float>(y + 1);
        for (int dx = -radius; dx <= radius; ++dx) {
            const int x = cx + dx;
            if (x <= 0 || x >= image.cols - 1) {
                continue;
            }
            const float gx = row[x + 1] - row[x - 1], gy = down[x] - up[x];
            const float weight = std::exp(float(dx * dx + dy * dy) * scale);
            // Rounded, so bin i is centred on i * 10 degrees. The angle runs from -180 to 180
            // degrees, giving -18 to 18, and the next line wraps the negatives: -1 becomes 35.
            int bin = int(std::lround(GradientAngle(gy, gx) * (kBins / (2 * kPi))));
            bin = (bin % kBins + kBins) % kBins;
            hist[bin] += weight * std::sqrt(gx * gx + gy * gy);
        }
    }
    std::array<float, kBins> smooth{};
    for (int i = 0; i < kBins; ++i) {
        auto h = [&](int k) { return hist[(i + k + kBins) % kBins]; };
        smooth[i] = (h(-2) + h(2)) * (1.0f / 16) + (h(-1) + h(1)) * (4.0f / 16) + h(0) * (6.0f / 16);
    }
    const float most = *std::max_element(smooth.begin(), smooth.end());
    if (most <= 0) {
        return;
    }
    for (int i = 0; i < kBins; ++i) {
        const float left = smooth[(i + kBins - 1) % kBins], right = smooth[(i + 1) % kBins];
        // Strictly above both neighbours, which also keeps the divisor below from being zero. If
        // no bin qualifies, the blob gets no angle and Detect writes no keypoint for it.
        if (smooth[i] > left && smooth[i] > right && smooth[i] >= kPeak * most) {
            // The top of a parabola through three bins: 8, 10, 9 give 0.5 * -1 / -3 = 0.17 of a
            // bin, or 1.7 degrees towards the higher side. Around bin 0 the result can be
            // negative, and the wrap turns -2 into 358.
            const float bin = float(i) + 0.5f * (left - right) / (left - 2 * smooth[i] + right);
            float degrees = bin * (360.0f / kBins);
            degrees = std::fmod(degrees + 360.0f, 360.0f);
            angles.push_back(degrees);
        }
    }
}

}  // namespace

ScaleSpace BuildScaleSpace(const cv::Mat& flat)
{
    ScaleSpace space;
    if (flat.empty()) {
        return space;
    }
    cv::Mat base;
    flat.convertTo(base, CV_32F);
    // A picture has about half a pixel's blur of its own.
    const float first = std::sqrt(ScaleSpace::kBaseSigma * ScaleSpace::kBaseSigma - 0.25f);
    cv::GaussianBlur(base, base, cv::Size(), first, first);
    // A picture of 640 x 480 gets five octaves, with heights 480, 240, 120, 60 and 30; at 15 the
    // loop ends.
    while (base.cols >= 4 * kBorder && base.rows >= 4 * kBorder) {
        std::array<cv::Mat, kLevels> levels;
        // Shares its pixels with base. The resize below asks for a smaller size, so base gets a
        // new buffer there and this level is left intact.
        levels[0] = base;
        for (int k = 1; k < kLevels; ++k) {
            const float a = Sigma(float(k - 1)), b = Sigma(float(k));
            // Each level is blurred from the one before, which needs a smaller kernel than
            // starting from the base: going from 0.8 to 1.008 takes 0.61.
            const float add = std::sqrt(b * b - a * a);
            cv::GaussianBlur(levels[k - 1], levels[k], cv::Size(), add, add);
        }
        space.octaves.push_back(levels);
        // The layer with twice the first blur, every second pixel of it, starts the next octave.
        cv::resize(levels[kLayers], base, cv::Size(base.cols / 2, base.rows / 2), 0, 0, cv::INTER_NEAREST);
    }
    return space;
}

void Detect(const ScaleSpace& space, int count, std::vector<cv::KeyPoint>& keys)
{
    keys.clear();
    std::vector<Blob> blobs;
    for (std::size_t o = 0; o < space.octaves.size(); ++o) {
        FindBlobs(space.octaves[o], int(o), blobs);
    }
    // The strongest first; orientations only for those kept, as they cost more than the search.
    std::sort(blobs.begin(), blobs.end(), [](const Blob& a, const Blob& b) { return a.response > b.response; });
    if (blobs.size() > std::size_t(count)) {
        blobs.resize(std::size_t(count));
    }
    std::vector<float> angles;
    keys.reserve(blobs.size() + blobs.size() / 4);
    for (const Blob& b : blobs) {
        Orientations(space.octaves[b.octave][b.level], b, angles);
        // Back to the flat picture's pixels: in octave 2 the unit is 4, so x = 10.5 at layer 3
        // becomes 42, with size 2 * 1.6 * 4 = 12.8.
        const float unit = float(1 << b.octave);
        for (const float angle : angles) {
            keys.emplace_back(cv::Point2f(b.x * unit, b.y * unit), 2 * Sigma(b.layer) * unit, angle, b.response,
                              b.octave);
        }
    }
    // Blobs with several directions can push the total past the count again. The keys follow the
    // order of strength, so the cut takes the weakest.
    if (keys.size() > std::size_t(count)) {
        keys.resize(std::size_t(count));
    }
}

}  // namespace folivo::vision
