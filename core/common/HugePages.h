#pragma once

#include <cstddef>
#include <memory_resource>
#include <vector>

namespace talvora {

// Fresh memory costs one page fault per 4 KB page, and a fault is dear on a virtual machine. Memory
// handed out in whole 2 MB pages that the kernel may back with transparent huge pages costs one
// fault per 2 MB instead. For stores that grow to megabytes; untouched pages cost nothing.
class HugePageResource final : public std::pmr::memory_resource {
public:
    static constexpr std::size_t kPage = std::size_t{2} << 20;

private:
    void* do_allocate(std::size_t bytes, std::size_t alignment) override;
    void do_deallocate(void* memory, std::size_t bytes, std::size_t alignment) override;
    bool do_is_equal(const std::pmr::memory_resource& other) const noexcept override { return this == &other; }
};

// A bump allocator over huge pages for stores that grow and are freed all at once.
class HugePageArena {
public:
    HugePageArena() = default;
    HugePageArena(const HugePageArena&) = delete;
    HugePageArena& operator=(const HugePageArena&) = delete;

    std::pmr::memory_resource* resource() { return &arena_; }

private:
    // The first buffer a little short of a page: the arena asks for its bookkeeping on top, and a
    // request of a whole page and a few bytes would take two pages.
    static constexpr std::size_t kFirstBuffer = HugePageResource::kPage - 4096;
    HugePageResource pages_;
    std::pmr::monotonic_buffer_resource arena_{kFirstBuffer, &pages_};
};

// Asks for huge pages under the whole 2 MB pages inside [data, data + bytes): for large buffers
// that are about to be filled. Harmless where the kernel offers none.
void adviseHugePages(const void* data, std::size_t bytes);

// Makes room for `count` elements in `values`, on huge pages where the room is new.
template <typename T>
void reserveOnHugePages(std::vector<T>& values, std::size_t count)
{
    values.reserve(count);
    adviseHugePages(values.data(), count * sizeof(T));
}

} // namespace talvora
