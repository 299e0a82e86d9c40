#pragma once

#include <opencv2/core.hpp>

#include <vector>

namespace folivo::vision {

struct ScaleSpace;

// Gradient-histogram descriptors (4 x 4 cells of 8 orientations, as SIFT's) of keypoints found in `space`.
// Each keypoint's window is sampled on a fixed 16 x 16 grid from the Gaussian nearest to its scale, rather
// than visiting every pixel of the window: the cost no longer grows with the keypoint's size. Rows of 128
// floats, L2-normalised, large gradients clipped as SIFT does.
void Describe(const ScaleSpace& space, const std::vector<cv::KeyPoint>& keys, cv::Mat& out);

}  // namespace folivo::vision
