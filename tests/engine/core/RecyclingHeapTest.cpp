// The recycling heap hands a given-back block out again for the next request of its size class,
// keeps contents across a resize, and serves requests past its largest class from the C heap.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/RecyclingHeap.h"

namespace RecyclingHeap = Engine::RecyclingHeap;

TEST(RecyclingHeap, GivenBackBlocksServeTheNextRequestsOfTheirSize) {
    for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{16}, std::size_t{17}, std::size_t{300},
                             std::size_t{5000}, std::size_t{1} << 20}) {
        void* first = RecyclingHeap::Allocate(size);
        ASSERT_NE(first, nullptr) << size;
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(first) % RecyclingHeap::kAlignment, 0u) << size;
        EXPECT_GE(RecyclingHeap::UsableSize(first), size) << size;
        std::memset(first, 0xab, RecyclingHeap::UsableSize(first));  // the whole block is usable
        RecyclingHeap::Release(first);
        void* again = RecyclingHeap::Allocate(size);
        EXPECT_EQ(again, first) << size;
        RecyclingHeap::Release(again);
    }
}

TEST(RecyclingHeap, ResizeKeepsTheContentsAndLargeBlocksWork) {
    auto* bytes = static_cast<unsigned char*>(RecyclingHeap::Allocate(40));
    for (int i = 0; i < 40; ++i) bytes[i] = static_cast<unsigned char>(i);
    void* same = RecyclingHeap::Resize(bytes, 50);  // within its 64-byte block
    EXPECT_EQ(same, bytes);
    auto* grown = static_cast<unsigned char*>(RecyclingHeap::Resize(same, 3'000'000));
    ASSERT_NE(grown, nullptr);
    EXPECT_GE(RecyclingHeap::UsableSize(grown), 3'000'000u);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(grown[i], i);
    grown[2'999'999] = 7;
    auto* shrunk = static_cast<unsigned char*>(RecyclingHeap::Resize(grown, 10));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(shrunk[i], i);
    RecyclingHeap::Release(shrunk);
    RecyclingHeap::Release(nullptr);
}
