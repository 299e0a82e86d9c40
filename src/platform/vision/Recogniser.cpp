#include "Recogniser.h"

#include "Features.h"
#include "Matching.h"
#include "PrintCheck.h"
#include "TargetData.h"
#include "TargetSet.h"

#include <QElapsedTimer>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace folivo::vision {

namespace {

constexpr int kFrameSide = 512;  // a 1280 px frame at 0.4
constexpr int kFineFrameSide = 768;
constexpr int kSparseTarget = 400;     // fewer features than this on a typical target: pictures with flat areas
constexpr float kLeastSupport = 1.2f;  // fewer votes than this never led to a fit worth checking
constexpr int kFrameFeatures = 1200;
constexpr int kCandidates = 8;
constexpr float kVoteRadius = 130.0f;
constexpr int kMostInliers = 12;
// A rival that agrees on this share as many patches as the best shows that what agrees is print the pages share
// (a notice repeated on several pages, a common heading), not this page's own.
constexpr double kSharedPrint = 0.6;

// FOLIVO_VISION_TRACE set: each stage's time and each candidate's verdict go to standard error.
bool Tracing()
{
    static const bool trace = std::getenv("FOLIVO_VISION_TRACE") != nullptr;
    return trace;
}

struct Fit {
    cv::Matx33d homography;  // target feature picture -> flattened frame
    int inliers = 0;
    std::vector<cv::Point2f> targetPoints;  // of the inliers
};

// The print must agree; for a target that shares its design with others (a cover of a series), not even one
// small region may differ, since that region is what tells the volumes apart, and the frame's volume may be
// one the set lacks. Where two designs differ only in such a region, the print check's patches cannot vouch for
// the shapes there, and a volume the set lacks may look more like the target there than like its sibling: the
// frame must show the target's design there closely. Where they differ across much of the picture (pages that
// share a layout), the print check has compared the frame with the target across the difference already, and a
// frame of the sibling contradicts it there; the pixels would judge a blurred or glaring view by whichever page
// has less ink.
bool Convincing(const TargetData& data, const Target& t, const Verdict& v)
{
    if (t.siblings.empty()) {
        return v.Accepted() || v.WhollyAgreeing();
    }
    if (!v.Accepted()) {
        return false;
    }
    if (v.cluster >= 3) {
        return false;
    }
    // Against each sibling: where the two differ, the frame must look like this target rather than the sibling.
    for (const auto s : t.siblings) {
        const DifferingDesign& differs = t.DifferenceFrom(s, [&] { return CompareDesigns(t, data.targets[s]); });
        if (!differs.Confined()) {
            continue;
        }
        const SiblingEvidence e = CompareWithSibling(differs, v);
        if (Tracing()) {
            std::fprintf(stderr, "    against %s share %.2f pixels %d ours %.2f theirs %.2f\n",
                         qPrintable(data.targets[s].name), differs.share, e.pixels, e.apart > 0 ? e.ours / e.apart : -1,
                         e.apart > 0 ? e.theirs / e.apart : -1);
        }
        if (!e.Ours()) {
            return false;
        }
    }
    return true;
}

}  // namespace

class RecogniserWork {
public:
    const TargetData* data = nullptr;
    std::vector<Point> points;
    cv::Mat raw;
    std::vector<std::int8_t> descriptors;
    std::vector<Match> matches;
    cv::Size frameSize;
    // Frame points in buckets of 16 px, for guided matching.
    int gridCols = 0, gridRows = 0;
    std::vector<std::vector<std::uint32_t>> grid;

    void BuildGrid()
    {
        gridCols = frameSize.width / 16 + 1;
        gridRows = frameSize.height / 16 + 1;
        grid.assign(std::size_t(gridCols) * gridRows, {});
        for (std::uint32_t i = 0; i < points.size(); ++i) {
            const int gx = std::clamp(int(points[i].x) / 16, 0, gridCols - 1);
            const int gy = std::clamp(int(points[i].y) / 16, 0, gridRows - 1);
            grid[std::size_t(gy) * gridCols + gx].push_back(i);
        }
    }

    static bool Plausible(const cv::Matx33d& h, const Target& t, cv::Size frame)
    {
        std::vector<cv::Point2f> corners = {
            {0, 0}, {float(t.sideX), 0}, {float(t.sideX), float(t.sideY)}, {0, float(t.sideY)}};
        for (auto& c : corners) {
            const cv::Vec3d q = h * cv::Vec3d(c.x, c.y, 1);
            if (q[2] <= 1e-6) {
                return false;
            }
            c = cv::Point2f(float(q[0] / q[2]), float(q[1] / q[2]));
        }
        if (!cv::isContourConvex(corners)) {
            return false;
        }
        // A tilted page shortens one side against the other, but not by half, and keeps roughly its shape.
        auto length = [&](int a, int b) { return std::max(1e-3, cv::norm(corners[a] - corners[b])); };
        const double top = length(0, 1), right = length(1, 2), bottom = length(2, 3), left = length(3, 0);
        if (top / bottom > 3 || bottom / top > 3 || left / right > 3 || right / left > 3) {
            return false;
        }
        for (int i = 0; i < 4; ++i) {
            const cv::Point2f a = corners[(i + 3) % 4] - corners[i], b = corners[(i + 1) % 4] - corners[i];
            const double cosine = (a.x * b.x + a.y * b.y) / std::max(1e-6, cv::norm(a) * cv::norm(b));
            if (std::abs(cosine) > 0.9) {  // a corner sharper than 25 degrees or wider than 155
                return false;
            }
        }
        const double aspect = ((top + bottom) / (left + right)) / (double(t.sideX) / t.sideY);
        if (aspect < 0.4 || aspect > 2.5) {
            return false;
        }
        const double area = cv::contourArea(corners);
        const double frameArea = double(frame.area());
        return area > 0.03 * frameArea && area < 25 * frameArea;
    }

    // How far one map moves the target's corners from where another puts them, relative to its diagonal.
    static double Moved(const cv::Matx33d& a, const cv::Matx33d& b, const Target& t)
    {
        double most = 0;
        for (const auto& c :
             {cv::Vec3d(0, 0, 1), cv::Vec3d(t.sideX, 0, 1), cv::Vec3d(t.sideX, t.sideY, 1), cv::Vec3d(0, t.sideY, 1)}) {
            const cv::Vec3d p = a * c, q = b * c;
            most = std::max(most, cv::norm(cv::Point2d(p[0] / p[2] - q[0] / q[2], p[1] / p[2] - q[1] / q[2])));
        }
        const cv::Vec3d o = a * cv::Vec3d(0, 0, 1), d = a * cv::Vec3d(t.sideX, t.sideY, 1);
        return most / std::max(1.0, cv::norm(cv::Point2d(o[0] / o[2] - d[0] / d[2], o[1] / o[2] - d[1] / d[2])));
    }

    // Widens a first map to a homography by guided matching: target features are looked for near where the map
    // puts them, and the map is fitted again, three times with a shrinking radius.
    std::optional<Fit> Guided(const Target& t, cv::Matx33d h, int absolute)
    {
        std::optional<Fit> fit;
        std::vector<cv::Point2f> from, to;
        std::vector<int> bestFor(points.size());
        std::vector<int> bestDistance(points.size());
        for (const float radius : {12.0f, 8.0f, 5.0f}) {
            std::fill(bestFor.begin(), bestFor.end(), -1);
            std::fill(bestDistance.begin(), bestDistance.end(), 1 << 30);
            const float r2 = radius * radius;
            for (std::size_t k = 0; k < t.points.size(); ++k) {
                const cv::Vec3d q = h * cv::Vec3d(t.points[k].x, t.points[k].y, 1);
                if (q[2] <= 1e-6) {
                    continue;
                }
                const float x = float(q[0] / q[2]), y = float(q[1] / q[2]);
                if (x < -radius || y < -radius || x > frameSize.width + radius || y > frameSize.height + radius) {
                    continue;
                }
                int d1 = 1 << 30, d2 = 1 << 30, best = -1;
                const int gx0 = std::max(0, int((x - radius) / 16)),
                          gx1 = std::min(gridCols - 1, int((x + radius) / 16));
                const int gy0 = std::max(0, int((y - radius) / 16)),
                          gy1 = std::min(gridRows - 1, int((y + radius) / 16));
                for (int gy = gy0; gy <= gy1; ++gy) {
                    for (int gx = gx0; gx <= gx1; ++gx) {
                        for (const auto i : grid[std::size_t(gy) * gridCols + gx]) {
                            const float dx = points[i].x - x, dy = points[i].y - y;
                            if (dx * dx + dy * dy > r2) {
                                continue;
                            }
                            const int d = Distance(&t.descriptors[k * kDims], &descriptors[std::size_t(i) * kDims]);
                            if (d < d1) {
                                d2 = d1;
                                d1 = d;
                                best = int(i);
                            } else if (d < d2) {
                                d2 = d;
                            }
                        }
                    }
                }
                if (best < 0 || d1 > absolute || (d2 < (1 << 30) && d1 > 0.75 * d2)) {
                    continue;
                }
                if (d1 < bestDistance[best]) {
                    bestDistance[best] = d1;
                    bestFor[best] = int(k);
                }
            }
            from.clear();
            to.clear();
            for (std::size_t i = 0; i < points.size(); ++i) {
                if (bestFor[i] >= 0) {
                    from.emplace_back(t.points[bestFor[i]].x, t.points[bestFor[i]].y);
                    to.emplace_back(points[i].x, points[i].y);
                }
            }
            if (from.size() < std::size_t(kMostInliers)) {
                return fit;
            }
            std::vector<unsigned char> mask;
            cv::Mat found = cv::findHomography(from, to, cv::RANSAC, std::max(2.5, radius / 2.5), mask, 500, 0.995);
            if (found.empty()) {
                return fit;
            }
            const cv::Matx33d next(found);
            if (!Plausible(next, t, frameSize)) {
                return fit;
            }
            if (fit && Moved(fit->homography, next, t) > 0.15) {
                return fit;  // a repeated pattern pulled the fit away
            }
            h = next;
            Fit f;
            f.homography = h;
            for (std::size_t i = 0; i < mask.size(); ++i) {
                if (mask[i]) {
                    f.targetPoints.push_back(from[i]);
                }
            }
            f.inliers = int(f.targetPoints.size());
            fit = std::move(f);
        }
        return fit;
    }

    std::optional<Recognition> Attempt(const TargetSet& set, const cv::Mat& colour, const cv::Mat& grey, int side,
                                       float& bestSupport);

    std::optional<Fit> FitCandidate(const Candidate& c)
    {
        const Target& t = data->targets[c.target];
        if (c.matches.size() < 4) {
            return std::nullopt;
        }
        std::vector<cv::Point2f> from, to;
        std::vector<int> distances;
        for (const auto m : c.matches) {
            const Match& match = matches[m];
            from.emplace_back(t.points[match.point].x, t.points[match.point].y);
            to.emplace_back(points[match.query].x, points[match.query].y);
            distances.push_back(
                Distance(&t.descriptors[match.point * kDims], &descriptors[std::size_t(match.query) * kDims]));
        }
        cv::Mat affine = cv::estimateAffine2D(from, to, cv::noArray(), cv::RANSAC, 6.0, 500, 0.99, 10);
        if (affine.empty()) {
            return std::nullopt;
        }
        cv::Matx33d h = cv::Matx33d::eye();
        for (int r = 0; r < 2; ++r) {
            for (int k = 0; k < 3; ++k) {
                h(r, k) = affine.at<double>(r, k);
            }
        }
        std::nth_element(distances.begin(), distances.begin() + distances.size() / 2, distances.end());
        const int absolute = std::max(2 * distances[distances.size() / 2], 4000);
        return Guided(t, h, absolute);
    }
};

Recogniser::Recogniser(std::shared_ptr<const TargetSet> set)
    : _set(std::move(set)), _work(std::make_unique<RecogniserWork>())
{
    if (_set && _set->Count() > 0) {
        std::vector<std::size_t> counts;
        for (const Target& t : _set->Data().targets) {
            counts.push_back(t.points.size());
        }
        std::nth_element(counts.begin(), counts.begin() + counts.size() / 2, counts.end());
        _sparse = counts[counts.size() / 2] < std::size_t(kSparseTarget);
    }
}

Recogniser::~Recogniser() = default;

std::optional<Recognition> Recogniser::Recognise(const QImage& frame)
{
    if (!_set || _set->Count() == 0 || frame.isNull() || std::min(frame.width(), frame.height()) < 64) {
        return std::nullopt;
    }
    const cv::Mat colour = ColourOf(frame);
    cv::Mat grey;
    cv::cvtColor(colour, grey, cv::COLOR_BGR2GRAY);
    float support = 0;
    auto found = _work->Attempt(*_set, colour, grey, kFrameSide, support);
    // A target that drew enough votes to be checked but could not be confirmed may be small or blurred in the
    // frame: look once more at a finer scale. Targets with few features, such as covers with their flat areas,
    // may draw hardly any votes when small, so with those the finer look is always taken; and so it is when the
    // frame itself gave fewer features than were asked for, as a page with a few lines of print does.
    const bool fewFeatures = _work->points.size() < std::size_t(kFrameFeatures);
    if (!found && (support >= kLeastSupport || _sparse || fewFeatures) &&
        std::max(colour.cols, colour.rows) > kFrameSide) {
        found = _work->Attempt(*_set, colour, grey, kFineFrameSide, support);
    }
    return found;
}

std::optional<Recognition> RecogniserWork::Attempt(const TargetSet& set, const cv::Mat& colour, const cv::Mat& grey,
                                                   int side, float& bestSupport)
{
    RecogniserWork& w = *this;
    const TargetData& data = set.Data();
    w.data = &data;
    bestSupport = 0;
    const bool trace = Tracing();
    QElapsedTimer clock;
    clock.start();
    auto stage = [&](const char* name) {
        if (trace) {
            std::fprintf(stderr, "  %s %.1f ms\n", name, clock.nsecsElapsed() / 1e6);
        }
    };
    const double scale = double(side) / std::max(colour.cols, colour.rows);
    const cv::Mat flat = Flatten(grey, scale);
    stage("flatten");
    Extract(flat, kFrameFeatures, w.points, w.raw);
    stage("features");
    if (w.points.size() < 20) {
        return std::nullopt;
    }
    Project(data, w.raw, w.descriptors);
    w.frameSize = flat.size();
    w.BuildGrid();
    stage("project");
    FindMatches(data, w.descriptors.data(), int(w.points.size()), w.matches);
    stage("match");
    const auto candidates = Vote(data, w.points, w.matches, kCandidates, kVoteRadius);
    stage("vote");
    bestSupport = candidates.empty() ? 0.0f : candidates.front().support;

    // From the flattened frame back to full size, and from the stored picture to the feature picture.
    auto toFrame = [&](const Target& t, const cv::Matx33d& h) {
        const cv::Mat& thumb = t.Picture();
        const double a = thumb.empty() ? 1.0 : double(t.sideX) / thumb.cols;
        const cv::Matx33d up(1 / scale, 0, 0, 0, 1 / scale, 0, 0, 0, 1);
        const cv::Matx33d down(a, 0, 0, 0, a, 0, 0, 0, 1);
        return up * h * down;
    };
    auto seedsOf = [&](const Target& t, const Fit& f) {
        const cv::Mat& thumb = t.Picture();
        const float a = thumb.empty() ? 1.0f : float(thumb.cols) / t.sideX;
        std::vector<cv::Point2f> seeds;
        seeds.reserve(f.targetPoints.size());
        for (const auto& p : f.targetPoints) {
            seeds.emplace_back(p.x * a, p.y * a);
        }
        return seeds;
    };

    struct Judged {
        std::uint32_t target;
        Fit fit;
        Verdict verdict;
    };
    std::vector<Judged> accepted;
    std::vector<Judged> rivals;  // judged before one was accepted, and close to it
    std::vector<std::uint32_t> judged;
    if (trace) {
        std::fprintf(stderr, "points %zu matches %zu\n", w.points.size(), w.matches.size());
    }
    for (const auto& c : candidates) {
        if (c.support < kLeastSupport) {
            break;  // sorted: the rest drew even fewer votes
        }
        auto fit = w.FitCandidate(c);
        stage("fit");
        if (trace) {
            std::fprintf(stderr, "  cand %s support %.1f supporters %zu inliers %d\n",
                         qPrintable(data.targets[c.target].name), c.support, c.matches.size(), fit ? fit->inliers : -1);
        }
        if (!fit || fit->inliers < kMostInliers) {
            continue;
        }
        const Target& t = data.targets[c.target];
        const Verdict v = CheckPrint(t, colour, toFrame(t, fit->homography), seedsOf(t, *fit));
        stage("check");
        if (trace) {
            std::fprintf(stderr, "    verdict agree %d contradict %d cluster %d missing %d\n", v.agree, v.contradict,
                         v.cluster, v.missing);
        }
        judged.push_back(c.target);
        if (!Convincing(data, t, v)) {
            if (v.judged() >= 25 && v.agree >= 0.5 * v.judged()) {
                rivals.push_back(Judged{c.target, std::move(*fit), v});
            }
            continue;
        }
        accepted.push_back(Judged{c.target, std::move(*fit), v});
        break;
    }
    // Once one is accepted, every other candidate that came close is a rival, whatever its rank. Its siblings
    // are not: Convincing has already told it from each of them where their designs differ.
    auto sibling = [&](std::uint32_t target) {
        const auto& s = data.targets[accepted.front().target].siblings;
        return std::find(s.begin(), s.end(), target) != s.end();
    };
    if (!accepted.empty()) {
        for (auto& r : rivals) {
            if (!sibling(r.target) &&
                std::none_of(accepted.begin(), accepted.end(), [&](auto& a) { return a.target == r.target; })) {
                accepted.push_back(std::move(r));
            }
        }
        for (const auto& c : candidates) {
            if (c.support < kLeastSupport) {
                break;
            }
            if (sibling(c.target) ||
                std::any_of(accepted.begin(), accepted.end(), [&](auto& a) { return a.target == c.target; }) ||
                std::any_of(judged.begin(), judged.end(), [&](auto t) { return t == c.target; })) {
                continue;
            }
            auto fit = w.FitCandidate(c);
            if (!fit || fit->inliers < kMostInliers) {
                continue;
            }
            const Target& t = data.targets[c.target];
            const Verdict v = CheckPrint(t, colour, toFrame(t, fit->homography), seedsOf(t, *fit));
            if (v.judged() >= 25 && v.agree >= 0.5 * v.judged()) {
                accepted.push_back(Judged{c.target, std::move(*fit), v});
            }
        }
    }
    stage("judged");
    if (accepted.empty()) {
        return std::nullopt;
    }
    std::sort(accepted.begin(), accepted.end(),
              [](const Judged& a, const Judged& b) { return a.verdict.Contradiction() < b.verdict.Contradiction(); });
    const Judged& best = accepted.front();
    if (!Convincing(data, data.targets[best.target], best.verdict)) {
        return std::nullopt;
    }
    if (accepted.size() > 1) {
        const Judged& rival = accepted[1];
        const bool clear = rival.verdict.Contradiction() - best.verdict.Contradiction() >= 0.04 &&
                           rival.verdict.contradict - best.verdict.contradict >= 2;
        const bool shared = std::any_of(accepted.begin() + 1, accepted.end(), [&](const Judged& r) {
            return r.verdict.agree >= kSharedPrint * best.verdict.agree;
        });
        if (!clear || shared) {
            return std::nullopt;
        }
    }
    Recognition r;
    r.target = int(best.target);
    const Target& t = data.targets[best.target];
    r.name = t.name;
    r.inliers = best.fit.inliers;
    const cv::Point2d corners[4] = {
        {0, 0}, {double(t.sideX), 0}, {double(t.sideX), double(t.sideY)}, {0, double(t.sideY)}};
    for (int i = 0; i < 4; ++i) {
        const cv::Vec3d q = best.fit.homography * cv::Vec3d(corners[i].x, corners[i].y, 1);
        r.corners[i] = QPointF(q[0] / q[2] / scale, q[1] / q[2] / scale);
    }
    return r;
}

}  // namespace folivo::vision
