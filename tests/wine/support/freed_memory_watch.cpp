/*
 * Replaces the global operator new and delete with ones built on malloc, so that a deleted block
 * can be held back. Arm sets a flag that operator delete consults through KeepIfArmed;
 * DisarmAndCheck scans the kept blocks, frees them and resets the list. All of them share one Kept
 * object under its critical section.
 */
#include "tests/wine/support/freed_memory_watch.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <malloc.h>
#include <new>

namespace {

constexpr unsigned char kFreedPattern = 0xDD;
constexpr std::size_t kMostBlocks = 1 << 16;

// No allocation may happen in here: operator delete uses it.
struct Kept {
    CRITICAL_SECTION lock;
    bool armed = false;
    std::size_t count = 0;
    void* blocks[kMostBlocks];
    Kept() { InitializeCriticalSection(&lock); }
};

Kept& Blocks() {
    // Built in malloc memory, since plain new would go through the replaced operator, and never
    // destroyed, so deletes during exit still find it.
    static Kept* kept = new (std::malloc(sizeof(Kept))) Kept;
    return *kept;
}

bool KeepIfArmed(void* block) {
    Kept& kept = Blocks();
    EnterCriticalSection(&kept.lock);
    // Once 65,536 blocks are kept, further deletes free as usual.
    const bool keep = kept.armed && kept.count < kMostBlocks;
    if (keep) {
        // _msize supplies the size, which operator delete is not given.
        std::memset(block, kFreedPattern, _msize(block));
        kept.blocks[kept.count++] = block;
    }
    LeaveCriticalSection(&kept.lock);
    return keep;
}

}  // namespace

namespace freed_memory {

void Arm() {
    Kept& kept = Blocks();
    EnterCriticalSection(&kept.lock);
    kept.armed = true;
    LeaveCriticalSection(&kept.lock);
}

bool DisarmAndCheck() {
    Kept& kept = Blocks();
    EnterCriticalSection(&kept.lock);
    bool untouched = true;
    for (std::size_t i = 0; i < kept.count; ++i) {
        const auto* bytes = static_cast<const unsigned char*>(kept.blocks[i]);
        const std::size_t size = _msize(kept.blocks[i]);
        for (std::size_t at = 0; at < size; ++at) untouched = untouched && bytes[at] == kFreedPattern;
        std::free(kept.blocks[i]);
    }
    kept.count = 0;
    kept.armed = false;
    LeaveCriticalSection(&kept.lock);
    return untouched;
}

}  // namespace freed_memory

// The C++ library routes every other form of new and delete through these two.
void* operator new(std::size_t size) {
    if (void* block = std::malloc(size ? size : 1)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    if (block && !KeepIfArmed(block)) std::free(block);
}
