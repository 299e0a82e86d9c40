/*
 * Matches a picture's descriptors to the stored descriptors of all targets, then looks for the
 * targets whose matches agree on one position, rotation and scale. FindMatches searches a
 * two-level cell index and writes weighted matches; Vote groups these by target and returns the
 * best supported candidates first. Both must get the same TargetData, and the query points must
 * stand in the order of the descriptors, because a match holds only numbers into them. Neither
 * keeps state between calls.
 */
#include "Matching.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace folivo::vision {

namespace {

// Each descriptor searches the 8 nearest fine cells under its 3 nearest coarse cells. Higher
// numbers miss fewer neighbours that lie across a cell border but cost more distances. kProbeCells
// must not exceed kProbeCoarse * kFine, and kCollect must be at least kNeighbours + 1, the place
// of the neighbour that weighs the others.
constexpr int kProbeCoarse = 3;
constexpr int kProbeCells = 8;
constexpr int kNeighbours = 6;
constexpr int kCollect = 16;

// Signed difference in degrees, from -180 to 180, across the turn at 360: 350 and 10 give 340,
// then -20.
float AngleDifference(float a, float b)
{
    float d = std::fmod(a - b, 360.0f);
    if (d < -180) {
        d += 360;
    } else if (d > 180) {
        d -= 360;
    }
    return d;
}

}  // namespace

// Expects count descriptors of kDims values each, one after another. The search is approximate:
// entries outside the probed cells are not seen.
void FindMatches(const TargetData& data, const std::int8_t* descriptors, int count, std::vector<Match>& out)
{
    out.clear();
    // Cell c owns the entries from cellStart[c] up to cellStart[c + 1], so the table needs one
    // more element than there are cells. Without it the result is empty.
    if (data.cellStart.size() != std::size_t(kCells) + 1) {
        return;
    }
    out.reserve(std::size_t(count) * kNeighbours);
    // Room for as many siblings as a target has: a set of pages has few, and a longer list costs.
    std::size_t mostSiblings = 0;
    for (const Target& t : data.targets) {
        mostSiblings = std::max(mostSiblings, t.siblings.size());
    }
    // Without siblings this gives 7, with at most 4 it gives 11, and from 9 upwards it stays at
    // 16.
    const int collect = int(std::min<std::size_t>(kCollect, kNeighbours + 1 + mostSiblings));
    std::vector<int> cellDistance;
    for (int q = 0; q < count; ++q) {
        const std::int8_t* d = descriptors + std::size_t(q) * kDims;
        // The nearest first-level cells, then the nearest second-level cells under them.
        std::array<int, std::max(kCoarse, kFine)> distance;
        Distances(d, data.coarse.data(), kCoarse, distance.data());
        std::array<std::pair<int, int>, kCoarse> coarse;
        for (int c = 0; c < kCoarse; ++c) {
            coarse[c] = {distance[c], c};
        }
        // Pairs compare by distance first and then by cell number, so equal distances give the
        // same order every time.
        std::partial_sort(coarse.begin(), coarse.begin() + kProbeCoarse, coarse.end());
        std::array<std::pair<int, int>, kProbeCoarse * kFine> fine;
        for (int i = 0; i < kProbeCoarse; ++i) {
            const int c = coarse[i].second;
            // Reuses the distance buffer, whose coarse values have already been copied into pairs.
            Distances(d, data.fine.data() + std::size_t(c) * kFine * kDims, kFine, distance.data());
            for (int f = 0; f < kFine; ++f) {
                // The number stored is that of the cell among all fine cells, as cellStart needs
                // it.
                fine[i * kFine + f] = {distance[f], c * kFine + f};
            }
        }
        std::partial_sort(fine.begin(), fine.begin() + kProbeCells, fine.end());
        // The nearest, kept sorted by insertion: the seven that weigh a match and room for a series' siblings.
        std::array<std::pair<int, std::uint32_t>, kCollect> best;
        // A distance of 1 << 30 marks an empty slot. Its entry number 0 is also that of a real
        // entry, so the distance has to tell them apart.
        best.fill({1 << 30, 0});
        for (int i = 0; i < kProbeCells; ++i) {
            const int cell = fine[i].second;
            const std::uint32_t start = data.cellStart[cell], end = data.cellStart[cell + 1];
            cellDistance.resize(end - start);
            Distances(d, data.entryDescriptor.data() + std::size_t(start) * kDims, end - start, cellDistance.data());
            for (std::uint32_t e = start; e < end; ++e) {
                const int dist = cellDistance[e - start];
                // Only a strictly nearer entry gets in, so among equals the one found first stays.
                // The last slot falls out as the others move back.
                if (dist >= best[collect - 1].first) {
                    continue;
                }
                int at = collect - 1;
                while (at > 0 && best[at - 1].first > dist) {
                    best[at] = best[at - 1];
                    --at;
                }
                best[at] = {dist, e};
            }
        }
        for (int i = 0; i < collect; ++i) {
            if (best[i].first >= (1 << 30)) {
                break;
            }
            const std::uint32_t e = best[i].second;
            const std::uint32_t target = data.entryTarget[e];
            // A match weighs by how much nearer it is than the seventh neighbour. Neighbours on the target's
            // siblings do not count: the volumes of a series share their design, and eight of them would leave
            // every shared feature with no weight at all.
            const auto& siblings = data.targets[target].siblings;
            int counted = 0;
            // Stands when fewer than seven neighbours count. If that last slot is empty, the
            // reference is very large and the weight comes close to 1.
            int reference = best[collect - 1].first;
            for (int j = 0; j < collect; ++j) {
                const std::uint32_t other = data.entryTarget[best[j].second];
                if (best[j].first < (1 << 30) && std::find(siblings.begin(), siblings.end(), other) != siblings.end()) {
                    continue;
                }
                // With two sibling entries among the nearest nine, the seventh that counts is
                // best[8], which becomes the reference.
                if (++counted == kNeighbours + 1) {
                    reference = best[j].first;
                    break;
                }
            }
            const float seventh = std::sqrt(float(std::max(reference, 1)));
            // A distance of 900 against a reference of 1600 gives 1 - 30 / 40 = 0.25. The lower
            // bound of 1 on the reference prevents a division by zero.
            const float w = 1.0f - std::sqrt(float(best[i].first)) / seventh;
            if (w <= 0.02f) {
                if (siblings.empty()) {
                    break;  // sorted: no later one weighs more
                }
                // The reference depends on the siblings of each target, so a later neighbour on
                // another target may still weigh enough.
                continue;
            }
            out.push_back(Match{std::uint32_t(q), target, data.entryPoint[e], w});
        }
    }
}

// Returns at most one candidate per target and at most keep in all. The target numbered skip is
// left out; a negative skip leaves out none. The cost grows with the square of the number of
// matches on a target.
std::vector<Candidate> Vote(const TargetData& data, const std::vector<Point>& queryPoints,
                            const std::vector<Match>& matches, int keep, float radius, long skip)
{
    std::vector<std::uint32_t> order(matches.size());
    for (std::uint32_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    // Sorts numbers instead of the matches, so that a candidate can refer to places in the
    // caller's list.
    std::sort(order.begin(), order.end(), [&](auto a, auto b) { return matches[a].target < matches[b].target; });

    struct Similarity {
        float x, y;    // the query point
        float px, py;  // the target point
        float angle;   // degrees, query minus target
        float logScale;
        float c, s;  // scale times cos and sin of the angle
        float w;
    };
    std::vector<Similarity> sim;
    std::vector<float> support;
    std::vector<Candidate> best;
    const float radius2 = radius * radius;
    for (std::size_t begin = 0; begin < order.size();) {
        std::size_t end = begin;
        const std::uint32_t target = matches[order[begin]].target;
        float total = 0;
        while (end < order.size() && matches[order[end]].target == target) {
            total += matches[order[end]].weight;
            ++end;
        }
        const std::size_t n = end - begin;
        // Three matches are too few whatever they weigh, and five of 0.25 fail too, with a total
        // of 1.25. Moving begin on is needed here as well, or the loop would not end.
        if (long(target) == skip || n < 4 || total < 1.5f) {
            begin = end;
            continue;
        }
        sim.resize(n);
        for (std::size_t i = 0; i < n; ++i) {
            const Match& m = matches[order[begin + i]];
            const Point& q = queryPoints[m.query];
            const Point& p = data.targets[target].points[m.point];
            // One match alone fixes a full similarity, since each point has an angle and a size: a
            // query size of 12 on a target size of 6 means scale 2. The lower bound on p.size
            // prevents a division by zero.
            const float angle = AngleDifference(q.angle, p.angle);
            const float scale = q.size / std::max(p.size, 0.1f);
            const float rad = angle * float(M_PI / 180.0);
            sim[i] = Similarity{
                q.x, q.y, p.x, p.y, angle, std::log(scale), scale * std::cos(rad), scale * std::sin(rad), m.weight};
        }
        support.assign(n, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const auto& a = sim[i];
            support[i] += a.w;
            for (std::size_t j = i + 1; j < n; ++j) {
                const auto& b = sim[j];
                const float dx = a.x - b.x, dy = a.y - b.y;
                const float d2 = dx * dx + dy * dy;
                // Points too far apart are not compared. Those less than one unit apart are left
                // out as well, so two matches of the same query point cannot support each other.
                if (d2 > radius2 || d2 < 1.0f) {
                    continue;
                }
                // Scales are compared as logarithms, so the limit is a ratio, about 1.42 either
                // way.
                if (std::abs(AngleDifference(a.angle, b.angle)) > 20.0f || std::abs(a.logScale - b.logScale) > 0.35f) {
                    continue;
                }
                // Where a's similarity puts b's target point, against where b was seen.
                const float tx = b.px - a.px, ty = b.py - a.py;
                // With a at (100, 100), scale 2 and angle 90, c is 0 and s is 2; a target offset
                // of (10, 0) then puts b at (100, 120). If b was seen at (103, 124), the error is
                // 5.
                const float ex = a.x + a.c * tx - a.s * ty - b.x;
                const float ey = a.y + a.s * tx + a.c * ty - b.y;
                // The allowed error grows with the distance, because a small error in angle or
                // scale moves far points more: 35 at a distance of 100.
                const float tolerance = 0.3f * std::sqrt(d2) + 5.0f;
                if (ex * ex + ey * ey > tolerance * tolerance) {
                    continue;
                }
                // The pair is visited once, tested with a's similarity, and credits both sides.
                support[i] += b.w;
                support[j] += a.w;
            }
        }
        // The match with the most support becomes the reference, and the same tests now collect
        // the matches that agree with it. All are tested with its own similarity here, while the
        // votes of earlier matches used theirs, so support need not equal the summed weights of
        // the list.
        const std::size_t top = std::max_element(support.begin(), support.end()) - support.begin();
        Candidate c;
        c.target = target;
        c.support = support[top];
        const auto& a = sim[top];
        // The reference match stands first in the list.
        c.matches.push_back(order[begin + top]);
        for (std::size_t j = 0; j < n; ++j) {
            if (j == top) {
                continue;
            }
            const auto& b = sim[j];
            const float dx = a.x - b.x, dy = a.y - b.y;
            const float d2 = dx * dx + dy * dy;
            if (d2 > radius2 || d2 < 1.0f || std::abs(AngleDifference(a.angle, b.angle)) > 20.0f ||
                std::abs(a.logScale - b.logScale) > 0.35f) {
                continue;
            }
            const float tx = b.px - a.px, ty = b.py - a.py;
            const float ex = a.x + a.c * tx - a.s * ty - b.x;
            const float ey = a.y + a.s * tx + a.c * ty - b.y;
            const float tolerance = 0.3f * std::sqrt(d2) + 5.0f;
            if (ex * ex + ey * ey <= tolerance * tolerance) {
                c.matches.push_back(order[begin + j]);
            }
        }
        best.push_back(std::move(c));
        begin = end;
    }
    std::sort(best.begin(), best.end(), [](const Candidate& a, const Candidate& b) { return a.support > b.support; });
    if (best.size() > std::size_t(keep)) {
        best.resize(keep);
    }
    return best;
}

}  // namespace folivo::vision
