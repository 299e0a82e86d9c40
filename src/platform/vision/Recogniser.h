#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

#include <array>
#include <memory>
#include <optional>

namespace folivo::vision {

class TargetSet;
class RecogniserWork;

// A target seen in a frame: which one, and where its corners lie in the frame's pixels.
struct Recognition {
    int target = -1;
    QString name;
    std::array<QPointF, 4> corners;
    int inliers = 0;
};

// Finds which target of a set a camera frame shows, if any. No answer is better than a wrong one: a candidate
// is accepted only when its print, warped back, agrees with the frame patch by patch, and never when another
// target of the same design fits as well. One recogniser is used by one thread at a time; it keeps its
// scratch memory between frames.
class Recogniser {
public:
    explicit Recogniser(std::shared_ptr<const TargetSet> set);
    ~Recogniser();
    Recogniser(const Recogniser&) = delete;
    Recogniser& operator=(const Recogniser&) = delete;

    std::optional<Recognition> Recognise(const QImage& frame);
    const std::shared_ptr<const TargetSet>& Set() const { return _set; }

private:
    std::shared_ptr<const TargetSet> _set;
    std::unique_ptr<RecogniserWork> _work;
    bool _sparse = false;  // the set's targets have few features each
};

}  // namespace folivo::vision
