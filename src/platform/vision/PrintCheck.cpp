#include "PrintCheck.h"

#include <opencv2/imgproc.hpp>

#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>

namespace folivo::vision {

namespace {

constexpr int kPatch = 24;
constexpr int kShift = 3;       // search around the predicted place, in stored-picture pixels
constexpr int kMostDrift = 24;  // how far the growing patches may wander in all
// Each patch passed on without a measured place (blank, repeated print) widens the next search by this much,
// up to kMostSlack: a curled page keeps bending where nothing shows how far.
constexpr int kSlackStep = 1;
constexpr int kMostSlack = 6;
// Print in the frame that is faint (soft focus, haze, a shadow) still holds word shapes well clear of its noise;
// where the target has print, such a patch is compared rather than passed over.
constexpr float kFaintOverNoise = 3.0f;
constexpr float kFaintest = 0.012f;
constexpr int kRepeat = 60;      // how far a repeated print is looked for
constexpr int kStripe = 61;      // longer than a word, shorter than a line
constexpr float kPrint = 0.07f;  // spread of a patch, relative to its brightness, that counts as print
constexpr float kAgree = 0.45f;
constexpr float kSaturated = 0.07f;
constexpr double kSameHue = 0.94;   // cosine: about 20 degrees
constexpr float kColoured = 0.08f;  // a pixel's saturation that a camera's noise and white balance do not reach
// A patch with this share of its pixels in a colour the target lacks there is partly covered: the print beside
// the cover cannot be compared, and so says nothing.
constexpr float kCovered = 0.1f;
// Telling a target from a sibling.
constexpr double kSoft = 1.0;          // both designs and the frame, softened alike: blur and JPEG do not decide
constexpr int kAlign = 2;              // the small search that aligns each design with the frame, in pixels
constexpr float kDesignsDiffer = 30;   // grey levels between the designs, once their light is matched
constexpr int kFitRounds = 3;          // refits of the light without the pixels that differ
constexpr int kFewestDiffering = 12;   // fewer differing pixels than this cannot tell two designs apart
constexpr int kNear = 8;               // pixels around a difference that fit the light and the alignment
constexpr int kSample = 2;             // every other pixel: the softened pictures hold no finer detail
constexpr double kLeastContrast = 25;  // variance added when fitting the light, so that a flat region stays flat
constexpr double kTellApart = 0.5;     // of how far two designs lie apart, the frame must lie nearer the target's
constexpr double kResemble = 0.5;      // and what the target's leaves unexplained must be less than this of it

// Grey values without the stripes that all pages of a book share: the text lines across, and down the columns
// of a table or of a repeated word. What stays tells one page's words from another's.
void Destripe(const cv::Mat& grey, cv::Mat& out)
{
    // Slightly soft, so that motion blur, focus and JPEG do not decide; word shapes stay.
    cv::Mat f, mean;
    grey.convertTo(f, CV_32F);
    cv::GaussianBlur(f, f, cv::Size(0, 0), 1.2);
    cv::blur(f, mean, cv::Size(kStripe, 1), cv::Point(-1, -1), cv::BORDER_REFLECT);
    f -= mean;
    cv::blur(f, mean, cv::Size(1, kStripe), cv::Point(-1, -1), cv::BORDER_REFLECT);
    out = f - mean;
}

using PatchStats = PatchLook;

// Fine detail only: the soft edges of a hand or a shadow are not print.
void Detail(const cv::Mat& grey, cv::Mat& out)
{
    cv::Mat f, blurred;
    grey.convertTo(f, CV_32F);
    cv::GaussianBlur(f, blurred, cv::Size(0, 0), 1.5);
    out = f - blurred;
}

// The chroma of a colour (its channels' shares) and its saturation, the spread of those shares: the same
// measure for a patch's mean colour and for one pixel.
float Saturation(double b, double g, double r, cv::Vec3f& chroma)
{
    const double sum = std::max(b + g + r, 1.0);
    chroma = cv::Vec3f(float(b / sum), float(g / sum), float(r / sum));
    return std::max({chroma[0], chroma[1], chroma[2]}) - std::min({chroma[0], chroma[1], chroma[2]});
}

PatchStats Stats(const cv::Mat& detail, const cv::Mat& grey, const cv::Mat& colour, const cv::Rect& r)
{
    PatchStats s;
    cv::Scalar mean, dev;
    cv::meanStdDev(detail(r), mean, dev);
    const double bright = std::max(cv::mean(grey(r))[0], 20.0);
    s.spread = float(dev[0] / bright);
    s.bright = float(bright);
    const cv::Scalar c = cv::mean(colour(r));
    s.saturation = Saturation(c[0], c[1], c[2], s.chroma);
    return s;
}

// The share of a frame patch's pixels in a colour that the stored patch lacks: a hand or an object over part of
// it. Colourless pixels never count, so paper, print and shade do not; coloured ones count unless the target
// has coloured print of their hue there.
float CoveredShare(const cv::Mat& frame, const cv::Mat& thumb)
{
    const cv::Vec3f grey(1.0f / 3, 1.0f / 3, 1.0f / 3);
    cv::Vec3f ink(0, 0, 0), chroma;
    int inked = 0;
    for (int y = 0; y < thumb.rows; ++y) {
        for (int x = 0; x < thumb.cols; ++x) {
            const cv::Vec3b& p = thumb.at<cv::Vec3b>(y, x);
            if (Saturation(p[0], p[1], p[2], chroma) > kColoured) {
                ink += chroma - grey;
                ++inked;
            }
        }
    }
    const double inkNorm = cv::norm(ink);
    int foreign = 0;
    for (int y = 0; y < frame.rows; ++y) {
        for (int x = 0; x < frame.cols; ++x) {
            const cv::Vec3b& p = frame.at<cv::Vec3b>(y, x);
            if (Saturation(p[0], p[1], p[2], chroma) <= kColoured) {
                continue;
            }
            const cv::Vec3f hue = chroma - grey;
            foreign += inked > 0 && hue.dot(ink) > kSameHue * cv::norm(hue) * inkNorm ? 0 : 1;
        }
    }
    return float(foreign) / float(std::max(1, frame.rows * frame.cols));
}

// Same hue and roughly the same saturation: a camera's white balance and exposure wash colours out but
// hardly turn them.
bool SameColour(const cv::Vec3f& a, const cv::Vec3f& b)
{
    const cv::Vec3f grey(1.0f / 3, 1.0f / 3, 1.0f / 3);
    const cv::Vec3f x = a - grey, y = b - grey;
    const double nx = cv::norm(x), ny = cv::norm(y);
    if (nx < 0.03 && ny < 0.03) {
        return true;
    }
    if (nx < 0.03 || ny < 0.03) {
        return false;
    }
    const double ratio = ny / nx;
    return x.dot(y) / (nx * ny) > kSameHue && ratio > 0.5 && ratio < 2.0;
}

// Evens out the frame's white balance against the stored picture: warm lamp light or a cream paper would
// otherwise tint every patch, and a tinted patch over a target without that colour counts as something lying
// on the page, so nothing would be judged. Not for targets of one design that differ in colour (their
// colour is what tells them apart), and only within what a camera's balance does.
void BalanceColour(cv::Mat& warped, const cv::Mat& thumb)
{
    std::array<std::vector<float>, 3> ratios;
    for (int y = 0; y + kPatch <= warped.rows; y += kPatch) {
        for (int x = 0; x + kPatch <= warped.cols; x += kPatch) {
            const cv::Rect cell(x, y, kPatch, kPatch);
            cv::Mat grey;
            cv::cvtColor(warped(cell), grey, cv::COLOR_BGR2GRAY);
            double least = 0;
            cv::minMaxLoc(grey, &least);
            if (least <= 0) {
                continue;  // outside the frame
            }
            const cv::Scalar f = cv::mean(warped(cell)), t = cv::mean(thumb(cell));
            for (int c = 0; c < 3; ++c) {
                ratios[c].push_back(float(std::max(f[c], 1.0) / std::max(t[c], 1.0)));
            }
        }
    }
    if (ratios[0].size() < 4) {
        return;
    }
    std::array<float, 3> gain{};
    for (int c = 0; c < 3; ++c) {
        auto& r = ratios[c];
        std::nth_element(r.begin(), r.begin() + r.size() / 2, r.end());
        gain[c] = r[r.size() / 2];
    }
    const float mean = (gain[0] + gain[1] + gain[2]) / 3;
    cv::Scalar scale;
    for (int c = 0; c < 3; ++c) {
        scale[c] = 1.0 / std::clamp(gain[c] / std::max(mean, 1e-3f), 0.8f, 1.25f);
    }
    cv::multiply(warped, scale, warped);
}

}  // namespace

std::vector<std::uint8_t> RepetitivePatches(const cv::Mat& grey)
{
    cv::Mat flat;
    Destripe(grey, flat);
    const int cols = grey.cols / kPatch, rows = grey.rows / kPatch;
    std::vector<std::uint8_t> out(std::size_t(std::max(0, cols * rows)), 0);
    cv::Mat score;
    const cv::Rect all(0, 0, grey.cols, grey.rows);
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            const cv::Rect cell(cx * kPatch, cy * kPatch, kPatch, kPatch);
            double most = 0;
            for (const cv::Rect& around : {cv::Rect(cell.x, cell.y - kRepeat, kPatch, kPatch + 2 * kRepeat),
                                           cv::Rect(cell.x - kRepeat, cell.y, kPatch + 2 * kRepeat, kPatch)}) {
                const cv::Rect window = around & all;
                if (window.width < kPatch || window.height < kPatch) {
                    continue;
                }
                cv::matchTemplate(flat(window), flat(cell), score, cv::TM_CCOEFF_NORMED);
                // Leave out the patch's own place and its immediate neighbourhood.
                for (int y = 0; y < score.rows; ++y) {
                    for (int x = 0; x < score.cols; ++x) {
                        const int dx = window.x + x - cell.x, dy = window.y + y - cell.y;
                        if (std::abs(dx) + std::abs(dy) > 5) {
                            most = std::max(most, double(score.at<float>(y, x)));
                        }
                    }
                }
            }
            out[std::size_t(cy) * cols + cx] = most > 0.85 ? kRepetitive : 0;
        }
    }
    return out;
}

// The colour and lightness that most of a picture's flat patches have: its background.
PatchStats Background(const Target::Thumb& t, int cols, int rows)
{
    std::vector<PatchStats> flat;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            const PatchStats& p = t.looks[std::size_t(cy) * cols + cx];
            if (p.spread < 0.35f * kPrint) {
                flat.push_back(p);
            }
        }
    }
    if (flat.empty()) {
        return {};
    }
    std::nth_element(flat.begin(), flat.begin() + flat.size() / 2, flat.end(),
                     [](const PatchStats& a, const PatchStats& b) { return a.bright < b.bright; });
    return flat[flat.size() / 2];
}

bool LooksLike(const PatchStats& p, const PatchStats& background)
{
    const float lightness = p.bright / std::max(1.0f, background.bright);
    return SameColour(p.chroma, background.chroma) && lightness > 0.8f && lightness < 1.25f;
}

double SharedDesign(const Target& first, const Target& second)
{
    const Target::Thumb& a = first.Prepared();
    const Target::Thumb& b = second.Prepared();
    if (a.grey.empty() || a.grey.size() != b.grey.size()) {
        return 0;
    }
    const int cols = a.grey.cols / kPatch, rows = a.grey.rows / kPatch;
    const PatchStats backA = Background(a, cols, rows), backB = Background(b, cols, rows);
    int same = 0, judged = 0;
    cv::Mat score;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            const cv::Rect cell(cx * kPatch, cy * kPatch, kPatch, kPatch);
            const PatchStats& x = a.looks[std::size_t(cy) * cols + cx];
            const PatchStats& y = b.looks[std::size_t(cy) * cols + cx];
            ++judged;
            if (x.spread > 0.7f * kPrint && y.spread > 0.7f * kPrint) {
                cv::matchTemplate(a.flat(cell), b.flat(cell), score, cv::TM_CCOEFF_NORMED);
                same += score.at<float>(0, 0) >= 0.7f;
            } else if (x.spread < 0.35f * kPrint && y.spread < 0.35f * kPrint) {
                same += LooksLike(x, backA) == LooksLike(y, backB);
            }
        }
    }
    return judged > 0 ? double(same) / judged : 0.0;
}

std::vector<std::uint8_t> DesignDifference(const Target& first, const Target& second)
{
    const Target::Thumb& a = first.Prepared();
    const Target::Thumb& b = second.Prepared();
    const int cols = a.grey.cols / kPatch, rows = a.grey.rows / kPatch;
    std::vector<std::uint8_t> out;
    if (a.grey.empty() || b.grey.size() != a.grey.size()) {
        return out;
    }
    out.assign(std::size_t(cols) * std::size_t(rows), 0);
    const PatchStats backA = Background(a, cols, rows), backB = Background(b, cols, rows);
    cv::Mat score;
    // Colour alone is judged everywhere; here only the design's shapes count: print that differs, or a
    // patch that is background in one and not in the other (a numeral's stroke).
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            const cv::Rect cell(cx * kPatch, cy * kPatch, kPatch, kPatch);
            const PatchStats& x = a.looks[std::size_t(cy) * cols + cx];
            const PatchStats& y = b.looks[std::size_t(cy) * cols + cx];
            bool differs = false;
            if (x.spread > 0.7f * kPrint || y.spread > 0.7f * kPrint) {
                cv::matchTemplate(a.flat(cell), b.flat(cell), score, cv::TM_CCOEFF_NORMED);
                differs = score.at<float>(0, 0) < 0.8f;
            } else {
                differs = LooksLike(x, backA) != LooksLike(y, backB);
            }
            out[std::size_t(cy) * cols + cx] = differs;
        }
    }
    return out;
}

void MarkDistinctivePatches(const TargetData& data, Target& target)
{
    for (const auto s : target.siblings) {
        const auto differs = DesignDifference(target, data.targets[s]);
        if (differs.size() != target.patchFlags.size()) {
            continue;
        }
        for (std::size_t i = 0; i < differs.size(); ++i) {
            if (differs[i]) {
                target.patchFlags[i] |= kDistinctive;
            }
        }
    }
}

const Target::Thumb& Target::Prepared() const
{
    std::call_once(_cache->done, [this] {
        Thumb& t = _cache->thumb;
        QImage image;
        if (!image.loadFromData(thumbnail, "JPEG")) {
            return;
        }
        const QImage rgb = image.convertToFormat(QImage::Format_BGR888);
        t.picture = cv::Mat(rgb.height(), rgb.width(), CV_8UC3, const_cast<uchar*>(rgb.constBits()),
                            static_cast<std::size_t>(rgb.bytesPerLine()))
                        .clone();
        cv::cvtColor(t.picture, t.grey, cv::COLOR_BGR2GRAY);
        Destripe(t.grey, t.flat);
        Detail(t.grey, t.detail);
        const int cols = t.grey.cols / kPatch, rows = t.grey.rows / kPatch;
        t.flags = patchFlags.size() == std::size_t(cols) * std::size_t(rows) ? patchFlags : RepetitivePatches(t.grey);
        t.looks.reserve(std::size_t(cols) * std::size_t(rows));
        for (int cy = 0; cy < rows; ++cy) {
            for (int cx = 0; cx < cols; ++cx) {
                t.looks.push_back(
                    Stats(t.detail, t.grey, t.picture, cv::Rect(cx * kPatch, cy * kPatch, kPatch, kPatch)));
            }
        }
    });
    return _cache->thumb;
}

Verdict CheckPrint(const Target& target, const cv::Mat& colour, const cv::Matx33d& toFrame,
                   const std::vector<cv::Point2f>& seeds)
{
    Verdict verdict;
    const Target::Thumb& prepared = target.Prepared();
    const cv::Mat& thumb = prepared.picture;
    if (thumb.empty() || colour.empty()) {
        return verdict;
    }
    const int w = thumb.cols, h = thumb.rows;
    // Where the frame shows the page larger than the stored picture, halve it first: warping then averages
    // the sensor's noise instead of sampling it.
    const double jacobian = std::abs(toFrame(0, 0) * toFrame(1, 1) - toFrame(0, 1) * toFrame(1, 0)) /
                            std::max(1e-9, toFrame(2, 2) * toFrame(2, 2));
    cv::Mat source = colour;
    cv::Matx33d map = toFrame;
    for (double scale = std::sqrt(jacobian); scale > 1.6 && source.cols > 64 && source.rows > 64; scale /= 2) {
        cv::Mat half;
        cv::pyrDown(source, half);
        source = half;
        map = cv::Matx33d(0.5, 0, 0, 0, 0.5, 0, 0, 0, 1) * map;
    }
    cv::Mat warped;
    cv::warpPerspective(source, warped, cv::Mat(map), thumb.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_CONSTANT, cv::Scalar::all(0));
    if (target.siblings.empty()) {
        BalanceColour(warped, thumb);
    }
    const cv::Mat& thumbGrey = prepared.grey;
    const cv::Mat& thumbFlat = prepared.flat;
    cv::Mat frameGrey, frameFlat, frameDetail;
    cv::cvtColor(warped, frameGrey, cv::COLOR_BGR2GRAY);
    Destripe(frameGrey, frameFlat);
    Detail(frameGrey, frameDetail);

    const int cols = w / kPatch, rows = h / kPatch;
    if (cols < 2 || rows < 2) {
        return verdict;
    }
    // A patch is judged only where the whole of it, with its search margin, lies inside the frame.
    auto inside = [&](int cx, int cy, cv::Point drift = {}, int reach = kShift) {
        const double m = reach + 1 + std::max(std::abs(drift.x), std::abs(drift.y));
        const cv::Point2d corners[4] = {{cx * kPatch - m, cy * kPatch - m},
                                        {(cx + 1) * kPatch + m, cy * kPatch - m},
                                        {cx * kPatch - m, (cy + 1) * kPatch + m},
                                        {(cx + 1) * kPatch + m, (cy + 1) * kPatch + m}};
        for (const auto& p : corners) {
            const cv::Vec3d q = toFrame * cv::Vec3d(p.x, p.y, 1.0);
            if (q[2] <= 1e-9) {
                return false;
            }
            const double x = q[0] / q[2], y = q[1] / q[2];
            if (x < 1 || y < 1 || x > colour.cols - 2 || y > colour.rows - 2) {
                return false;
            }
        }
        return true;
    };

    // The frame's print threshold follows its noise, seen where the target is blank: in a close view of dense
    // text there may be no quiet patch at all, and the quietest would be print.
    std::vector<float> quiet;
    bool anyInside = false;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            if (!inside(cx, cy)) {
                continue;
            }
            anyInside = true;
            const cv::Rect cell(cx * kPatch, cy * kPatch, kPatch, kPatch);
            if (prepared.looks[std::size_t(cy) * cols + cx].spread < 0.35f * kPrint) {
                quiet.push_back(Stats(frameDetail, frameGrey, warped, cell).spread);
            }
        }
    }
    if (!anyInside) {
        return verdict;
    }
    float noise = 0.012f;
    if (quiet.size() >= 4) {
        std::nth_element(quiet.begin(), quiet.begin() + quiet.size() / 2, quiet.end());
        noise = quiet[quiet.size() / 2];
    }
    const float framePrintLevel = std::clamp(2.0f * noise, 0.025f, kPrint);
    const float faintPrintLevel = std::clamp(kFaintOverNoise * noise, kFaintest, framePrintLevel);
    // The light on the frame against the stored picture, for comparing flat areas of a design.
    std::vector<float> gains;
    for (int cy = 0; cy < rows; ++cy) {
        for (int cx = 0; cx < cols; ++cx) {
            if (inside(cx, cy)) {
                const cv::Rect cell(cx * kPatch, cy * kPatch, kPatch, kPatch);
                gains.push_back(
                    float(std::max(cv::mean(frameGrey(cell))[0], 1.0) / std::max(cv::mean(thumbGrey(cell))[0], 1.0)));
            }
        }
    }
    std::nth_element(gains.begin(), gains.begin() + gains.size() / 2, gains.end());
    const float gain = gains[gains.size() / 2];
    const bool strict = !target.siblings.empty();
    if (strict) {
        verdict.seen.assign(std::size_t(cols) * std::size_t(rows), 0);
    }

    std::vector<int> state(std::size_t(cols) * rows, 0);  // 0 new, 1 queued
    std::vector<cv::Point> shift(state.size(), cv::Point(0, 0));
    std::vector<std::uint8_t> contradicted(state.size(), 0);
    std::vector<std::uint8_t> slack(state.size(), 0);
    std::deque<int> queue;
    for (const auto& s : seeds) {
        const int cx = int(s.x) / kPatch, cy = int(s.y) / kPatch;
        if (cx >= 0 && cy >= 0 && cx < cols && cy < rows && state[cy * cols + cx] == 0) {
            state[cy * cols + cx] = 1;
            queue.push_back(cy * cols + cx);
        }
    }
    cv::Mat score;
    while (!queue.empty()) {
        const int at = queue.front();
        queue.pop_front();
        const int cx = at % cols, cy = at / cols;
        cv::Point found = shift[at];
        bool agreed = true;  // unjudged patches pass the growth on
        bool measured = false;
        const int reach = kShift + slack[at];
        const cv::Rect cell(cx * kPatch, cy * kPatch, kPatch, kPatch);
        const cv::Rect window(cell.x + shift[at].x - reach, cell.y + shift[at].y - reach, kPatch + 2 * reach,
                              kPatch + 2 * reach);
        if (inside(cx, cy, shift[at], reach) && (window & cv::Rect(0, 0, w, h)) == window) {
            const PatchStats& t = prepared.looks[at];
            const cv::Rect here = cell + shift[at];
            const PatchStats f = Stats(frameDetail, frameGrey, warped, here);
            const bool thumbPrint = t.spread > 0.7f * kPrint;
            const bool thumbBlank = t.spread < 0.35f * kPrint;
            const bool framePrint = f.spread > framePrintLevel;
            const bool colourJudged = t.saturation > kSaturated;
            const bool colourAgrees = SameColour(t.chroma, f.chroma);
            // Several cases below say nothing, each for a reason of its own.
            // NOLINTNEXTLINE(bugprone-branch-clone)
            if (prepared.flags[at] & kRepetitive) {
                // Print that repeats close by (a table's column, dotted leaders) matches wherever it slides.
            } else if (!strict && !colourJudged && f.saturation > t.saturation + 0.05f) {
                // A colour the target lacks there: a hand or an object over the page, which says nothing.
            } else if (thumbPrint && (framePrint || (!strict && f.spread > faintPrintLevel))) {
                cv::matchTemplate(frameFlat(window), thumbFlat(cell), score, cv::TM_CCOEFF_NORMED);
                double best = 0;
                cv::Point loc;
                cv::minMaxLoc(score, nullptr, &best, nullptr, &loc);
                if (best >= kAgree && (!colourJudged || colourAgrees)) {
                    ++verdict.agree;
                    agreed = true;
                    found = shift[at] + loc - cv::Point(reach, reach);
                    measured = true;
                } else if (!strict && CoveredShare(warped(here), thumb(cell)) > kCovered) {
                    // Partly covered: says nothing, and the growth goes on past it as past a hand.
                } else {
                    ++verdict.contradict;
                    contradicted[at] = best < kAgree;  // a shape that differs, as below
                    agreed = false;
                }
            } else if (thumbPrint) {
                ++verdict.missing;  // hidden by glare, shade or blur, or not there: says nothing on its own
            } else if (thumbBlank && f.spread > 1.5f * framePrintLevel &&
                       (strict || CoveredShare(warped(here), thumb(cell)) <= kCovered)) {
                ++verdict.contradict;  // print where the target has none
                contradicted[at] = 1;
                agreed = false;
            } else if (strict && thumbBlank && !framePrint) {
                // Flat areas of a design: the colour and the lightness must both match. Only lightness is a
                // shape, such as a stroke of another volume's numeral; a tint alone (a pale area under a
                // camera's white balance) is judged among all patches, not as a region that differs.
                const float lightness = f.bright / std::max(1.0f, t.bright * gain);
                const bool light = lightness > 0.7f && lightness < 1.45f;
                const bool same = colourAgrees && light;
                ++(same ? verdict.agree : verdict.contradict);
                contradicted[at] = !light;
                agreed = same;
            } else if (thumbBlank && !framePrint && colourJudged) {
                ++(colourAgrees ? verdict.agree : verdict.contradict);  // a flat area of colour
                contradicted[at] = !colourAgrees;
                agreed = colourAgrees;
            }
            if (strict) {
                verdict.seen[at] = 1;
            }
        }
        // A contradicting patch is the frontier; agreeing and blank ones grow the region.
        if (!agreed) {
            continue;
        }
        found.x = std::clamp(found.x, -kMostDrift, kMostDrift);
        found.y = std::clamp(found.y, -kMostDrift, kMostDrift);
        const int next[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
        for (const auto& n : next) {
            const int x = cx + n[0], y = cy + n[1];
            if (x >= 0 && y >= 0 && x < cols && y < rows && state[y * cols + x] == 0) {
                state[y * cols + x] = 1;
                shift[y * cols + x] = found;
                // The covers of a series are told apart at the place found: they keep the fixed search.
                slack[y * cols + x] =
                    strict || measured ? 0 : std::uint8_t(std::min(slack[at] + kSlackStep, kMostSlack));
                queue.push_back(y * cols + x);
            }
        }
    }
    // The largest group of patches that touch and contradict in shape: scattered ones are noise, a group is a
    // region that differs, such as another volume's numeral.
    std::vector<int> stack;
    for (std::size_t start = 0; start < contradicted.size(); ++start) {
        if (contradicted[start] != 1) {
            continue;
        }
        int size = 0;
        stack.assign(1, int(start));
        contradicted[start] = 2;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            size += !strict || (prepared.flags[at] & kDistinctive) ? 1 : 0;
            const int cx = at % cols, cy = at / cols;
            const int next[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& n : next) {
                const int x = cx + n[0], y = cy + n[1];
                if (x >= 0 && y >= 0 && x < cols && y < rows && contradicted[y * cols + x] == 1) {
                    contradicted[y * cols + x] = 2;
                    stack.push_back(y * cols + x);
                }
            }
        }
        verdict.cluster = std::max(verdict.cluster, size);
    }
    if (strict) {
        cv::GaussianBlur(frameGrey, verdict.frameSoft, cv::Size(0, 0), kSoft);
        verdict.shift = std::move(shift);
    }
    return verdict;
}

namespace {

// y ≈ gain * x + offset by least squares, from running sums.
struct LightFit {
    double n = 0, x = 0, y = 0, xx = 0, xy = 0;
    void Add(double a, double b)
    {
        n += 1;
        x += a;
        y += b;
        xx += a * a;
        xy += a * b;
    }
    cv::Vec2d Solve() const
    {
        if (n < 1) {
            return {1, 0};
        }
        const double mx = x / n, my = y / n;
        const double gain = (xy / n - mx * my) / (xx / n - mx * mx + kLeastContrast);
        return {gain, my - gain * mx};
    }
};

// Per sample of two pictures (softened grey): whether their designs differ in shape there. The light of one is
// fitted to the other, first over all samples and then over those that agree, both ways; a difference of
// colour alone is an exact fit and leaves nothing.
std::vector<std::uint8_t> DifferingSamples(const std::vector<float>& a, const std::vector<float>& b)
{
    std::vector<std::uint8_t> differs(a.size(), 0);
    std::vector<std::uint8_t> agree(a.size());
    for (const auto& [x, y] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
        std::fill(agree.begin(), agree.end(), 1);
        for (int round = 0; round < kFitRounds; ++round) {
            LightFit fit;
            for (std::size_t i = 0; i < a.size(); ++i) {
                if (agree[i]) {
                    fit.Add((*x)[i], (*y)[i]);
                }
            }
            const cv::Vec2d light = fit.Solve();
            for (std::size_t i = 0; i < a.size(); ++i) {
                agree[i] = std::abs((*y)[i] - light[0] * (*x)[i] - light[1]) <= kDesignsDiffer;
            }
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            differs[i] |= agree[i] ? 0 : 1;
        }
    }
    return differs;
}

}  // namespace

bool SiblingEvidence::Ours() const
{
    return pixels >= kFewestDiffering && apart > 0 && theirs - ours >= kTellApart * apart && ours <= kResemble * apart;
}

DifferingDesign CompareDesigns(const Target& target, const Target& sibling)
{
    DifferingDesign design;
    const Target::Thumb& a = target.Prepared();
    const Target::Thumb& b = sibling.Prepared();
    const std::vector<std::uint8_t> differs = DesignDifference(target, sibling);
    if (differs.empty()) {
        return design;
    }
    design.share = double(std::count(differs.begin(), differs.end(), 1)) / double(differs.size());
    if (!design.Confined()) {
        return design;  // the print check compares such a difference itself
    }
    // The region: the patches where the designs differ, and one patch around them.
    const int cols = a.grey.cols / kPatch;
    cv::Rect region;
    for (std::size_t i = 0; i < differs.size(); ++i) {
        if (differs[i]) {
            region |=
                cv::Rect(int(i) % cols * kPatch - kPatch, int(i) / cols * kPatch - kPatch, 3 * kPatch, 3 * kPatch);
        }
    }
    region &= cv::Rect(0, 0, a.grey.cols, a.grey.rows);
    if (region.empty()) {
        return design;
    }
    cv::Mat x, y;
    cv::GaussianBlur(a.grey(region), x, cv::Size(0, 0), kSoft);
    cv::GaussianBlur(b.grey(region), y, cv::Size(0, 0), kSoft);
    design.step = kSample;
    const int cols2 = (region.width + design.step - 1) / design.step;
    const int rows2 = (region.height + design.step - 1) / design.step;
    std::vector<float> ours, theirs;
    for (int r = 0; r < rows2; ++r) {
        for (int c = 0; c < cols2; ++c) {
            ours.push_back(x.at<std::uint8_t>(r * design.step, c * design.step));
            theirs.push_back(y.at<std::uint8_t>(r * design.step, c * design.step));
        }
    }
    const std::vector<std::uint8_t> differing = DifferingSamples(ours, theirs);
    const cv::Mat grid = cv::Mat(differing, true).reshape(1, rows2);
    cv::Mat near;
    const int reach = (kNear + design.step - 1) / design.step;
    cv::dilate(grid, near, cv::getStructuringElement(cv::MORPH_ELLIPSE, cv::Size(2 * reach + 1, 2 * reach + 1)));
    for (int r = 0; r < rows2; ++r) {
        for (int c = 0; c < cols2; ++c) {
            if (near.at<std::uint8_t>(r, c)) {
                const std::size_t i = std::size_t(r) * cols2 + c;
                design.samples.push_back({std::int16_t(region.x + c * design.step),
                                          std::int16_t(region.y + r * design.step), std::uint8_t(ours[i]),
                                          std::uint8_t(theirs[i]), differing[i] != 0});
            }
        }
    }
    return design;
}

SiblingEvidence CompareWithSibling(const DifferingDesign& design, const Verdict& verdict)
{
    SiblingEvidence evidence;
    const cv::Mat& frame = verdict.frameSoft;
    if (frame.empty() || verdict.seen.size() != verdict.shift.size()) {
        return evidence;
    }
    // Only samples within patches that the print check looked at, each placed by its patch's shift as the print
    // check found it, which follows the curl of a page; the small search moves them all alike.
    const int cols = frame.cols / kPatch, rows = frame.rows / kPatch;
    struct Placed {
        cv::Point at;
        float ours, theirs;
        bool differs;
    };
    std::vector<Placed> judged;
    judged.reserve(design.samples.size());
    const cv::Rect inside(kAlign, kAlign, frame.cols - 2 * kAlign, frame.rows - 2 * kAlign);
    for (const auto& s : design.samples) {
        const int cx = s.x / kPatch, cy = s.y / kPatch;
        const std::size_t patch = std::size_t(cy) * cols + cx;
        if (cx >= cols || cy >= rows || patch >= verdict.seen.size() || !verdict.seen[patch]) {
            continue;
        }
        const cv::Point at = cv::Point(s.x, s.y) + verdict.shift[patch];
        if (inside.contains(at)) {
            judged.push_back({at, float(s.ours), float(s.theirs), s.differs});
            evidence.pixels += s.differs ? design.step * design.step : 0;
        }
    }
    // Each design in turn, with its own best light and its best place within the small search: what it leaves
    // unexplained where the designs differ.
    struct Misfit {
        double differing = -1, all = 0;
        cv::Vec2d light;
    };
    auto misfit = [&](float Placed::* value) {
        Misfit best;
        for (int dy = -kAlign; dy <= kAlign; ++dy) {
            for (int dx = -kAlign; dx <= kAlign; ++dx) {
                const cv::Point to(dx, dy);
                LightFit fit;
                for (const auto& p : judged) {
                    fit.Add(p.*value, frame.at<std::uint8_t>(p.at + to));
                }
                const cv::Vec2d light = fit.Solve();
                double differ = 0, all = 0;
                for (const auto& p : judged) {
                    const double off = frame.at<std::uint8_t>(p.at + to) - light[0] * (p.*value) - light[1];
                    all += off * off;
                    differ += p.differs ? off * off : 0;
                }
                if (best.differing < 0 || all < best.all) {
                    best = {differ, all, light};
                }
            }
        }
        return best;
    };
    const Misfit ours = misfit(&Placed::ours), theirs = misfit(&Placed::theirs);
    for (const auto& p : judged) {
        if (p.differs) {
            const double off =
                (ours.light[0] * p.ours + ours.light[1]) - (theirs.light[0] * p.theirs + theirs.light[1]);
            evidence.apart += off * off;
        }
    }
    evidence.ours = std::max(0.0, ours.differing);
    evidence.theirs = std::max(0.0, theirs.differing);
    return evidence;
}

}  // namespace folivo::vision
