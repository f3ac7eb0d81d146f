// One batch, from draws made ahead in vector registers of VectorBytes: each
// password straight into the output, then its separator. Built once for each
// register width by the files that list the kernels.
#pragma once

#include <cstdint>
#include <cstring>

#include "draws_ahead.h"
#include "generate.h"
#include "selection_walk.h"
#include "simple_draw.h"

namespace ostrevin {

constexpr std::size_t SEPARATOR_LENGTH = sizeof PASSWORD_SEPARATOR - 1;

static_assert(MAX_QUANTITY * (MAX_LENGTH + SEPARATOR_LENGTH) + 1 <= OUTPUT_CAPACITY,
              "the output holds the largest batch");
static_assert(MAX_LENGTH + 1 <= PASSWORD_CAPACITY, "a password text holds the longest password");

// Within the limits there is always room for a password and its separator,
// which a walk may write into before the separator is put there.
template <class Generate>
void eachPassword(unsigned length, std::uint32_t quantity, OutputText& output,
                  Generate&& generatePassword) {
    output.clear();
    do {
        char* password = output.extend(length);
        char* separator = output.extend(SEPARATOR_LENGTH);
        if (password == nullptr || separator == nullptr) return;
        generatePassword(password);
        std::memcpy(separator, PASSWORD_SEPARATOR, SEPARATOR_LENGTH);
    } while (--quantity != 0);
}

template <RandomMethod Method, int VectorBytes, class RegisterJump>
RandomSource batchOf(Routine routine, unsigned length, std::uint32_t quantity,
                     const RandomSource& random, OutputText& output) {
    using Draws = DrawsAhead<Method, VectorBytes, RegisterJump>;
    // The Simple draw takes `length` draws a password: two passwords' worth
    // made ahead keep its draws ahead of it, and few made in vain.
    const bool simple = routine.generator == Generator::SimpleDraw;
    Draws draws(random, simple ? 2 * length : 2 * Draws::PER_PASSWORD);
    if (simple) {
        const LookupTable& table = lookupTable(routine.family);
        eachPassword(length, quantity, output,
                     [&](char* password) { drawPassword(table, length, draws, password); });
    } else {
        const CandidateSequence& sequence = candidateSequence(routine.family);
        eachPassword(length, quantity, output,
                     [&](char* password) { walkEveryTest(sequence, length, draws, password); });
    }
    return draws.afterTaken();
}

// RegisterJump: how the register's lanes move on (DrawsAhead).
template <int VectorBytes, class RegisterJump = ShiftedRegisterJump>
RandomSource batchWith(RandomMethod method, Routine routine, unsigned length,
                       std::uint32_t quantity, const RandomSource& random, OutputText& output) {
    return method == RandomMethod::LinearCongruential
               ? batchOf<RandomMethod::LinearCongruential, VectorBytes, RegisterJump>(
                     routine, length, quantity, random, output)
               : batchOf<RandomMethod::BitShift, VectorBytes, RegisterJump>(routine, length,
                                                                            quantity, random,
                                                                            output);
}

}  // namespace ostrevin
