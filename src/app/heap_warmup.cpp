#include "app/heap_warmup.h"

#include <cstddef>
#include <cstdlib>
#include <vector>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace bb {

namespace {

constexpr size_t kWarmHeap = size_t(10) << 20; // about what building one of the largest levels grows
constexpr size_t kPiece = size_t(64) << 10;   // under malloc's threshold for a mapping of its own
constexpr size_t kPage = 4096;

} // namespace

void warmHeap() {
#ifdef __GLIBC__
    // Freed memory at the heap's top is kept up to this size rather than handed back.
    mallopt(M_TRIM_THRESHOLD, int(2 * kWarmHeap));
    std::vector<void*> pieces;
    for (size_t n = 0; n < kWarmHeap; n += kPiece) {
        auto* piece = static_cast<volatile char*>(std::malloc(kPiece));
        if (!piece) break;
        for (size_t i = 0; i < kPiece; i += kPage) piece[i] = 0;
        pieces.push_back(const_cast<char*>(piece));
    }
    for (void* p : pieces) std::free(p);
#endif
}

} // namespace bb
