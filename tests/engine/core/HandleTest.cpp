/*
 * Pins down how an index paired with a generation tells a live handle from a stale one.
 * HandleTable gives handles out and takes them back; SlotMap keeps values under such handles, so
 * an erased value stays out of reach even when its index serves a new one. The tag types are only
 * declared, since all they do is keep handles of different kinds apart at compile time.
 */
#include <gtest/gtest.h>

#include <type_traits>

#include "engine/core/Handle.h"

using namespace Engine;

namespace {
struct Apple;
struct Pear;
}  // namespace

// A handle of one kind cannot stand for another kind's.
static_assert(!std::is_convertible_v<Handle<Apple>, Handle<Pear>>);
// Rules out explicit construction too, which the convertibility check alone leaves open.
static_assert(!std::is_constructible_v<Handle<Pear>, Handle<Apple>>);

TEST(HandleTable, TheZeroHandleIsNullAndNeverValid) {
    HandleTable<Apple> table;
    EXPECT_TRUE(Handle<Apple>{}.IsNull());
    EXPECT_FALSE(table.IsValid({}));
    const Handle<Apple> first = table.Acquire();
    EXPECT_FALSE(first.IsNull()) << "index 0 is never given out";
    EXPECT_FALSE(table.IsValid({0, first.generation})) << "not even under a generation in use";
    EXPECT_FALSE(table.Release({}));
}

TEST(HandleTable, AReusedIndexComesBackUnderANewerGenerationAndTheOldHandleStaysInvalid) {
    HandleTable<Apple> table;
    const Handle<Apple> old = table.Acquire();
    const Handle<Apple> other = table.Acquire();
    EXPECT_TRUE(table.Release(old));
    EXPECT_FALSE(table.IsValid(old));
    EXPECT_FALSE(table.Release(old)) << "a second release of a stale handle does nothing";
    EXPECT_TRUE(table.IsValid(other)) << "other handles are untouched";

    const Handle<Apple> reused = table.Acquire();
    EXPECT_EQ(reused.index, old.index);
    EXPECT_GT(reused.generation, old.generation);
    EXPECT_TRUE(table.IsValid(reused));
    EXPECT_FALSE(table.IsValid(old)) << "a stale handle stays stale when its index is reused";
    // other and reused: the index that came back counts once.
    EXPECT_EQ(table.Count(), 2u);
    table.Release(reused);
    EXPECT_FALSE(table.IsInUse(reused.index));
    EXPECT_TRUE(table.IsInUse(other.index));
}

TEST(SlotMap, AValueIsReachedOnlyThroughTheHandleItWasInsertedUnder) {
    SlotMap<int, Apple> map(4);
    const Handle<Apple> a = map.Insert(10);
    const Handle<Apple> b = map.Insert(20);
    map.Erase(a);
    EXPECT_EQ(map.Get(a), nullptr);
    const Handle<Apple> c = map.Insert(30);
    EXPECT_EQ(c.index, a.index);
    EXPECT_EQ(map.Get(a), nullptr);
    ASSERT_NE(map.Get(c), nullptr);
    EXPECT_EQ(*map.Get(c), 30);
    int sum = 0;
    map.ForEach([&](Handle<Apple>, int value) { sum += value; });
    // 30 + 20: the erased 10 is skipped, and its slot holds the 30 now.
    EXPECT_EQ(sum, 50);
    EXPECT_EQ(*map.Get(b), 20);
}
