// A Generate allocates nothing: every global allocation in this test program
// is counted, and the count must not move across the largest batches.
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "generate.h"

namespace {
unsigned long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace ostrevin {
namespace {

TEST(Generate, AllocatesNothing) {
    static RandomSource random;
    static OutputText output;
    std::vector<int> probe(3);  // the counter is live in this program
    ASSERT_GT(allocations, 0u);

    for (GenerationMode mode : {GenerationMode::Simple, GenerationMode::Advanced}) {
        for (RandomMethod method : {RandomMethod::LinearCongruential, RandomMethod::BitShift}) {
            const GeneratorSettings s{mode, KeySet::AllKeyboard, 20, CaseChoice::CaseSensitive, 40,
                                      method};
            const unsigned long before = allocations;
            generate(s, 4242, random, output);
            EXPECT_EQ(allocations, before);
            EXPECT_EQ(output.size(), 1040u);
        }
    }
}

}  // namespace
}  // namespace ostrevin
