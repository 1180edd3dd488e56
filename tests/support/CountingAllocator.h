#pragma once
// Counts every global operator new of a test executable, for tests that prove steady play
// allocates nothing. The replacement operators are definitions: include this header in exactly
// one source file of an executable.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace TestSupport {
/// Global operator new calls since the program started.
inline std::size_t g_allocations = 0;
}  // namespace TestSupport

void* operator new(std::size_t size) {
    ++TestSupport::g_allocations;
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
