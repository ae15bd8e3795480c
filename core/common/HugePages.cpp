#include "HugePages.h"

#include <array>
#include <cstdint>
#include <new>
#include <sys/mman.h>

namespace talvora {
namespace {

std::size_t wholePages(std::size_t bytes)
{
    return (bytes + HugePageResource::kPage - 1) / HugePageResource::kPage * HugePageResource::kPage;
}

// Single pages a thread gave back, handed out again as they are: a program that builds a few small
// stores, then again and again (a calculation per fuzz input, per benchmark round), would otherwise
// map, clear and unmap 2 MB each time.
struct SparePages {
    std::array<void*, 8> pages{};
    std::size_t count = 0;
    ~SparePages()
    {
        for (std::size_t i = 0; i < count; ++i) ::munmap(pages[i], HugePageResource::kPage);
    }
};
thread_local SparePages spare;

} // namespace

void* HugePageResource::do_allocate(std::size_t bytes, std::size_t alignment)
{
    const std::size_t size = wholePages(bytes);
    if (alignment > kPage) throw std::bad_alloc();
    if (size == kPage && spare.count > 0) return spare.pages[--spare.count];
    // Mapped one page too long, then trimmed to a 2 MB boundary: huge pages need aligned ranges.
    void* mapped = ::mmap(nullptr, size + kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kPage - 1) / kPage * kPage;
    if (aligned > start) ::munmap(mapped, aligned - start);
    if (const std::size_t tail = start + kPage - aligned) ::munmap(reinterpret_cast<void*>(aligned + size), tail);
    ::madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void HugePageResource::do_deallocate(void* memory, std::size_t bytes, std::size_t)
{
    if (wholePages(bytes) == kPage && spare.count < spare.pages.size())
        spare.pages[spare.count++] = memory;
    else
        ::munmap(memory, wholePages(bytes));
}

void adviseHugePages(const void* data, std::size_t bytes)
{
    const auto start = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first =
        (start + HugePageResource::kPage - 1) / HugePageResource::kPage * HugePageResource::kPage;
    const std::uintptr_t last = (start + bytes) / HugePageResource::kPage * HugePageResource::kPage;
    if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

} // namespace talvora
