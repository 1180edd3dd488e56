#pragma once
#include <cstring>
#include <type_traits>

namespace Engine {

/// A callable with no heap storage: an (object, member function) pair, a free function, or a
/// small trivially copyable lambda. Two delegates are the same handler when they bind the same
/// member function of the same object (or the same function, or byte-equal lambdas).
template <class... Args>
class Delegate {
public:
    Delegate() = default;

    template <class T, class C>
        requires std::is_base_of_v<C, T>
    static Delegate Bind(T* object, void (C::*method)(Args...)) {
        return Make(static_cast<C*>(object), method);
    }
    template <class T, class C>
        requires std::is_base_of_v<C, T>
    static Delegate Bind(const T* object, void (C::*method)(Args...) const) {
        return Make(static_cast<const C*>(object), method);
    }
    static Delegate Bind(void (*function)(Args...)) {
        Delegate d;
        static_assert(sizeof(function) <= kStorage);
        std::memcpy(d._storage, &function, sizeof(function));
        d._thunk = [](const unsigned char* s, Args... args) {
            void (*f)(Args...);
            std::memcpy(&f, s, sizeof(f));
            f(args...);
        };
        return d;
    }
    /// A lambda that captures at most a few pointers by value.
    template <class F>
        requires(std::is_trivially_copyable_v<F> && !std::is_pointer_v<F>)
    static Delegate FromCallable(F callable) {
        static_assert(sizeof(F) <= kStorage, "capture less: delegates hold no heap storage");
        Delegate d;
        std::memcpy(d._storage, &callable, sizeof(F));
        d._thunk = [](const unsigned char* s, Args... args) {
            alignas(F) unsigned char copy[sizeof(F)];
            std::memcpy(copy, s, sizeof(F));
            (*reinterpret_cast<F*>(copy))(args...);
        };
        return d;
    }

    void operator()(Args... args) const {
        if (_thunk) _thunk(_storage, args...);
    }
    explicit operator bool() const { return _thunk != nullptr; }
    friend bool operator==(const Delegate& a, const Delegate& b) {
        return a._thunk == b._thunk && std::memcmp(a._storage, b._storage, kStorage) == 0;
    }

private:
    static constexpr std::size_t kStorage = 32;
    using Thunk = void (*)(const unsigned char*, Args...);

    template <class O, class M>
    static Delegate Make(O* object, M method) {
        struct Bound {
            O* object;
            M method;
        };
        static_assert(sizeof(Bound) <= kStorage);
        Delegate d;
        Bound bound{object, method};
        std::memcpy(d._storage, &bound, sizeof(bound));
        d._thunk = [](const unsigned char* s, Args... args) {
            Bound b;
            std::memcpy(&b, s, sizeof(b));
            (b.object->*b.method)(args...);
        };
        return d;
    }

    alignas(8) unsigned char _storage[kStorage] = {};
    Thunk _thunk = nullptr;
};

/// A callback without arguments (the refresh callback of a purchase request, timed calls).
using Action = Delegate<>;

}  // namespace Engine
