#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace vkd::report {

// The memory a layout cuts its bands' boxes from, a block at a time. A long
// listing places a band of a dozen boxes (some 3 KB) for every row; asked of
// the heap one by one, between the many small strings a row frees, each was
// a slow search of its free lists. Nothing is given back before the last band
// laid out with it goes; its blocks then serve the next layout, up to a
// few of the largest listings' worth, rather than go back to the system and
// come back page by page.
class BoxArena {
public:
    BoxArena() = default;
    ~BoxArena();
    BoxArena(const BoxArena&) = delete;
    BoxArena& operator=(const BoxArena&) = delete;

    void* allocate(std::size_t bytes, std::size_t align);

private:
    struct Block {
        std::unique_ptr<std::byte[]> bytes;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    std::byte* free_ = nullptr;
    std::size_t left_ = 0;
};

// Allocates from an arena, or from the heap without one. A copy of a band
// takes the heap: it may outlive the layout's bands.
template <class T>
class BoxAllocator {
public:
    using value_type = T;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    BoxAllocator() = default;
    explicit BoxAllocator(std::shared_ptr<BoxArena> arena) : arena_(std::move(arena)) {}
    template <class U>
    BoxAllocator(const BoxAllocator<U>& other) : arena_(other.arena()) {}

    T* allocate(std::size_t n) {
        if (arena_) return static_cast<T*>(arena_->allocate(n * sizeof(T), alignof(T)));
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t) {
        if (!arena_) ::operator delete(p);
    }
    BoxAllocator select_on_container_copy_construction() const { return {}; }

    const std::shared_ptr<BoxArena>& arena() const { return arena_; }
    template <class U>
    bool operator==(const BoxAllocator<U>& other) const { return arena_ == other.arena(); }

private:
    std::shared_ptr<BoxArena> arena_;
};

}  // namespace vkd::report
