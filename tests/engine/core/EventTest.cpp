/*
 * Checks which handlers an event runs, in what order, and what happens when the list changes or
 * the event is raised again during a raise; then copied actions, seeded random ranges, and the
 * layer and tag tables. Listeners write to a log owned by the test, so one comparison covers both
 * order and count. Random and Layers are used through static calls and keep their state between
 * tests, so each test sets what it relies on first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Layers.h"
#include "engine/core/Random.h"

using namespace Engine;

namespace {
struct Listener {
    std::vector<std::string>* log;
    std::string name;
    // Needed only by OnValueAndLeave, which uses it unchecked; the other handlers work with it
    // null.
    Event<int>* source = nullptr;
    void OnValue(int v) { log->push_back(name + std::to_string(v)); }
    void OnValueAndLeave(int v) {
        log->push_back(name + std::to_string(v));
        source->Unsubscribe(this, &Listener::OnValueAndLeave);
    }
    void Other(int) { log->push_back(name + "other"); }
};
}  // namespace

TEST(Event, SubscribingTwiceRunsTwiceAndUnsubscribeRemovesTheMostRecentEntry) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a"}, b{&log, "b"};
    e.Subscribe(&a, &Listener::OnValue);
    e.Subscribe(&b, &Listener::OnValue);
    e.Subscribe(&a, &Listener::OnValue);
    e.Raise(1);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "a1"}));
    log.clear();
    // The list is a, b, a. Dropping the last entry leaves a, b; dropping the first would log b2
    // before a2.
    e.Unsubscribe(&a, &Listener::OnValue);
    e.Unsubscribe(&a, &Listener::Other);  // not in the list: nothing happens
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"})) << "the last entry of a went, the first stayed";
}

TEST(Event, UnsubscribingDuringARaiseAppliesFromTheNextRaise) {
    std::vector<std::string> log;
    Event<int> e;
    Listener a{&log, "a", &e}, b{&log, "b", &e};
    e.Subscribe(&a, &Listener::OnValueAndLeave);
    e.Subscribe(&b, &Listener::OnValue);
    e.Raise(1);
    e.Raise(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a1", "b1", "b2"}));
}

// Both handlers raise again below 3. A raise of 3 makes 2 calls, a raise of 2 makes 2 * (1 + 2) =
// 6, and a raise of 1 makes 2 * (1 + 6) = 14.
TEST(Event, RaisingWithoutSubscribersDoesNothingAndNestedRaisesKeepTheirSnapshots) {
    Event<> empty;
    empty.Raise();
    EXPECT_FALSE(empty.HasSubscribers());

    Event<int> e;
    std::vector<int> seen;
    struct Nester {
        Event<int>* e;
        std::vector<int>* seen;
        void On(int v) {
            seen->push_back(v);
            if (v < 3) e->Raise(v + 1);
        }
    } n{&e, &seen}, m{&e, &seen};
    e.Subscribe(&n, &Nester::On);
    e.Subscribe(&m, &Nester::On);
    e.Raise(1);
    // Depth-first: each raise runs over its own snapshot of both handlers.
    EXPECT_EQ(seen.size(), 14u);
    EXPECT_EQ(seen.front(), 1);
}

TEST(Event, ActionsBindMembersAndSmallLambdas) {
    int count = 0;
    int* counter = &count;
    Action lambda = Action::FromCallable([counter] { ++*counter; });
    // The copy holds the same captured pointer, so both calls add to one count and the two compare
    // equal.
    Action same = lambda;
    lambda();
    same();
    EXPECT_EQ(count, 2);
    EXPECT_TRUE(lambda == same);
    EXPECT_FALSE(Action{});
}

TEST(Random, RangeExcludesTheUpperBoundAndEqualBoundsGiveTheLower) {
    Random::Seed(7);
    for (int i = 0; i < 1000; ++i) {
        int v = Random::Range(2, 5);
        ASSERT_GE(v, 2);
        ASSERT_LT(v, 5);
    }
    EXPECT_EQ(Random::Range(4, 4), 4);
    // Reversed bounds also give the first argument.
    EXPECT_EQ(Random::Range(6, 2), 6);
    Random::Seed(42);
    const int first = Random::Range(0, 1000000);
    Random::Seed(42);
    EXPECT_EQ(Random::Range(0, 1000000), first) << "seeded runs repeat";
}

TEST(Layers, NamesMapToIndicesAndMasks) {
    Layers::SetLayerNames({"Default", "Zombie", "Train"});
    EXPECT_EQ(Layers::NameToLayer("Train"), 2);
    EXPECT_EQ(Layers::NameToLayer("Nope"), -1);
    EXPECT_EQ(Layers::LayerToName(1), "Zombie");
    // Zombie is index 1 and Train index 2, so the mask is 2 + 4 = 0b110.
    EXPECT_EQ(Layers::GetMask({"Zombie", "Train", "Nope"}), 0b110u) << "unknown names add nothing";
    Layers::SetTags({"Zombie"});
    EXPECT_TRUE(Layers::IsTag("Untagged")) << "always a tag";
    // Puts plain tables back, since the names would otherwise carry over into later tests.
    Layers::SetLayerNames({"Default"});
    Layers::SetTags({});
}
