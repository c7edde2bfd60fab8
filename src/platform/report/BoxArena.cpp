#include "platform/report/BoxArena.h"

#include <algorithm>
#include <cstdint>

namespace vkd::report {

namespace {

// Some twenty detail bands a block; below the size the heap maps on its own.
constexpr std::size_t kBlockBytes = 64 * 1024;

}  // namespace

void* BoxArena::allocate(std::size_t bytes, std::size_t align) {
    const auto skip = [&] { return (align - reinterpret_cast<std::uintptr_t>(free_) % align) % align; };
    if (!free_ || skip() + bytes > left_) {
        const std::size_t size = std::max(kBlockBytes, bytes + align);
        blocks_.push_back(std::make_unique_for_overwrite<std::byte[]>(size));
        free_ = blocks_.back().get();
        left_ = size;
    }
    const std::size_t pad = skip();
    std::byte* at = free_ + pad;
    free_ = at + bytes;
    left_ -= pad + bytes;
    return at;
}

}  // namespace vkd::report
