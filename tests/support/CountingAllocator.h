#pragma once
// Counts every heap allocation of a test executable, for tests that prove steady play allocates
// nothing: malloc, calloc, realloc and the aligned forms, which operator new and every library of
// the process (Bullet, Detour, SQLite, the C++ runtime) reach through the C allocator. The
// definitions here take the place of the C library's for the whole process, so include this
// header in exactly one source file of an executable.
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace TestSupport {
inline std::atomic<std::size_t> g_allocations{0};
inline void CountAllocation() { g_allocations.fetch_add(1, std::memory_order_relaxed); }
/// Heap allocations since the program started, on any thread (a realloc counts as one).
inline std::size_t Allocations() { return g_allocations.load(std::memory_order_relaxed); }
}  // namespace TestSupport

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer owns the C allocator, so the count comes from its allocation hook instead.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*)(const volatile void*, std::size_t),
                                                         void (*)(const volatile void*));
namespace TestSupport {
inline void CountSanitizedAllocation(const volatile void*, std::size_t) { CountAllocation(); }
inline void IgnoreSanitizedFree(const volatile void*) {}  // the hooks come in pairs
[[maybe_unused]] static const int g_countingHookInstalled =
    __sanitizer_install_malloc_and_free_hooks(&CountSanitizedAllocation, &IgnoreSanitizedFree);
}  // namespace TestSupport
#else
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* p, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* p);
}

extern "C" {
void* malloc(std::size_t size) noexcept {
    TestSupport::CountAllocation();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    TestSupport::CountAllocation();
    return __libc_calloc(count, size);
}
void* realloc(void* p, std::size_t size) noexcept {
    TestSupport::CountAllocation();
    return __libc_realloc(p, size);
}
void free(void* p) noexcept { __libc_free(p); }
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    TestSupport::CountAllocation();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    TestSupport::CountAllocation();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    TestSupport::CountAllocation();
    void* p = __libc_memalign(alignment, size);
    if (!p) return ENOMEM;
    *out = p;
    return 0;
}
}
#endif
