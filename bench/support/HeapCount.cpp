#include "bench/support/HeapCount.h"

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <malloc.h>

// A sanitizer keeps the heap itself, and under valgrind (callgrind's
// counts) glibc's allocator called by these names fails when valgrind's
// brk segment runs out: a build for either leaves the names to glibc
// (-DVKD_BENCH_HEAP_COUNT=OFF).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__) || defined(__SANITIZE_MEMORY__) || \
    defined(VKD_NO_HEAP_COUNT)
#define VKD_HEAP_COUNT 0
#else
#define VKD_HEAP_COUNT 1
#endif

namespace vkd::bench::heap {

namespace {

std::atomic<bool> counting{false};
std::atomic<int64_t> held{0};
std::atomic<int64_t> highest{0};

void added(void* p) {
    if (!p || !counting.load(std::memory_order_relaxed)) return;
    const auto size = int64_t(malloc_usable_size(p));
    const int64_t now = held.fetch_add(size, std::memory_order_relaxed) + size;
    int64_t top = highest.load(std::memory_order_relaxed);
    while (now > top && !highest.compare_exchange_weak(top, now, std::memory_order_relaxed)) {
    }
}

void removed(void* p) {
    if (!p || !counting.load(std::memory_order_relaxed)) return;
    held.fetch_sub(int64_t(malloc_usable_size(p)), std::memory_order_relaxed);
}

}  // namespace

bool available() { return VKD_HEAP_COUNT != 0; }

void start() {
    held.store(0);
    highest.store(0);
    counting.store(true);
}

void stop() { counting.store(false); }

int64_t peakBytes() { return highest.load(); }

}  // namespace vkd::bench::heap

#if VKD_HEAP_COUNT
// glibc's own allocator under the names every library calls; the
// executable's definitions come first in the dynamic lookup.
extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* p);
void* __libc_calloc(size_t n, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);

using vkd::bench::heap::added;
using vkd::bench::heap::removed;

void* malloc(size_t size) {
    void* p = __libc_malloc(size);
    added(p);
    return p;
}

void free(void* p) {
    removed(p);
    __libc_free(p);
}

void* calloc(size_t n, size_t size) {
    void* p = __libc_calloc(n, size);
    added(p);
    return p;
}

void* realloc(void* p, size_t size) {
    removed(p);
    void* q = __libc_realloc(p, size);
    // A failed growth leaves the old block where it was.
    added(q ? q : (size ? p : nullptr));
    return q;
}

void* memalign(size_t alignment, size_t size) {
    void* p = __libc_memalign(alignment, size);
    added(p);
    return p;
}

void* aligned_alloc(size_t alignment, size_t size) { return memalign(alignment, size); }

int posix_memalign(void** out, size_t alignment, size_t size) {
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* p = memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}

void* valloc(size_t size) {
    void* p = __libc_valloc(size);
    added(p);
    return p;
}

void* pvalloc(size_t size) {
    void* p = __libc_pvalloc(size);
    added(p);
    return p;
}
}
#endif
