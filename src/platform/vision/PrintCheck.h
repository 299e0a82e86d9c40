#pragma once

#include "TargetData.h"

#include <opencv2/core.hpp>

#include <vector>

namespace folivo::vision {

// How a frame's print compares with a target's stored picture, patch by patch.
struct Verdict {
    int agree = 0;
    int contradict = 0;
    // For a target with siblings: the most patches that touch where it differs and contradict its shape.
    int cluster = 0;
    int missing = 0;                 // patches in view where the target has print and the frame shows none
    std::vector<std::uint8_t> seen;  // for a target with siblings, per patch: 1 it lay within the frame, looked at
    // For a target with siblings, what telling it from them needs: the frame warped onto the stored picture
    // (grey, softened as CompareDesigns softens the pictures), and where each patch was found.
    cv::Mat frameSoft;
    std::vector<cv::Point> shift;
    int judged() const { return agree + contradict; }
    // Many patches that mostly agree, or fewer (a close or partly hidden view) that nearly all agree.
    bool Accepted() const
    {
        return (agree >= 25 && agree >= 0.7 * judged()) || (agree >= 15 && agree >= 0.9 * judged());
    }
    // A view in which only a dozen patches can be judged (a page of sparse print, mostly out of the frame) but
    // every one of them matches, and the frame shows the target's print nearly wherever it has some. A wrong
    // page passes this about as rarely as it passes 15 of 16, which the rule above accepts, unless it shares a
    // passage with the frame's page; the rest of that page then shows print missing.
    bool WhollyAgreeing() const { return agree >= kWhollyAgreeing && contradict == 0 && 4 * missing <= agree; }
    static constexpr int kWhollyAgreeing = 12;
    double Contradiction() const { return judged() > 0 ? double(contradict) / judged() : 1.0; }
};

// Per patch of a stored picture (grey): whether its print repeats close by, so that it matches wherever it
// slides and proves nothing. Made when the set is made.
std::vector<std::uint8_t> RepetitivePatches(const cv::Mat& grey);

// How much of two stored pictures is the same design, laid over each other as they are: 0..1. The covers of
// a series share nearly all; pages of one book only their running heads.
double SharedDesign(const Target& a, const Target& b);

// Per patch: 1 where the two designs differ in shape (not merely in colour).
std::vector<std::uint8_t> DesignDifference(const Target& a, const Target& b);

// Marks in `target.patchFlags` the patches where it differs from any of its siblings.
void MarkDistinctivePatches(const TargetData& data, Target& target);

// How much of two stored pictures differs in shape, and, where that is one region, samples there and around it.
// Colour alone is no difference: the print check judges it.
DifferingDesign CompareDesigns(const Target& target, const Target& sibling);

// Where the designs of a target and its sibling differ, how well each explains the frame: squared grey
// differences, each design with its own best light and alignment.
struct SiblingEvidence {
    int pixels = 0;     // where the two designs differ, within the frame
    double ours = 0;    // what the target's design leaves unexplained
    double theirs = 0;  // what the sibling's leaves
    double apart = 0;   // how far the two designs lie apart in the frame's light
    // The frame shows this target there clearly rather than the sibling, and close to its design.
    bool Ours() const;
};
SiblingEvidence CompareWithSibling(const DifferingDesign& design, const Verdict& verdict);

// `toFrame` maps the target's stored picture into the frame (`colour`, full size). `seeds` are points in the
// stored picture's coordinates where features agreed; the patches grow outwards from them, each allowed to
// shift a little against its neighbour, which follows the curl of a page.
Verdict CheckPrint(const Target& target, const cv::Mat& colour, const cv::Matx33d& toFrame,
                   const std::vector<cv::Point2f>& seeds);

}  // namespace folivo::vision
