#pragma once

#include "TargetData.h"

#include <cstdint>
#include <vector>

namespace folivo::vision {

// A frame feature paired with one of its nearest target features.
struct Match {
    std::uint32_t query = 0;
    std::uint32_t target = 0;
    std::uint32_t point = 0;
    float weight = 0;  // how much nearer than the seventh neighbour, 0..1
};

// A target that the votes put forward: its best-supported match and that match's supporters.
struct Candidate {
    std::uint32_t target = 0;
    float support = 0;
    std::vector<std::uint32_t> matches;  // indices into the match list, the best match first
};

// For each query descriptor, the six nearest target features found in the eight nearest index cells.
void FindMatches(const TargetData& data, const std::int8_t* descriptors, int count, std::vector<Match>& out);

// Matches support each other when they lie near each other in the frame and agree in rotation, scale and
// offset. Gives the `keep` targets whose best match has the most support, best first. `radius` is in
// frame pixels; `skip` names a target to leave out (or -1).
std::vector<Candidate> Vote(const TargetData& data, const std::vector<Point>& queryPoints,
                            const std::vector<Match>& matches, int keep, float radius, long skip = -1);

}  // namespace folivo::vision
