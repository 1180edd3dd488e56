/*
 * Hands out blocks with a 16-byte header in front, which tells Release and Resize where a block
 * belongs without a lookup. Requests up to the largest class are rounded up to a class and served
 * from its free list, or from the C heap when that list is empty. One mutex guards the lists; the
 * C heap is called outside it.
 */
#include "engine/core/RecyclingHeap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>

namespace Engine::RecyclingHeap {

namespace {

// Classes hold blocks of 16, 32, 64, ... bytes up to 1 MiB; the header in front of a block says
// which class it belongs to, or that it came straight from the C heap.
constexpr int kClasses = 17;
constexpr std::size_t kLargest = kAlignment << (kClasses - 1);
constexpr uint32_t kDirect = 0xffffffffu;

struct alignas(kAlignment) Header {
    uint32_t sizeClass;
    std::size_t size;  // the usable size
};
static_assert(sizeof(Header) == kAlignment);

struct FreeBlock {
    FreeBlock* next;
};

struct Lists {
    std::mutex mutex;
    std::array<FreeBlock*, kClasses> free{};
};

Lists& TheLists() {
    static Lists* lists = new Lists;  // never destroyed: blocks may be given back during exit
    return *lists;
}

int ClassOf(std::size_t size) {
    // Rounds up to 16-byte units, then to a power of two: 100 bytes make 7 units, bit_width(6) is
    // 3, and class 3 holds 16 << 3 = 128 bytes. Size 0 counts as 1 and gets class 0.
    const std::size_t units = (std::max<std::size_t>(size, 1) + kAlignment - 1) / kAlignment;
    return std::bit_width(units - 1);
}

Header* HeaderOf(const void* block) {
    return reinterpret_cast<Header*>(static_cast<char*>(const_cast<void*>(block)) - sizeof(Header));
}

void* FromSystem(std::size_t usable, uint32_t sizeClass) {
    void* raw = std::aligned_alloc(kAlignment, sizeof(Header) + usable);
    if (!raw) return nullptr;
    auto* header = static_cast<Header*>(raw);
    header->sizeClass = sizeClass;
    header->size = usable;
    return header + 1;
}

}  // namespace

void* Allocate(std::size_t size) {
    if (size > kLargest) {
        // Leaves room for the rounding and the header, which could otherwise wrap a huge size
        // round to a small one.
        if (size > SIZE_MAX - 2 * kAlignment) return nullptr;
        return FromSystem((size + kAlignment - 1) / kAlignment * kAlignment, kDirect);
    }
    const int sizeClass = ClassOf(size);
    Lists& lists = TheLists();
    {
        std::lock_guard lock(lists.mutex);
        if (FreeBlock* block = lists.free[static_cast<std::size_t>(sizeClass)]) {
            lists.free[static_cast<std::size_t>(sizeClass)] = block->next;
            return block;
        }
    }
    return FromSystem(kAlignment << sizeClass, static_cast<uint32_t>(sizeClass));
}

void Release(void* block) {
    if (!block) return;
    Header* header = HeaderOf(block);
    if (header->sizeClass == kDirect) {
        std::free(header);
        return;
    }
    Lists& lists = TheLists();
    std::lock_guard lock(lists.mutex);
    auto* free = static_cast<FreeBlock*>(block);
    // The link overwrites the start of the caller's bytes; the header stays intact, so the block
    // keeps its class when reused.
    free->next = lists.free[header->sizeClass];
    lists.free[header->sizeClass] = free;
}

std::size_t UsableSize(const void* block) { return block ? HeaderOf(block)->size : 0; }

void* Resize(void* block, std::size_t size) {
    if (!block) return Allocate(size);
    const std::size_t old = UsableSize(block);
    // A pooled block shrinks in place only while more than half stays used: of 128 bytes, 65 stay
    // but 64 move to a smaller class.
    if (size <= old && (HeaderOf(block)->sizeClass == kDirect || size > old / 2)) return block;
    void* moved = Allocate(size);
    if (!moved) return nullptr;
    std::memcpy(moved, block, std::min(old, size));
    Release(block);
    return moved;
}

}  // namespace Engine::RecyclingHeap
