/*
 * Turns a chord across an outline into two pieces and a verdict. SplitAlongChord shares the
 * corners out by their angle around the chord's midpoint, PieceOutline puts each list in order,
 * OutlineArea and AreaShares turn the results into percentages, and IsEvenCut judges them. The
 * functions keep no state between calls.
 */
#include "games/action/SliceHalf/Cut.h"

#include <algorithm>
#include <cmath>

#include "toolkit/TextFormat.h"

namespace SliceHalf {

using engine::Vec2;
using engine::Vec3;

float SweepAngle(Vec2 v) {
    float a = std::atan2(v.y, v.x);
    if (a < 0) a += 6.2831855f;
    return a;
}

std::vector<AngledPoint>& SortByDescendingAngle(std::vector<AngledPoint>& list) {
    std::sort(list.begin(), list.end(),
              [](const AngledPoint& a, const AngledPoint& b) { return a.angle > b.angle; });
    return list;
}

PieceLists SplitAlongChord(const std::vector<Vec3>& outline, Vec2 shapePosition, Vec2 first,
                           Vec2 second) {
    const Vec2 mid = (first + second) * 0.5f;
    const float a1 = SweepAngle(first - mid);
    const float a2 = SweepAngle(second - mid);
    AngledPoint high{Vec3(second, 0), a2}, low{Vec3(first, 0), a1};
    // The test below needs low to hold the smaller angle, whichever way the chord was drawn: ends
    // at 3.5 and 0.36 are swapped.
    if (a1 > a2) std::swap(high, low);

    PieceLists out;
    out.first.push_back(low);
    out.second.push_back(low);
    // With low at 1 and high at 4.14, a corner at 2 joins the first piece, while corners at 0.5
    // and 5 join the second, which sorts to 0.5, 1, 4.14, 5 and so closes across the zero angle.
    for (const Vec3& v : outline) {
        const float angle = SweepAngle(v.xy() + shapePosition - mid);
        (angle > low.angle && angle <= high.angle ? out.first : out.second).push_back({v, angle});
    }
    out.first.push_back(high);
    out.second.push_back(high);
    return out;
}

std::vector<Vec3> PieceOutline(std::vector<AngledPoint> list) {
    SortByDescendingAngle(list);
    std::reverse(list.begin(), list.end());
    std::vector<Vec3> corners;
    corners.reserve(list.size());
    for (const AngledPoint& p : list)
        corners.push_back(p.point);
    return corners;
}

std::vector<int> FanTriangles(int corners) {
    std::vector<int> out;
    // Four corners give 0 1 2 and 0 2 3.
    for (int j = 0; j + 2 < corners; ++j)
        out.insert(out.end(), {0, j + 1, j + 2});
    return out;
}

float OutlineArea(const std::vector<Vec3>& corners) {
    const size_t n = corners.size();
    float sum = 0;
    for (size_t i = 0; i < n; ++i) {
        const Vec3& a = corners[i];
        const Vec3& b = corners[(i + 1) % n];
        sum += a.x * b.y - a.y * b.x;
    }
    return std::fabs(sum * 0.5f);
}

Vec3 CornerAverage(const std::vector<Vec3>& corners) {
    if (corners.empty()) return {};
    Vec3 sum;
    for (const Vec3& v : corners)
        sum += v;
    return sum / static_cast<float>(corners.size());
}

Shares AreaShares(float firstArea, float secondArea) {
    const float total = firstArea + secondArea;
    // Areas 3 and 5 give 37.5 and 62.5; two zero areas give 0/0, which is not a number.
    return {firstArea * 100 / total, secondArea * 100 / total};
}

bool IsEvenCut(float a, float b, float limit) {
    // Written so that a share that is not a number (no area at all) loses.
    return std::fabs(a - b) <= limit;
}

std::string PercentLabel(float percent) {
    return toolkit::FormatNumber(percent, "F0") + "%";
}

} // namespace SliceHalf
