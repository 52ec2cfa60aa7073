#include "common/vector_state.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))

#include <immintrin.h>

namespace {

// The one function compiled for AVX: called only where the processor has it
// and the system saves the registers' upper halves (which the check below
// also asks).
__attribute__((target("avx"))) void zeroUpperHalves() {
    _mm256_zeroupper();
}

bool hasAvx() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx");
}

} // namespace

void clearVectorState() {
    static const bool avx = hasAvx();
    if (avx)
        zeroUpperHalves();
}

#else

void clearVectorState() {}

#endif
