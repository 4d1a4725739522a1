/*
 * Draws random corners from left to right, redraws until the last stretch leaves enough finish,
 * and then answers height and mask queries on the polyline. Heights and mask take the terrain's
 * own coordinates, while FinishWindow takes points that have gone through ShiftForSnake once.
 */
#include "games/action/Bend/Terrain.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "toolkit/Roll.h"

namespace Bend {

using engine::Vec3;
using Orra::Quickhand::Roll;

int DrawPointCount(int level) {
    return level > 2 ? engine::Random::Range(6, 10) : engine::Random::Range(4, 7);
}

std::vector<Vec3> DrawTerrain(int level) {
    const int n = DrawPointCount(level);
    std::vector<Vec3> points(static_cast<size_t>(n));
    points[0] = {0, 0, 0};
    points[1] = {engine::Random::Range(2.f, 4.f), 0, 0};
    bool previousFlat = true; // the first stretch is flat, so P2 is a step
    for (int i = 2; i <= n - 2; ++i) {
        const Vec3 q = points[static_cast<size_t>(i - 1)];
        bool flat = false;
        // The last drawn corner must be a step: the end point copies its height, so a flat here
        // would put two flats in a row.
        if (!previousFlat) flat = engine::Random::Range(0.f, 1.f) < 0.7f && i != n - 2;
        const float lo = q.x + (flat ? 0.5f : 1.f);
        // An even share of the room left: from x = 3 with n = 6 and i = 2, hi is 3 + 5.24 / 4 =
        // 4.31 and a step's lo is 4.
        const float hi = q.x + (kRoomEnd - q.x) / static_cast<float>(n - i);
        // Little room left: the share would be shorter than the minimum step, or even lie
        // behind the last point; the step takes its minimum instead.
        const float x = hi > lo ? engine::Random::Range(lo, hi) : lo;
        const float y = flat ? q.y
                             : Roll::Float(std::max(-kHalfHeight, q.y - 1), std::min(0.f, q.y + 1),
                                           Roll::Range(q.y - 0.3f, q.y + 0.3f));
        points[static_cast<size_t>(i)] = {x, y, 0};
        previousFlat = flat;
    }
    points[static_cast<size_t>(n - 1)] = {kTerrainLength, points[static_cast<size_t>(n - 2)].y, 0};
    return points;
}

std::vector<Vec3> GenerateTerrain(int level) {
    for (;;) {
        std::vector<Vec3> points = DrawTerrain(level);
        // The end point shifts to 9.24, so the window closes at 8.3 and a draw passes when its
        // second-last corner lies at about 8.8 or less before the shift.
        if (FinishWindow(ShiftForSnake(points)).Width() >= kMinFinishWidth) return points;
    }
}

std::vector<Vec3> ShiftForSnake(std::vector<Vec3> points) {
    for (size_t i = 1; i < points.size(); ++i)
        points[i].x -= 1;
    return points;
}

FinishSpan FinishWindow(const std::vector<Vec3>& snakePoints) {
    // A width of -1, which fails any minimum.
    if (snakePoints.size() < 2) return {1, 0};
    const Vec3 start = snakePoints[snakePoints.size() - 2];
    const Vec3 end = snakePoints.back();
    return {std::max(kFinishFrom, start.x), std::min(kFinishTo, end.x)};
}

bool InFinishWindow(float x) {
    return x > kFinishFrom && x < kFinishTo;
}

float HeightAt(const std::vector<Vec3>& points, float x) {
    if (points.empty()) return 0;
    size_t right = 1;
    while (right < points.size() - 1 && x > points[right].x)
        ++right;
    // A single point has no segment, so its own height counts everywhere.
    if (right >= points.size()) return points.back().y;
    const Vec3 a = points[right - 1], b = points[right];
    // Guards the division below against a segment without width.
    if (!(b.x > a.x)) return b.y;
    return engine::Lerp(a.y, b.y, (x - a.x) / (b.x - a.x));
}

engine::Image BuildMask(const std::vector<Vec3>& points) {
    engine::Image mask(kMaskWidth, kMaskHeight);
    if (points.size() < 2) return mask;
    size_t right = 1;
    for (int j = 0; j < kMaskWidth; ++j) {
        const float x = static_cast<float>(j) / 100;
        // Columns run left to right, so the segment index carries over and never restarts.
        while (right < points.size() - 1 && x > points[right].x)
            ++right;
        const Vec3 a = points[right - 1], b = points[right];
        const float h = b.x > a.x ? engine::Lerp(a.y, b.y, (x - a.x) / (b.x - a.x)) : b.y;
        // k counts upwards from the mask's bottom: at h = -1, k = 280 gives 2.85 > 2.84 and is
        // painted.
        for (int k = 0; k < kMaskHeight; ++k)
            if (static_cast<float>(k) / 100 + 0.05f > kHalfHeight + h)
                mask.Set(j, kMaskHeight - 1 - k, {255, 255, 255, 255});
    }
    return mask;
}

} // namespace Bend
