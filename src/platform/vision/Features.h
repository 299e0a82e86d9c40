#pragma once

#include "TargetData.h"

#include <QImage>

#include <opencv2/core.hpp>

#include <vector>

namespace folivo::vision {

// A grey picture scaled by `scale`, with the paper's light divided out and the local contrast evened, so that
// the features see word shapes rather than letters, lamps or shadows.
cv::Mat Flatten(const cv::Mat& grey, double scale);

// Keypoints of a flattened picture (see Detect) and their descriptors (see Describe), RootSIFT-normalised:
// rows of kRawDims floats.
void Extract(const cv::Mat& flat, int count, std::vector<Point>& points, cv::Mat& descriptors);

// Projects RootSIFT rows onto the set's components and stores them as signed bytes.
void Project(const TargetData& data, const cv::Mat& descriptors, std::vector<std::int8_t>& out);

// The index cell of one projected descriptor: nearest first-level centre, then nearest second-level one.
std::uint16_t CellOf(const TargetData& data, const std::int8_t* descriptor);

// Pictures in and out of OpenCV. Grey and BGR copies; an empty or null picture gives an empty matrix.
cv::Mat GreyOf(const QImage& image);
cv::Mat ColourOf(const QImage& image);

// Raises glibc's mmap and trim thresholds: the recogniser's large scratch buffers would otherwise be mapped
// and unmapped on every frame, which more than doubled a frame's time.
void TuneAllocator();

}  // namespace folivo::vision
