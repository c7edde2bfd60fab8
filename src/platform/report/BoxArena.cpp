#include "platform/report/BoxArena.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

namespace vkd::report {

namespace {

// Some twenty detail bands a block; below the size the heap maps on its own.
constexpr std::size_t kBlockBytes = 64 * 1024;
// Blocks kept for the next layout: 32 MB, a listing of some ten thousand rows.
constexpr std::size_t kBlocksKept = 512;

// The blocks of the layouts gone. Never freed, as a block may go back at exit.
class SpareBlocks {
public:
    std::unique_ptr<std::byte[]> take() {
        {
            const std::lock_guard lock(mutex_);
            if (!spare_.empty()) {
                auto block = std::move(spare_.back());
                spare_.pop_back();
                return block;
            }
        }
        return std::make_unique_for_overwrite<std::byte[]>(kBlockBytes);
    }
    void give(std::unique_ptr<std::byte[]> block) {
        const std::lock_guard lock(mutex_);
        if (spare_.size() < kBlocksKept) spare_.push_back(std::move(block));
    }

private:
    std::mutex mutex_;
    std::vector<std::unique_ptr<std::byte[]>> spare_;
};

SpareBlocks& spareBlocks() {
    static auto* blocks = new SpareBlocks;
    return *blocks;
}

}  // namespace

BoxArena::~BoxArena() {
    for (Block& b : blocks_)
        if (b.size == kBlockBytes) spareBlocks().give(std::move(b.bytes));
}

void* BoxArena::allocate(std::size_t bytes, std::size_t align) {
    const auto skip = [&] { return (align - reinterpret_cast<std::uintptr_t>(free_) % align) % align; };
    if (!free_ || skip() + bytes > left_) {
        const std::size_t size = std::max(kBlockBytes, bytes + align);
        blocks_.push_back({size == kBlockBytes ? spareBlocks().take() : std::make_unique_for_overwrite<std::byte[]>(size), size});
        free_ = blocks_.back().bytes.get();
        left_ = size;
    }
    const std::size_t pad = skip();
    std::byte* at = free_ + pad;
    free_ = at + bytes;
    left_ -= pad + bytes;
    return at;
}

}  // namespace vkd::report
