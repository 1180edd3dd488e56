// A component's subscriptions end with it: once destroyed (by hand or with its scene) it is never
// called again and leaves no handler behind, whatever kind of event it listened to.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Runtime.h"

using namespace Engine;

namespace {

// These two outlive each Runtime below, so a handler left behind in one round would still be there
// in the next.
Event<> g_static;
Event<float> g_withArgument;

class Listener final : public Component {
    RH_COMPONENT(Listener)
public:
    int calls = 0;
    void On() { ++calls; }
    void OnValue(float) { ++calls; }
    // Being const, it can count only in a mutable field; the test adds up both counters, since a
    // row uses just one of them.
    void OnValueConst(float) const { ++constCalls; }
    mutable int constCalls = 0;
};

class Host final : public Component {
    RH_COMPONENT(Host)
public:
    // Goes away with its component, unlike the global events, so it may be gone before its
    // listener is.
    Event<> OnSomething;
};

// One way to listen, as three steps that each round runs in turn. Subscribing takes live objects;
// raising and counting take a pointer, because they run again after the teardown.
struct Kind {
    std::string name;
    std::function<void(Listener&, Host&)> subscribe;
    std::function<void(Host*)> raise;  // the host is null once it went too
    std::function<std::size_t(Host*)> handlers;
};

}  // namespace

TEST(Subscriptions, ADestroyedSubscriberIsNeverCalledAndLeavesNoHandler) {
    const Kind kinds[] = {
        {"a static event", [](Listener& l, Host&) { g_static.Subscribe(&l, &Listener::On); },
         [](Host*) { g_static.Raise(); }, [](Host*) { return g_static.SubscriberCount(); }},
        {"a static event with an argument, twice",
         [](Listener& l, Host&) {
             // Subscribed twice on purpose: one teardown has to clear every entry this makes, so
             // taking out a single one would not be enough if both are held.
             g_withArgument.Subscribe(&l, &Listener::OnValue);
             g_withArgument.Subscribe(&l, &Listener::OnValue);
         },
         [](Host*) { g_withArgument.Raise(1.0f); }, [](Host*) { return g_withArgument.SubscriberCount(); }},
        {"a const handler", [](Listener& l, Host&) { g_withArgument.Subscribe(&l, &Listener::OnValueConst); },
         [](Host*) { g_withArgument.Raise(2.0f); }, [](Host*) { return g_withArgument.SubscriberCount(); }},
        {"a lambda that belongs to the listener",
         [](Listener& l, Host&) { g_static.Subscribe(l, Action::FromCallable([listener = &l] { listener->On(); })); },
         [](Host*) { g_static.Raise(); }, [](Host*) { return g_static.SubscriberCount(); }},
        {"an event of another component", [](Listener& l, Host& h) { h.OnSomething.Subscribe(&l, &Listener::On); },
         [](Host* h) {
             if (h) h->OnSomething.Raise();
         },
         [](Host* h) { return h ? h->OnSomething.SubscriberCount() : 0u; }},
    };
    for (const Kind& kind : kinds) {
        // Each row is tried with both ways for a component to end, since they tear down different
        // sets of objects.
        for (const bool byUnload : {false, true}) {
            SCOPED_TRACE(kind.name + (byUnload ? ", its scene unloaded" : ", destroyed"));
            Runtime rt;
            Listener* listener = nullptr;
            Ref<Host> host;
            rt.SetSceneSource([&](int index, Scene& s) {
                // Only scene 4 holds the pair, so loading scene 1 later just takes both away.
                if (index != 4) return;
                listener = s.CreateRoot("Listener")->AddComponent<Listener>();
                // Created last, unloaded first: with its scene, the event goes before its listener.
                host = s.CreateRoot("Host")->AddComponent<Host>();
            });
            rt.LoadScene(4);
            rt.Step(0.1);
            ASSERT_TRUE(listener && host);
            kind.subscribe(*listener, *host);
            kind.raise(host.Get());
            // Shows that the handler is really connected; without this, the silence after the
            // teardown would prove nothing.
            EXPECT_GT(listener->calls + listener->constCalls, 0);
            // The raw pointer dangles after the next step, so the Ref is what tells that the
            // listener is gone.
            Ref<Listener> alive = listener;
            if (byUnload) {
                rt.LoadScene(1);
            } else {
                // Only the listener's object goes, so the host and its event live on and the count
                // below is read from a living event.
                rt.Destroy(listener->GetSceneObject());
            }
            rt.Step(0.1);
            ASSERT_FALSE(alive);
            // After an unload the host is gone too, and the row for its event then answers 0
            // without touching it.
            EXPECT_EQ(kind.handlers(host.Get()), 0u);
            kind.raise(host.Get());  // would call into freed memory if the handler stayed
        }
    }
}

TEST(Subscriptions, AHandlerEndingItsOwnSubscriptionKeepsTheOthers) {
    Runtime rt;
    Listener* first = nullptr;
    Listener* second = nullptr;
    rt.CreateSceneNow(4, [&](Scene& s) {
        first = s.CreateRoot("First")->AddComponent<Listener>();
        second = s.CreateRoot("Second")->AddComponent<Listener>();
    });
    g_static.Subscribe(first, &Listener::On);
    g_static.Subscribe(second, &Listener::On);
    // Ends the subscription by hand before the component goes. The destroy that follows has
    // nothing of first's left to end and must not take second's handler instead.
    g_static.Unsubscribe(first, &Listener::On);
    rt.Destroy(first->GetSceneObject());
    rt.Step(0.1);
    g_static.Raise();
    EXPECT_EQ(second->calls, 1);
    EXPECT_EQ(g_static.SubscriberCount(), 1u);
    rt.Destroy(second->GetSceneObject());
    rt.Step(0.1);
    // Also leaves the shared event empty for whichever test comes next.
    EXPECT_EQ(g_static.SubscriberCount(), 0u);
}
