// What a generator takes from its draws: the walk a limit for each test (from
// the product trunc(u * poolLeft)), the Simple draw a table index for each
// character.
// They come from either of two kinds of draws:
// - a callable giving u (a source's fraction(), or a test's chosen values):
//   each outcome is worked out from u when it is needed, as the rules say;
// - a batch's draws made ahead (draws_ahead.h), which hand over the outcomes
//   of a whole password at once, made in vector registers.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "character_sets.h"

namespace ostrevin {

// The walk's test of a candidate is u * poolLeft < needed, the same as
// trunc(u * poolLeft) < needed for a whole number `needed`; the product, below
// 77 in size, converts to an integer. u = -1 gives -poolLeft, below every
// `needed`.
inline std::ptrdiff_t walkProductOf(double u, std::int32_t poolLeft) {
    return static_cast<std::ptrdiff_t>(u * static_cast<double>(poolLeft));
}

// The test takes its candidate when product < length - selected, that is
// while selected < length - product: the limit, never below 0.
inline std::uint32_t walkLimitOf(std::ptrdiff_t product, unsigned length) {
    const std::ptrdiff_t limit = static_cast<std::ptrdiff_t>(length) - product;
    return static_cast<std::uint32_t>(limit > 0 ? limit : 0);
}

// The table position that u selects: u * size + 1, rounded to the nearest
// whole number with ties to even. u = -1 (a source output of 0) would give
// 1 - size, outside the table; it is taken as position 1, the character every
// u just above 0 gives too ("b" in the wrapped tables, "4" in the digits).
inline unsigned drawIndex(const LookupTable& table, double u) {
    const double size = static_cast<std::int32_t>(table.size);
    const double w = std::max(u * size + 1.0, 1.0);
    // Adding and taking away 2^52 leaves w, which is below 2^52, rounded to a
    // whole number with ties to even: the default rounding of every operation.
    constexpr double ROUND_TO_WHOLE = 4503599627370496.0;
    return static_cast<std::int32_t>((w + ROUND_TO_WHOLE) - ROUND_TO_WHOLE);  // 1 to 78
}

template <class Draws, class = void>
struct MadeAhead : std::false_type {};

template <class Draws>
struct MadeAhead<Draws, std::void_t<decltype(std::declval<Draws&>().walkLimits(1u))>>
    : std::true_type {};

// The limits of one password's tests, in order: limits[tested] is asked for
// once per test, and done(tests) told how many were made.
template <class Draws, bool = MadeAhead<Draws>::value>
class WalkLimits {
public:
    WalkLimits(Draws& draws, unsigned length) : draws(draws), length(length) {}
    std::uint32_t operator[](std::int32_t tested) {
        return walkLimitOf(walkProductOf(draws(), WALK_POPULATION - tested), length);
    }
    void done(std::int32_t) {}

private:
    Draws& draws;
    unsigned length;
};

template <class Draws>
class WalkLimits<Draws, true> {
public:
    WalkLimits(Draws& draws, unsigned length) : draws(draws), limits(draws.walkLimits(length)) {}
    std::uint32_t operator[](std::int32_t tested) const { return limits[tested]; }
    void done(std::int32_t tests) {
        draws.makeAhead(0, 1);
        draws.skip(static_cast<std::uint32_t>(tests));
    }

private:
    Draws& draws;
    const std::uint32_t* limits;
};

// The table indexes of one password's characters, in order. Draws made ahead
// hand over all `length` of them.
template <class Draws, bool = MadeAhead<Draws>::value>
class DrawIndexes {
public:
    DrawIndexes(Draws& draws, const LookupTable& table, unsigned) : draws(draws), table(table) {}
    unsigned operator[](unsigned) { return drawIndex(table, draws()); }

private:
    Draws& draws;
    const LookupTable& table;
};

template <class Draws>
class DrawIndexes<Draws, true> {
public:
    DrawIndexes(Draws& draws, const LookupTable& table, unsigned length)
        : indexes(draws.drawIndexes(table, length)) {}
    unsigned operator[](unsigned i) const { return indexes[i]; }

private:
    const std::uint32_t* indexes;
};

}  // namespace ostrevin
