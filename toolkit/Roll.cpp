/*
 * Draws random numbers with parts of the range left out, using one draw per call and no retries.
 * The overloads order or round their bounds and pass them to RuleA, RuleC or RuleD. These shrink
 * the range by the size of what is excluded, draw once, and shift results at or above the gap past
 * it. The integer rules rely on an exclusive upper bound, the float rule on an inclusive one.
 */
#include "toolkit/Roll.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace Orra::Quickhand {
namespace {

// Ceiling as a 32-bit integer, saturating instead of overflowing.
int32_t Ceil(float v) {
    // Double holds every 32-bit integer exactly, which float does not, so the clamp limits are
    // exact. NaN has no order to clamp by and becomes 0.
    double c = std::ceil(static_cast<double>(v));
    if (std::isnan(c)) return 0;
    c = std::clamp(c, static_cast<double>(std::numeric_limits<int32_t>::min()),
                   static_cast<double>(std::numeric_limits<int32_t>::max()));
    return static_cast<int32_t>(c);
}

int32_t Draw(int32_t min, int32_t max) {
    return engine::Random::Range(min, max);
}

// Range arithmetic in 64 bits so wide ranges cannot overflow.
int32_t Narrow(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

} // namespace

Roll::Range::Range(float min, float max) {
    if (min > max) std::swap(min, max);
    minFloat = min;
    maxFloat = max;
    // Ceilings keep exactly the whole numbers of the half-open range: 0.5 to 3.2 becomes 1 to 4,
    // which draws 1, 2 or 3.
    minInt = Ceil(min);
    maxInt = Ceil(max);
}

Roll::Range::Range(int32_t min, int32_t max) {
    if (min > max) std::swap(min, max);
    // Above 2^24 a float can no longer hold every integer, so the float bounds may be rounded
    // while the integer ones stay exact.
    minFloat = static_cast<float>(min);
    maxFloat = static_cast<float>(max);
    minInt = min;
    maxInt = max;
}

int32_t Roll::Integer(int32_t min, int32_t max) {
    return Draw(min, max);
}
int32_t Roll::Integer(float min, float max) {
    return Draw(Ceil(min), Ceil(max));
}
int32_t Roll::Integer(const Range& range) {
    return Draw(range.minInt, range.maxInt);
}

int32_t Roll::RuleA(int32_t lo, int32_t hi, int32_t exception) {
    if (exception < lo || exception >= hi) return Draw(lo, hi);
    // One value fewer is drawn, then the upper part moves up. For 0 to 5 without 2 the draw is 0
    // to 3: 0 and 1 stay, 2 and 3 become 3 and 4.
    int32_t r = Draw(lo, hi - 1);
    return r >= exception ? r + 1 : r;
}

int32_t Roll::Integer(int32_t min, int32_t max, int32_t exception) {
    // RuleA tests the exception against ordered bounds.
    if (min > max) std::swap(min, max);
    return RuleA(min, max, exception);
}
int32_t Roll::Integer(float min, float max, int32_t exception) {
    return Integer(Ceil(min), Ceil(max), exception);
}
int32_t Roll::Integer(const Range& range, int32_t exception) {
    return RuleA(range.minInt, range.maxInt, exception);
}

int32_t Roll::Integer(const Range& range, std::span<const int32_t> exceptions) {
    // Exceptions inside the range, in the given order; each found one shifts the draw up.
    int64_t kept = 0;
    for (int32_t x : exceptions)
        if (x >= range.minInt && x < range.maxInt) ++kept;
    // For 0 to 6 without 1 and 3, the draw is 0 to 3 and the results are 0, 2, 4 and 5.
    int32_t r = Draw(range.minInt, Narrow(int64_t{range.maxInt} - kept));
    int64_t c = 0;
    for (int32_t x : exceptions) {
        if (x < range.minInt || x >= range.maxInt) continue;
        // Ascending order matters here: with 3 listed before 1, a draw of 2 would pass 3
        // unshifted, then move onto it.
        if (r + c >= x) ++c;
    }
    return Narrow(r + c);
}
int32_t Roll::Integer(const Range& range, const std::vector<int32_t>& exceptions) {
    return Integer(range, std::span<const int32_t>(exceptions));
}

int32_t Roll::RuleC(int32_t min, int32_t max, int32_t exceptionMin, int32_t exceptionMax) {
    // An excluded interval that misses the range (touching counts as missing) excludes
    // nothing; the rule below assumes an overlap.
    bool single = exceptionMin == exceptionMax;
    if (single ? (exceptionMin < min || exceptionMin >= max)
               : (exceptionMin < exceptionMax && (exceptionMax <= min || exceptionMin >= max)))
        return Draw(min, max);
    int64_t a = std::max(min, exceptionMin);
    int64_t b = std::min(max, exceptionMax);
    // The exclusion covers the whole range, so no value is left to draw and min is returned.
    if (b - a == int64_t{max} - min) return min;
    int64_t w = a == b ? 1 : b - a;
    // For 0 to 10 without 3 to 6, w is 3 and the draw is 0 to 6: 0 to 2 stay, 3 to 6 become 6 to
    // 9.
    int32_t r = Draw(min, Narrow(max - w));
    return r < exceptionMin ? r : Narrow(r + w);
}

int32_t Roll::Integer(int32_t min, int32_t max, int32_t exceptionMin, int32_t exceptionMax) {
    return RuleC(min, max, exceptionMin, exceptionMax);
}
int32_t Roll::Integer(int32_t min, int32_t max, const Range& exception) {
    if (min > max) std::swap(min, max);
    return RuleC(min, max, exception.minInt, exception.maxInt);
}
int32_t Roll::Integer(const Range& range, const Range& exception) {
    return RuleC(range.minInt, range.maxInt, exception.minInt, exception.maxInt);
}

float Roll::Float(int32_t min, int32_t max) {
    // Integer arguments choose this overload, so Float(0, 3) gives 0, 1 or 2, while Float(0.f,
    // 3.f) can give any value up to 3.
    return static_cast<float>(Draw(min, max));
}
float Roll::Float(float min, float max) {
    return engine::Random::Range(min, max);
}
float Roll::Float(const Range& range) {
    return engine::Random::Range(range.minFloat, range.maxFloat);
}

float Roll::RuleD(float min, float max, float exceptionMin, float exceptionMax) {
    // An exclusion starting exactly at max still overlaps, because max itself can be drawn.
    if (exceptionMin < exceptionMax && (exceptionMax <= min || exceptionMin > max))
        return engine::Random::Range(min, max);
    float a = std::max(min, exceptionMin);
    float w = std::min(max, exceptionMax) - a;
    // Only a difference of exactly zero is below the smallest positive float: the exclusion fills
    // the range and min is returned.
    if (std::fabs(w - (max - min)) < std::numeric_limits<float>::denorm_min()) return min;
    // For 0 to 10 without 4 to 6, the draw covers 0 to 8: 3 stays 3, and 5 becomes 7.
    float r = engine::Random::Range(min, max - w);
    return r < exceptionMin ? r : r + w;
}

float Roll::Float(float min, float max, float exceptionMin, float exceptionMax) {
    return RuleD(min, max, exceptionMin, exceptionMax);
}
float Roll::Float(float min, float max, const Range& exception) {
    if (min > max) std::swap(min, max);
    return RuleD(min, max, exception.minFloat, exception.maxFloat);
}
float Roll::Float(const Range& range, const Range& exception) {
    return RuleD(range.minFloat, range.maxFloat, exception.minFloat, exception.maxFloat);
}

} // namespace Orra::Quickhand
