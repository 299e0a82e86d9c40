#pragma once

#include <opencv2/core.hpp>

#include <array>
#include <vector>

namespace folivo::vision {

// A picture's Gaussian scale space: per octave, the picture blurred to kBaseSigma * 2^(k/3) of that octave's
// pixels for k = 0..5, each octave half the size of the one before.
struct ScaleSpace {
    static constexpr int kLayers = 3;  // detection layers per octave
    static constexpr int kLevels = kLayers + 3;
    static constexpr float kBaseSigma = 0.8f;
    std::vector<std::array<cv::Mat, kLevels>> octaves;  // CV_32F
};

ScaleSpace BuildScaleSpace(const cv::Mat& flat);

// Blobs at every scale, as SIFT finds them: extrema of the difference of Gaussians in place and scale, refined
// to a fraction of a pixel and a layer, with low contrast and edges left out, and turned to their main
// gradient. The picture's own grid is the finest; it is not doubled first, which costs four times the work
// for the same range of scales. At most `count`, the strongest first; `size` is twice the blob's sigma and
// `angle` the gradient's direction in degrees, x towards y.
void Detect(const ScaleSpace& space, int count, std::vector<cv::KeyPoint>& keys);

// atan2 to within a third of a degree, far finer than an orientation bin, at a fraction of the cost.
inline float GradientAngle(float y, float x)
{
    constexpr float kPi = 3.14159265f;
    const float ax = x < 0 ? -x : x, ay = y < 0 ? -y : y;
    const float a = (ax < ay ? ax : ay) / ((ax < ay ? ay : ax) + 1e-12f);
    const float s = a * a;
    float r = ((-0.0464964749f * s + 0.15931422f) * s - 0.327622764f) * s * a + a;
    if (ay > ax) {
        r = 0.5f * kPi - r;
    }
    if (x < 0) {
        r = kPi - r;
    }
    return y < 0 ? -r : r;
}

}  // namespace folivo::vision
