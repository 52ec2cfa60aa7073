#include <gtest/gtest.h>

#include "common/vector_state.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <cpuid.h>

namespace {

// Whether the processor reports which parts of its register state are in use
// (and the system has enabled the 256-bit registers).
bool reportsStateInUse() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    if (!__get_cpuid(1, &a, &b, &c, &d) || !(c & bit_OSXSAVE) || !(c & bit_AVX))
        return false;
    return __get_cpuid_count(0xd, 1, &a, &b, &c, &d) && (a & (1u << 2));
}

bool upperHalvesInUse() {
    unsigned lo = 0, hi = 0;
    asm volatile("xgetbv" : "=a"(lo), "=d"(hi) : "c"(1));
    return lo & (1u << 2);
}

} // namespace

// From the state 256-bit code leaves when it ends without clearing (as a
// window's painting does), the helper leaves the upper halves unused.
TEST(VectorState, ClearsTheStateThatPaintingLeaves) {
    if (!reportsStateInUse())
        GTEST_SKIP() << "the processor does not report its register state in use";
    asm volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
    ASSERT_TRUE(upperHalvesInUse());
    clearVectorState();
    EXPECT_FALSE(upperHalvesInUse());
}

#else

TEST(VectorState, DoesNothingWithoutThe256BitRegisters) {
    clearVectorState();
}

#endif
