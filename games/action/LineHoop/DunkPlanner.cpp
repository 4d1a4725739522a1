#include "games/action/LineHoop/DunkPlanner.h"

#include <algorithm>
#include <cmath>

namespace LineHoop {

using engine::Vec2;

namespace {

// The least room at a rim knob that a planned dunk may leave.
constexpr float kTightClearance = 0.05f;

// Distances from a point to a segment, and between two segments.
Vec2 ClosestOnSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = ab.SqrLength();
    if (len2 < 1e-12f) return a;
    const float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.f, 1.f);
    return a + ab * t;
}

float PointSegment(Vec2 p, Vec2 a, Vec2 b) {
    return Vec2::Distance(p, ClosestOnSegment(p, a, b));
}

bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    const float d1 = Vec2::Cross(b - a, c - a), d2 = Vec2::Cross(b - a, d - a);
    const float d3 = Vec2::Cross(d - c, a - c), d4 = Vec2::Cross(d - c, b - c);
    return ((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0));
}

float SegmentSegment(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    if (SegmentsCross(a, b, c, d)) return 0;
    return std::min({PointSegment(a, c, d), PointSegment(b, c, d), PointSegment(c, a, b),
                     PointSegment(d, a, b)});
}

// The drawn band nearest to `p` within `reach`: its closest point, or none.
std::optional<Vec2> NearestBand(Vec2 p, std::span<const Polyline> lines, float reach) {
    std::optional<Vec2> best;
    float bestDistance = reach;
    for (const Polyline& line : lines)
        for (size_t i = 0; i + 1 < line.size(); ++i) {
            const Vec2 c = ClosestOnSegment(p, line[i], line[i + 1]);
            const float d = Vec2::Distance(p, c);
            if (d < bestDistance) bestDistance = d, best = c;
        }
    return best;
}

// Whether the sweep a-b comes within `reach` of any drawn segment or rim knob.
bool SweepNearAnything(const Court& court, Vec2 a, Vec2 b, std::span<const Vec2> baskets,
                       std::span<const Polyline> lines, float lineReach, float rimReach) {
    for (const Polyline& line : lines)
        for (size_t i = 0; i + 1 < line.size(); ++i)
            if (SegmentSegment(a, b, line[i], line[i + 1]) < lineReach) return true;
    for (Vec2 basket : baskets)
        for (float side : {-1.f, 1.f})
            if (PointSegment(basket + Vec2{side * court.rimHalfWidth, 0}, a, b) < rimReach)
                return true;
    return false;
}

// Distance from `p` to the box around `centre` with half extents `half` (0 inside).
float BoxDistance(Vec2 p, Vec2 centre, Vec2 half) {
    const float dx = std::max(std::fabs(p.x - centre.x) - half.x, 0.f);
    const float dy = std::max(std::fabs(p.y - centre.y) - half.y, 0.f);
    return std::sqrt(dx * dx + dy * dy);
}

} // namespace

float ThrowSpeed(float basketY) {
    return std::pow(std::max(basketY + 15, 0.f), 0.82f) + 80;
}

namespace {

struct State {
    Vec2 p, v;
};

// The flight, with the state after every step when `trace` is given.
Flight Follow(const Court& court, Vec2 position, Vec2 velocity, std::span<const Vec2> baskets,
              std::span<const Polyline> lines, float maxSeconds, std::vector<State>* trace) {
    Flight f;
    Vec2 p = position, v = velocity;
    const float r = court.ballRadius;
    const float band = r + court.lineRadius;
    const float knob = r + court.rimRadius;
    const float dt = court.step;
    const int steps = static_cast<int>(std::ceil(maxSeconds / dt));
    // Fine samples this far apart where the ball passes near a line or a rim.
    constexpr float kSample = 0.05f;

    auto checkRims = [&](Vec2 at) {
        for (Vec2 basket : baskets)
            for (float side : {-1.f, 1.f}) {
                const float clear =
                    Vec2::Distance(at, basket + Vec2{side * court.rimHalfWidth, 0}) - knob;
                f.rimClearance = std::min(f.rimClearance, clear);
                if (clear < 0) f.rim = true;
            }
    };

    for (int i = 0; i < steps; ++i) {
        v.y -= court.gravity * dt;
        const Vec2 d = v * dt;
        if (!SweepNearAnything(court, p, p + d, baskets, lines, band + 0.01f, knob + 2)) {
            p += d;
        } else {
            // After a bounce the rest of the step goes on with the new velocity.
            const int samples = std::max(1, static_cast<int>(std::ceil(d.Length() / kSample)));
            const float part = dt / static_cast<float>(samples);
            for (int s = 0; s < samples && !f.rim; ++s) {
                p += v * part;
                if (std::optional<Vec2> c = NearestBand(p, lines, band)) {
                    Vec2 n = (p - *c).Normalized();
                    if (n == Vec2{}) n = {0, 1};
                    const float vn = Vec2::Dot(v, n);
                    if (vn < 0) {
                        // Slow approaches stop dead, as resting contacts do in the physics.
                        const float keep = -vn < 1 ? 1 : 1 + court.bounciness;
                        v -= n * (vn * keep);
                        ++f.bounces;
                    }
                    p = *c + n * band; // pushed back onto the band
                }
                checkRims(p);
            }
        }
        f.seconds = static_cast<float>(i + 1) * dt;
        if (trace) trace->push_back({p, v});
        checkRims(p);
        if (f.rim) return f;
        for (size_t b = 0; b < baskets.size(); ++b)
            if (BoxDistance(p, baskets[b] + court.netOffset, court.netSize * 0.5f) < r) {
                f.basket = static_cast<int>(b);
                return f;
            }
        if (p.y < court.lostHeight) {
            f.lost = true;
            return f;
        }
    }
    return f;
}

} // namespace

Flight Fly(const Court& court, Vec2 position, Vec2 velocity, std::span<const Vec2> baskets,
           std::span<const Polyline> lines, float maxSeconds) {
    return Follow(court, position, velocity, baskets, lines, maxSeconds, nullptr);
}

std::optional<Deflector> PlanDeflector(const Court& court, Vec2 position, Vec2 velocity,
                                       std::span<const Vec2> baskets,
                                       std::span<const Polyline> lines, const PlanLimits& limits) {
    if (baskets.empty()) return std::nullopt;
    const float band = court.ballRadius + court.lineRadius;
    const float g = court.gravity;
    const float dt = court.step;

    struct Candidate {
        Vec2 from, to;
        float miss;
    };
    std::vector<Candidate> candidates;
    auto inside = [&](Vec2 q) { return limits.drawable.Contains(q); };

    // The path as the drawn lines shape it, step by step as the physics moves it. The new
    // line may meet the ball anywhere on it from `earliestSeconds` on.
    std::vector<State> path;
    Follow(court, position, velocity, baskets, lines, 3, &path);
    const int first = static_cast<int>(std::ceil(limits.earliestSeconds / dt - 1e-4f)) - 1;
    for (int k = std::max(first, 0); k < static_cast<int>(path.size()); ++k) {
        const Vec2 p = path[k].p, v = path[k].v;
        const float u = v.Length();
        if (u < 4) continue;                              // too slow to steer
        if (NearestBand(p, lines, band + 0.3f)) continue; // touching a drawn line
        const Vec2 back = -(v / u);
        const Vec2 perp{-back.y, back.x};
        for (float side : {-1.f, 1.f})
            for (float deg = 10; deg <= 88; deg += 1.5f) {
                const float a = deg * engine::kDeg2Rad;
                // Normal from the band toward the arriving ball: straight against the motion,
                // turned by `a` to `side`.
                const Vec2 n = back * std::cos(a) + perp * (side * std::sin(a));
                const float vn = Vec2::Dot(v, n);
                if (vn >= 0) continue;
                const Vec2 out = v - n * ((1 + court.bounciness) * vn);
                // The smooth parabola after the bounce is within a unit of the stepped one.
                float miss = 1e9f;
                for (Vec2 b : baskets) {
                    const float disc = out.y * out.y + 2 * g * (p.y - b.y);
                    if (disc < 0) continue;
                    const float t = (out.y + std::sqrt(disc)) / g;
                    miss = std::min(miss, std::fabs(p.x + out.x * t - b.x));
                }
                if (miss > 2.5f) continue;
                const Vec2 foot = p - n * band;
                const Vec2 along{-n.y, n.x};
                const Vec2 e0 = foot - along * (limits.length * 0.5f);
                const Vec2 e1 = foot + along * (limits.length * 0.5f);
                if (!inside(e0) || !inside(e1)) continue;
                // Never drawn over the ball while the stroke is under way.
                bool over = PointSegment(position, e0, e1) < band + 0.5f;
                for (int j = 0; j < k && !over && (j + 1) * dt < limits.earliestSeconds; ++j)
                    over = PointSegment(path[j].p, e0, e1) < band + 0.3f;
                if (over) continue;
                candidates.push_back({e0, e1, miss});
            }
    }
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& x, const Candidate& y) { return x.miss < y.miss; });

    std::vector<Polyline> with(lines.begin(), lines.end());
    with.emplace_back();
    auto flyWith = [&](Vec2 a, Vec2 b) {
        with.back() = {a, b};
        return Fly(court, position, velocity, baskets, with);
    };
    // Room at the rim first; a tight dunk only when nothing roomier exists.
    for (float clearance : {limits.minClearance, std::min(limits.minClearance, kTightClearance)}) {
        auto good = [&](const Flight& f) {
            return f.basket >= 0 && !f.rim && f.rimClearance >= clearance;
        };
        std::optional<Deflector> best;
        float bestScore = -1e9f;
        int tried = 0;
        for (const Candidate& c : candidates) {
            if (++tried > 160) break;
            const Flight f = flyWith(c.from, c.to);
            if (!good(f)) continue;
            // Small errors of the hand or the physics should not turn the dunk into a miss:
            // the line nudged along its normal or turned a little should still score.
            const Vec2 along = (c.to - c.from).Normalized();
            const Vec2 n{-along.y, along.x};
            const Vec2 mid = (c.from + c.to) * 0.5f;
            int robust = 0;
            for (float shift : {-0.15f, 0.15f})
                if (good(flyWith(c.from + n * shift, c.to + n * shift))) ++robust;
            for (float turn : {-0.6f, 0.6f}) {
                const float a = turn * engine::kDeg2Rad;
                const Vec2 rot{along.x * std::cos(a) - along.y * std::sin(a),
                               along.x * std::sin(a) + along.y * std::cos(a)};
                const float half = limits.length * 0.5f;
                if (good(flyWith(mid - rot * half, mid + rot * half))) ++robust;
            }
            const float score =
                static_cast<float>(robust) + std::min(f.rimClearance, 1.f) - 0.05f * f.seconds;
            if (score > bestScore) {
                bestScore = score;
                best = Deflector{c.from, c.to, f};
                if (robust == 4 && f.rimClearance >= 0.5f) break; // good enough
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

} // namespace LineHoop
