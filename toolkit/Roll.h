#pragma once
// Random integers and floats from a range, optionally leaving out one value, a set of values
// or a sub-interval, every remaining value equally likely. Draws come from the engine's
// generator: integers exclude the maximum, floats include both bounds.
#include <cstdint>
#include <span>
#include <stdexcept>
#include <vector>

#include "engine/core/Random.h"

namespace Orra::Quickhand {

class Roll {
  public:
    // A range held both as floats and as integers (ordered at construction).
    struct Range {
        float minFloat = 0, maxFloat = 0;
        int32_t minInt = 0, maxInt = 0;
        // Integer bounds are the ceilings of the float bounds.
        Range(float min, float max);
        Range(int32_t min, int32_t max);
    };

    // Integers in [min, max). With min > max the engine draws over the two bounds as if they
    // were swapped, the larger excluded.
    static int32_t Integer(int32_t min, int32_t max);
    static int32_t Integer(float min, float max); // ceilings of the bounds
    static int32_t Integer(const Range& range);
    // One excluded value (min and max ordered first).
    static int32_t Integer(int32_t min, int32_t max, int32_t exception);
    static int32_t Integer(float min, float max, int32_t exception);
    static int32_t Integer(const Range& range, int32_t exception);
    // Excluded values, given in ascending order without repeats for a uniform result.
    static int32_t Integer(const Range& range, std::span<const int32_t> exceptions);
    static int32_t Integer(const Range& range, const std::vector<int32_t>& exceptions);
    // An excluded interval [exceptionMin, exceptionMax); equal bounds exclude that one value.
    // An interval wholly outside the range excludes nothing: a plain draw over the range.
    static int32_t Integer(int32_t min, int32_t max, int32_t exceptionMin, int32_t exceptionMax);
    static int32_t Integer(int32_t min, int32_t max, const Range& exception);
    static int32_t Integer(const Range& range, const Range& exception);

    // A whole number from the integer draw, as a float.
    static float Float(int32_t min, int32_t max);
    static float Float(float min, float max);
    static float Float(const Range& range);
    // Floats of [min, max] outside [exceptionMin, exceptionMax); an interval wholly outside
    // the range excludes nothing.
    static float Float(float min, float max, float exceptionMin, float exceptionMax);
    static float Float(float min, float max, const Range& exception);
    static float Float(const Range& range, const Range& exception);

  private:
    static int32_t RuleA(int32_t lo, int32_t hi, int32_t exception);
    static int32_t RuleC(int32_t min, int32_t max, int32_t exceptionMin, int32_t exceptionMax);
    static float RuleD(float min, float max, float exceptionMin, float exceptionMax);
};

// A weighted bag: an item added with weight w comes out w times as often as one of weight 1.
template <class T> class Dice {
  public:
    // Appends the item `weight` times (nothing for 0 or less).
    void add(T a, int32_t weight) {
        for (int32_t i = 0; i < weight; ++i)
            _possibilities.push_back(a);
    }
    // An empty bag has nothing to give: an error, not undefined behaviour.
    const T& roll() const {
        if (_possibilities.empty())
            throw std::logic_error("Dice: nothing to roll; add an item with a positive weight");
        int count = static_cast<int>(_possibilities.size());
        return _possibilities[static_cast<size_t>(engine::Random::Range(0, count))];
    }
    size_t Count() const { return _possibilities.size(); }

  private:
    std::vector<T> _possibilities; // one entry per unit of weight, in insertion order
};

} // namespace Orra::Quickhand
