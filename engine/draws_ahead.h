// A batch's draws, made ahead of the generators in vector registers, with no
// division: states in a row, each moved on by one jump of as many steps as a
// register has lanes, give the next as many; each output is scaled by a power
// of two to its fraction key (fraction_key.h), and the key by a multiply to a
// coarse fraction, u in 20 bits. From those, each password's outcomes are made
// at once, a register at a time: the walk's 77 products, whose compares are
// then all the walk has left, or the draw's indexes. Where a coarse fraction
// leaves an outcome in doubt (it lies within 2^-19 of a step), that one is
// worked out from u as the rules say.
//
// Written once over the compiler's vector types, for any register width
// (VectorBytes: 16 for SSE2, 32 for AVX2, 64 for AVX-512); the vectors live
// in locals and members, never passed by value.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "character_sets.h"
#include "draw_outcomes.h"
#include "fixed_text.h"
#include "fraction_key.h"
#include "random_source.h"
#include "settings.h"

namespace ostrevin {

template <int VectorBytes>
struct Vectors;

#define OSTREVIN_VECTORS(BYTES)                                          \
    template <>                                                          \
    struct Vectors<BYTES> {                                              \
        typedef std::uint32_t Words __attribute__((vector_size(BYTES))); \
        typedef std::int32_t Ints __attribute__((vector_size(BYTES)));   \
        typedef float Floats __attribute__((vector_size(BYTES)));        \
    };
OSTREVIN_VECTORS(16)
OSTREVIN_VECTORS(32)
OSTREVIN_VECTORS(64)
#undef OSTREVIN_VECTORS

// The congruential rule taken `steps` times: s * a^k + c * (1 + a + ... +
// a^(k-1)), modulo 2^32.
struct CongruentialJump {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;
};

constexpr CongruentialJump congruentialJump(std::uint32_t steps) {
    CongruentialJump jump;
    for (std::uint32_t i = 0; i < steps; ++i) {
        jump.multiplier *= RandomSource::MULTIPLIER;
        jump.increment = jump.increment * RandomSource::MULTIPLIER + RandomSource::INCREMENT;
    }
    return jump;
}

// The coarse fraction of an output: u * 2^20 less between 0.49 and 1.51,
// rounded toward 0, so within two below u * 2^20 and never above it; -2^20
// for an output of 0 (u = -1). Its products with a pool or a table size stay
// below 2^27.
constexpr int COARSE_BITS = 20;
constexpr std::int32_t COARSE_ONE = 1 << COARSE_BITS;
constexpr std::int32_t COARSE_LOW_BITS = COARSE_ONE - 1;
constexpr float COARSE_PER_KEY_STEP = static_cast<float>(COARSE_ONE) / static_cast<float>(KEY_LOW);
// Half a step of the coarse fraction in keys, taken off the key before the
// multiply, so that the truncation never rounds up.
constexpr std::int32_t HALF_COARSE_IN_KEYS = 596;  // 0.5 * KEY_LOW / 2^20 = 596.05

// Plain scalar work, one copy for every kernel (draws_ahead.cpp), from the
// coarse fractions and states of a password's draws: the limits of a walk's
// tests that a coarse fraction leaves in doubt, worked out from u as the
// rules say (`limits` holds the others); and the table indexes of `length`
// draws.
void settleDoubtfulLimits(const std::int32_t* coarse, const std::uint32_t* states,
                          unsigned length, std::uint32_t* limits);
void drawIndexesOf(const std::int32_t* coarse, const std::uint32_t* states,
                   const LookupTable& table, unsigned length, std::uint32_t* indexes);

// poolLeft for the tests of a password, 0 past the population (a product of
// 0, never in doubt), and the low 20 bits above which a product is in doubt:
// within 2 * poolLeft of 2^20.
constexpr std::uint32_t TESTS_MADE = 80;  // the population in whole registers of any width
struct Pools {
    std::int32_t left[TESTS_MADE];
    std::int32_t doubtAbove[TESTS_MADE];
};
constexpr Pools pools() {
    Pools p{};
    for (std::uint32_t t = 0; t < TESTS_MADE; ++t) {
        p.left[t] = t < static_cast<std::uint32_t>(WALK_POPULATION)
                        ? WALK_POPULATION - static_cast<std::int32_t>(t)
                        : 0;
        p.doubtAbove[t] = COARSE_LOW_BITS - 2 * p.left[t];
    }
    return p;
}
inline constexpr Pools POOL = pools();

// How a register of states moves on by as many steps as it has lanes: in a
// running form of the jump's own (`enter`), from which `states` gives the
// states. The congruential rule by one multiply and add.
struct CongruentialRegisterJump {
    template <class Words>
    static void enter(Words&) {}

    template <class Words>
    static void on(Words& s) {
        constexpr CongruentialJump JUMP = congruentialJump(sizeof(Words) / 4);
        s = s * JUMP.multiplier + JUMP.increment;
    }

    template <class Words>
    static void states(const Words& running, Words& s) {
        s = running;
    }
};

// The register by shifts of whole words (random_source.h).
struct ShiftedRegisterJump {
    template <class Words>
    static void enter(Words&) {}

    template <class Words>
    static void on(Words& s) {
        if constexpr (sizeof(Words) == 16) {
            shiftRegisterFourStepsOn(s);
        } else {
            for (std::size_t k = 0; k < sizeof(Words) / 4; k += 8) shiftRegisterEightStepsOn(s);
        }
    }

    template <class Words>
    static void states(const Words& running, Words& s) {
        s = running;
    }
};

// RegisterJump: how the register's lanes move on, by shifts unless the level
// has instructions that do it in fewer (register_jump_gfni.h).
template <RandomMethod Method, int VectorBytes, class RegisterJump = ShiftedRegisterJump>
class DrawsAhead {
    using Jump = std::conditional_t<Method == RandomMethod::LinearCongruential,
                                    CongruentialRegisterJump, RegisterJump>;
    using V = Vectors<VectorBytes>;

public:
    static constexpr std::uint32_t LANES = VectorBytes / 4;
    // Draws made for each password, at least the walk's most tests.
    static constexpr std::uint32_t PER_PASSWORD = TESTS_MADE;
    static_assert(TESTS_MADE % LANES == 0 && TESTS_MADE >= WALK_POPULATION,
                  "whole registers for the walk's most tests");

    // `keep`: the draws kept made ahead of a password, at least the most one
    // takes; by default a walk's two. Made at once are only the first
    // password's (a walk's most, or `keep` if fewer), so that its tests start
    // soon; the rest are made beside the passwords' work.
    explicit DrawsAhead(const RandomSource& start, std::uint32_t keep = 2 * PER_PASSWORD)
        : first(start), keep(keep) {
        std::uint32_t s = start.state;
        for (std::uint32_t& lane : lanes) {
            if constexpr (Method == RandomMethod::LinearCongruential) {
                s = RandomSource::congruential(s);
            } else {
                s = shiftRegister33ByShifts(s);
            }
            lane = s;
        }
        typename V::Words running;
        std::memcpy(&running, lanes, sizeof running);
        Jump::enter(running);
        std::memcpy(lanes, &running, sizeof running);
        make(((keep < PER_PASSWORD ? keep : PER_PASSWORD) + LANES - 1) / LANES * LANES);
    }

    // The limits of the next password's tests, poolLeft from 77 down: length
    // - trunc(u * poolLeft), at least 0 and at most `length` (u = -1 gives
    // more, which takes the candidate all the same).
    // Its draws are made already: by the constructor for the first, and by
    // makeAhead during the walk before it for each other.
    const std::uint32_t* walkLimits(unsigned length) {
        const std::int32_t* const from = coarse + taken;
        const std::int32_t longest = static_cast<std::int32_t>(length);
        typename V::Ints doubtful{};
        for (std::uint32_t at = 0; at < PER_PASSWORD; at += LANES) {
            typename V::Ints coarseLanes, pool, doubtAbove;
            std::memcpy(&coarseLanes, &from[at], sizeof coarseLanes);
            std::memcpy(&pool, &POOL.left[at], sizeof pool);
            std::memcpy(&doubtAbove, &POOL.doubtAbove[at], sizeof doubtAbove);
            // coarse * poolLeft lies within 2 * poolLeft below u * poolLeft * 2^20:
            // its bits from 20 up are the product unless its low 20 bits are
            // that close to the next whole number.
            const typename V::Ints scaled = coarseLanes * pool;
            typename V::Ints limit = static_cast<std::int32_t>(length) - (scaled >> COARSE_BITS);
            limit = limit > 0 ? limit : typename V::Ints{};
            limit = limit < longest ? limit : longest;
            std::memcpy(&outcomes[at], &limit, sizeof limit);
            doubtful |= (scaled & COARSE_LOW_BITS) > doubtAbove;
        }
        if (any(doubtful)) settleDoubtfulLimits(from, states + taken, length, outcomes);
        return outcomes;
    }

    // The table indexes of the next `length` draws (at most MAX_LENGTH).
    const std::uint32_t* drawIndexes(const LookupTable& table, unsigned length) {
        makeForPassword((length + LANES - 1) / LANES * LANES);
        drawIndexesOf(coarse + taken, states + taken, table, length, outcomes);
        taken += length;
        return outcomes;
    }

    void skip(std::uint32_t tests) { taken += tests; }

    // Share `part` of `parts` of the draws for the walks after this one,
    // which a walk asks for between its tests (before skip): made there,
    // they wait for none of its tests, and the processor runs them beside
    // the tests on either side. As many as makeForPassword makes, in all.
    void makeAhead(std::uint32_t part, std::uint32_t parts) {
        if (part == 0) {
            aheadTo = made;
            if (made - taken < keep + PER_PASSWORD) {
                roomFor(PER_PASSWORD);
                aheadTo = made + PER_PASSWORD;
            }
        }
        constexpr std::uint32_t REGISTERS = PER_PASSWORD / LANES;
        const std::uint32_t share =
            ((part + 1) * REGISTERS / parts - part * REGISTERS / parts) * LANES;
        make(std::min(share, aheadTo - made));
    }

    // The source as the last draw taken left it.
    RandomSource afterTaken() const {
        if (taken == 0) return first;
        RandomSource last;
        last.state = states[taken - 1];
        last.output = last.state >> 1;
        return last;
    }

private:
    static constexpr std::uint32_t CAPACITY = (MAX_QUANTITY + 3) * PER_PASSWORD;

    static bool any(const typename V::Ints& lanesSet) {
        std::uint64_t words[VectorBytes / 8];
        std::memcpy(words, &lanesSet, sizeof words);
        std::uint64_t all = 0;
        for (std::uint64_t w : words) all |= w;
        return all != 0;
    }

    // A password that may take `most` draws makes that many more for the ones
    // after it, which run beside its own work, unless `keep` and `most` lie
    // made ahead already: either way it finds its own made. Passwords take
    // fewer than they make, and the check keeps the draws made ahead within
    // keep + 2 * most (a source asked for passwords without end never
    // outgrows its room), so a batch makes few it does not take. A source
    // asked for more than a batch's passwords moves its draws not yet taken
    // to the front.
    void makeForPassword(std::uint32_t most) {
        if (made - taken >= keep + most) return;
        roomFor(most);
        make(most);
    }

    void roomFor(std::uint32_t most) {
        if (made + most > CAPACITY) {
            const std::uint32_t kept = made - taken;
            std::memmove(states, states + taken, kept * sizeof states[0]);
            std::memmove(coarse, coarse + taken, kept * sizeof coarse[0]);
            made = kept;
            taken = 0;
        }
    }

    // `count` more draws (a whole number of registers) from the states in
    // `lanes`, in the jump's running form, which move on LANES steps for each
    // register.
    void make(std::uint32_t count) {
        typename V::Words running, s;
        std::memcpy(&running, lanes, sizeof running);
        std::uint32_t* statesTo = states + made;
        std::int32_t* coarseTo = coarse + made;
        std::uint32_t* const end = statesTo + count;
        made += count;
        for (; statesTo != end; statesTo += LANES, coarseTo += LANES) {
            Jump::states(running, s);
            std::memcpy(statesTo, &s, sizeof s);
            coarseFractions(s, coarseTo);
            Jump::on(running);
        }
        std::memcpy(lanes, &running, sizeof running);
    }

public:
    // The fraction key (fractionKeysOf), then key - KEY_LOW less half a
    // coarse step, below 2^31, converts to a float within 2^-24 of itself,
    // and one multiply makes the coarse fraction; for an output of 0, key 0
    // gives -2^20, whose products -poolLeft are below every `needed`, as
    // u = -1's.
    static void coarseFractions(const typename V::Words& s, std::int32_t* out) {
        const typename V::Words outputs = s >> 1;
        typename V::Words keys;
        fractionKeysOf<typename V::Words, typename V::Ints, typename V::Floats>(outputs, keys);
        const typename V::Ints fromLow = reinterpret_cast<typename V::Ints>(
            keys - (KEY_LOW + static_cast<std::uint32_t>(HALF_COARSE_IN_KEYS)));
        const typename V::Floats f =
            __builtin_convertvector(fromLow, typename V::Floats) * COARSE_PER_KEY_STEP;
        const typename V::Ints coarseLanes = __builtin_convertvector(f, typename V::Ints);
        std::memcpy(out, &coarseLanes, sizeof coarseLanes);
    }

private:
    RandomSource first;
    std::uint32_t keep;
    std::uint32_t made = 0;
    std::uint32_t taken = 0;
    std::uint32_t aheadTo = 0;  // where makeAhead's shares end for this walk
    std::uint32_t lanes[LANES];
    std::uint32_t outcomes[PER_PASSWORD];
    std::uint32_t states[CAPACITY];
    std::int32_t coarse[CAPACITY];
};

}  // namespace ostrevin
