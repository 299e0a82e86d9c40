#pragma once

#include <QByteArray>
#include <QString>

#include <opencv2/core.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace folivo::vision {

// Sizes fixed by the data-set format.
inline constexpr int kRawDims = 128;  // a SIFT descriptor
inline constexpr int kDims = 32;      // after the projection
inline constexpr int kCoarse = 64;    // first level of the index
inline constexpr int kFine = 64;      // second level, per first-level cell
inline constexpr int kCells = kCoarse * kFine;
inline constexpr int kPageSide = 400;   // long side of a target when its features are taken
inline constexpr int kThumbSide = 480;  // long side of the stored picture that checks the print

// One keypoint of a target, in the coordinates of its 400 px picture.
inline constexpr std::uint8_t kRepetitive = 1;
inline constexpr std::uint8_t kDistinctive = 2;

struct Point {
    float x = 0;
    float y = 0;
    float size = 0;
    float angle = 0;  // degrees
};

// How one patch of a stored picture looks, for the print check.
struct PatchLook {
    float spread = 0;  // of the fine detail, relative to brightness
    cv::Vec3f chroma;
    float saturation = 0;
    float bright = 0;
};

// Where the designs of a target and its sibling differ: samples of both pictures, softened, at and around the
// pixels that differ, in the target's stored-picture coordinates. Made when the target is first told from it.
struct DifferingDesign {
    struct Sample {
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::uint8_t ours = 0;  // softened grey
        std::uint8_t theirs = 0;
        bool differs = false;  // or only near, for the light and the alignment
    };
    std::vector<Sample> samples;  // only for designs that differ in one region
    int step = 1;                 // how far apart the samples lie
    double share = 0;             // of the stored picture's patches, those where the two designs differ in shape
    // Designs that differ in less than this share of their patches differ in one region: a numeral, a label.
    // The covers of a series differ in a few hundredths, pages that share a layout in a quarter or more.
    static constexpr double kConfined = 0.15;
    bool Confined() const { return share < kConfined; }
};

struct Target {
    QString name;
    int width = 0;  // the original picture's size
    int height = 0;
    int sideX = 0;  // the feature picture's size (long side kPageSide)
    int sideY = 0;
    std::vector<Point> points;
    std::vector<std::int8_t> descriptors;  // points.size() * kDims
    std::vector<std::uint16_t> cells;
    std::vector<std::uint32_t> siblings;  // targets that share most of this one's design
    QByteArray thumbnail;                 // JPEG, long side kThumbSide
    // Per patch of the thumbnail: 1 its print repeats close by (see RepetitivePatches), 2 it differs from a
    // sibling's, so it is where the siblings are told apart.
    std::vector<std::uint8_t> patchFlags;

    // The decoded thumbnail and what the print check derives from it, made on first use: decoding every one
    // at load time would take too long.
    struct Thumb {
        cv::Mat picture;  // BGR
        cv::Mat grey;
        cv::Mat flat;                     // without the common stripes
        cv::Mat detail;                   // fine detail only
        std::vector<std::uint8_t> flags;  // per patch, as patchFlags
        std::vector<PatchLook> looks;     // per patch, row by row
    };
    const Thumb& Prepared() const;
    // Where this design differs from a sibling's (see CompareDesigns), remembered once asked.
    const DifferingDesign& DifferenceFrom(std::uint32_t sibling, const std::function<DifferingDesign()>& make) const;
    const cv::Mat& Picture() const { return Prepared().picture; }

private:
    struct Cache {
        std::once_flag done;
        Thumb thumb;
        std::mutex lock;
        std::map<std::uint32_t, DifferingDesign> differences;
    };
    std::shared_ptr<Cache> _cache = std::make_shared<Cache>();
};

// Everything a set holds, immutable once loaded; shared by the recognisers of all threads.
struct TargetData {
    std::array<float, kRawDims> mean{};
    std::vector<float> basis;         // kDims x kRawDims, rows are components
    float quantise = 1;               // projected value * quantise = stored byte
    std::vector<std::int8_t> coarse;  // kCoarse * kDims
    std::vector<std::int8_t> fine;    // kCells * kDims
    std::vector<Target> targets;

    // The inverted index, built at load: the features of cell c are entries cellStart[c] .. cellStart[c + 1].
    std::vector<std::uint32_t> cellStart;
    std::vector<std::uint32_t> entryTarget;
    std::vector<std::uint32_t> entryPoint;
    std::vector<std::int8_t> entryDescriptor;  // copied, so that a cell's descriptors lie together

    void BuildIndex();
};

// Squared distance of two projected descriptors.
int Distance(const std::int8_t* a, const std::int8_t* b);
// Squared distances of one projected descriptor to `count` consecutive ones: a cell's worth in one call.
void Distances(const std::int8_t* a, const std::int8_t* rows, std::size_t count, int* out);

}  // namespace folivo::vision
