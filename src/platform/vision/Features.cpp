/*
 * Evens out pictures, extracts their keypoints and packs the descriptors into bytes that are cheap
 * to compare. The steps fit together as GreyOf, Flatten, Extract and Project: a grey copy, an
 * evened picture, points with float rows, then kDims signed bytes per row. Distance, Distances and
 * CellOf work on those bytes. Since mean, basis and scale come from the TargetData, bytes are
 * comparable only when projected with the same one.
 */
#include "Features.h"

#include "Descriptor.h"
#include "Detector.h"

#include <opencv2/imgproc.hpp>

#include <immintrin.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace folivo::vision {

namespace {

// Compiled once for AVX2 and once for the plain processor, with the choice made at load time. Each
// input value updates the whole output row, so `across` must be laid out as Project builds it,
// kDims values per input. Results beyond the byte range are held at -127 or 127 instead of
// wrapping round.
__attribute__((target_clones("avx2", "default"))) void ProjectOne(const float* mean, const float* across,
                                                                  const float* in, float quantise, std::int8_t* out)
{
    float v[kDims] = {};
    for (int k = 0; k < kRawDims; ++k) {
        const float centred = in[k] - mean[k];
        const float* row = across + std::size_t(k) * kDims;
        for (int d = 0; d < kDims; ++d) {
            v[d] += row[d] * centred;
        }
    }
    for (int d = 0; d < kDims; ++d) {
        out[d] = static_cast<std::int8_t>(std::clamp(std::lround(v[d] * quantise), -127L, 127L));
    }
}

}  // namespace

cv::Mat Flatten(const cv::Mat& grey, double scale)
{
    cv::Mat small;
    if (std::abs(scale - 1.0) < 1e-6) {
        // Shares the caller's pixels, so nothing below may write into `small`.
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
    // Keeps very dark areas from being divided by almost nothing and blown up to full contrast.
    cv::max(light, 16.0f, light);
    cv::divide(value, light, value);
    // Local contrast: subtract the local mean and divide by the local spread, with a floor so that blank
    // paper does not turn into amplified noise.
    // Both vary slowly, so they are found at half size, for a quarter of the pixels and half the kernel.
    auto smooth = [](const cv::Mat& in, cv::Mat& out) {
        cv::Mat half;
        cv::resize(in, half, cv::Size((in.cols + 1) / 2, (in.rows + 1) / 2), 0, 0, cv::INTER_AREA);
        cv::GaussianBlur(half, half, cv::Size(0, 0), 3.0);
        cv::resize(half, out, in.size(), 0, 0, cv::INTER_LINEAR);
    };
    cv::Mat mean, spread, centred;
    smooth(value, mean);
    centred = value - mean;
    smooth(centred.mul(centred), spread);
    // The added 0.004 means the divisor is at least 0.063. On blank paper a deviation of 0.01
    // becomes 0.16, about 6 grey levels, where its own tiny spread would have made it look like
    // print.
    cv::sqrt(spread + 0.004f, spread);
    cv::divide(centred, spread, centred);
    cv::Mat out;
    // Mid-grey stands for the local mean and 40 levels for one spread: a value one spread darker
    // becomes 88. Beyond about 3.2 spreads the conversion saturates at 0 or 255.
    centred.convertTo(out, CV_8U, 40.0, 128.0);
    return out;
}

// Point i belongs to row i of the descriptors, and positions are in the pixels of `flat`, so a
// scale given to Flatten has to be undone by the caller. Both outputs are emptied first, so they
// are empty too when there is nothing to find.
void Extract(const cv::Mat& flat, int count, std::vector<Point>& points, cv::Mat& descriptors)
{
    points.clear();
    descriptors.release();
    if (flat.empty()) {
        return;
    }
    const ScaleSpace space = BuildScaleSpace(flat);
    std::vector<cv::KeyPoint> keys;
    Detect(space, count, keys);
    if (keys.empty()) {
        return;
    }
    cv::Mat raw;
    Describe(space, keys, raw);
    const int n = int(keys.size());
    points.reserve(n);
    descriptors.create(n, kRawDims, CV_32F);
    for (int i = 0; i < n; ++i) {
        points.push_back(Point{keys[i].pt.x, keys[i].pt.y, keys[i].size, keys[i].angle});
        // RootSIFT: L1-normalise, then take square roots, which makes Euclidean distance a Hellinger kernel.
        const float* in = raw.ptr<float>(i);
        float* out = descriptors.ptr<float>(i);
        // Starts above zero so that an all-zero row can be divided; it stays zero.
        float sum = 1e-7f;
        for (int k = 0; k < kRawDims; ++k) {
            sum += std::abs(in[k]);
        }
        for (int k = 0; k < kRawDims; ++k) {
            // The squares of a row now add up to about 1, so it has unit length again: 0.6 and 0.8
            // become 0.65 and 0.76.
            out[k] = std::sqrt(std::abs(in[k]) / sum);
        }
    }
}

// Expects float rows of kRawDims values and writes kDims bytes for each, one row after another
// without gaps, the layout Distances reads.
void Project(const TargetData& data, const cv::Mat& descriptors, std::vector<std::int8_t>& out)
{
    out.resize(static_cast<std::size_t>(descriptors.rows) * kDims);
    // The components laid across, so that each input value updates all outputs at once: separate sums that
    // the compiler can keep in vector registers, unlike one long dot product whose order it must keep.
    std::array<float, std::size_t(kRawDims) * kDims> across;
    for (int d = 0; d < kDims; ++d) {
        for (int k = 0; k < kRawDims; ++k) {
            across[std::size_t(k) * kDims + d] = data.basis[std::size_t(d) * kRawDims + k];
        }
    }
    for (int i = 0; i < descriptors.rows; ++i) {
        ProjectOne(data.mean.data(), across.data(), descriptors.ptr<float>(i), data.quantise,
                   out.data() + static_cast<std::size_t>(i) * kDims);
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

namespace {

// Sixteen signed bytes to sixteen 16-bit values, so that differences up to 255 fit. The load needs
// no alignment.
__attribute__((target("avx2"))) inline __m256i Widen(const std::int8_t* p)
{
    return _mm256_cvtepi8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
}

// Four rows at a time: the bytes widened to 16 bits, squared and summed in pairs by one instruction, and the
// four rows' sums folded together at the end.
__attribute__((target("avx2"))) void DistancesAvx2(const std::int8_t* a, const std::int8_t* rows, std::size_t count,
                                                   int* out)
{
    static_assert(kDims == 32);
    const __m256i low = Widen(a), high = Widen(a + 16);
    std::size_t r = 0;
    for (; r + 4 <= count; r += 4) {
        __m256i sums[4];
        for (int i = 0; i < 4; ++i) {
            const std::int8_t* b = rows + (r + std::size_t(i)) * kDims;
            const __m256i d0 = _mm256_sub_epi16(low, Widen(b));
            const __m256i d1 = _mm256_sub_epi16(high, Widen(b + 16));
            sums[i] = _mm256_add_epi32(_mm256_madd_epi16(d0, d0), _mm256_madd_epi16(d1, d1));
        }
        // The horizontal adds work within each 128-bit half, so each half ends up with partial
        // sums of rows 0 to 3 in order; adding the halves completes them.
        const __m256i folded =
            _mm256_hadd_epi32(_mm256_hadd_epi32(sums[0], sums[1]), _mm256_hadd_epi32(sums[2], sums[3]));
        const __m128i total = _mm_add_epi32(_mm256_castsi256_si128(folded), _mm256_extracti128_si256(folded, 1));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + r), total);
    }
    // The rows left over, at most three: with a count of 10, rows 8 and 9.
    for (; r < count; ++r) {
        out[r] = Distance(a, rows + r * kDims);
    }
}

}  // namespace

// Fills out[r] with the distance from `a` to row r; `out` needs room for `count` values. The
// processor is asked once, and the AVX2 path may run only where it is supported. Both paths give
// the same integers.
void Distances(const std::int8_t* a, const std::int8_t* rows, std::size_t count, int* out)
{
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        DistancesAvx2(a, rows, count, out);
        return;
    }
    for (std::size_t r = 0; r < count; ++r) {
        out[r] = Distance(a, rows + r * kDims);
    }
}

// Searches the second level only under the first-level winner, so the result is not necessarily
// the nearest fine centre of the whole set. Ties go to the lower index. The cell number is best *
// kFine + bestFine, so kCoarse * kFine must not exceed 65536.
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
    // The matrix merely borrows the QImage's bytes, which go away on return, so it has to be
    // cloned. The row length is passed because QImage pads its rows to four bytes: a width of 5
    // takes 8.
    return cv::Mat(grey.height(), grey.width(), CV_8U, const_cast<uchar*>(grey.constBits()),
                   static_cast<std::size_t>(grey.bytesPerLine()))
        .clone();
}

cv::Mat ColourOf(const QImage& image)
{
    if (image.isNull() || image.width() <= 0 || image.height() <= 0) {
        return {};
    }
    // BGR is the channel order OpenCV's colour functions expect by default.
    const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
    return cv::Mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                   static_cast<std::size_t>(rgb.bytesPerLine()))
        .clone();
}

// mallopt acts on the whole process, so allocations outside the vision code are affected too.
void TuneAllocator()
{
    mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
}

}  // namespace folivo::vision
