#pragma once

// Counts every allocation in the process, so a benchmark can read off what one step allocates.
// It replaces the global operator new and delete: include it from exactly one source file of a
// program (each benchmark is one file).

#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {
inline long long gAllocations = 0;
inline long long allocationCount() { return gAllocations; }
} // namespace bench

void* operator new(std::size_t size) {
    ++bench::gAllocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++bench::gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return ::operator new(size, tag); }
// GCC takes the replacement's free() for a mismatch with the new it pairs with; it is the pair.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
#pragma GCC diagnostic pop
void operator delete[](void* p) noexcept { ::operator delete(p); }
void operator delete(void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete[](void* p, std::size_t) noexcept { ::operator delete(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { ::operator delete(p); }
