// Callback: a callable of one fixed signature, held in two pointers.
//
// An event keeps its first subscription's handler inside itself, and every soldier carries
// three events, so the handler's size is much of what a soldier costs. This keeps a callable of
// one pointer (a lambda capturing `this`, as every handler of a soldier's events is) in itself
// and a bigger one on the heap, with one pointer to the operations of its type where
// std::function keeps two. It only moves; it is never copied.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace hexfront {

template <class Signature>
class Callback;

template <class R, class... Args>
class Callback<R(Args...)> {
public:
    Callback() = default;
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, Callback> &&
                                                std::is_invocable_r_v<R, std::decay_t<F>&, Args...>>>
    Callback(F&& f) {  // NOLINT: made from any callable, as std::function is
        using Stored = std::decay_t<F>;
        if constexpr (kInline<Stored>) {
            new (room_) Stored(std::forward<F>(f));
            ops_ = &kInlineOps<Stored>;
        } else {
            *reinterpret_cast<Stored**>(room_) = new Stored(std::forward<F>(f));
            ops_ = &kHeapOps<Stored>;
        }
    }
    Callback(Callback&& other) noexcept { Take(other); }
    Callback& operator=(Callback&& other) noexcept {
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;
    ~Callback() { Reset(); }

    explicit operator bool() const { return ops_ != nullptr; }
    R operator()(Args... args) const { return ops_->invoke(room_, std::forward<Args>(args)...); }

private:
    static constexpr std::size_t kRoom = sizeof(void*);
    template <class F>
    static constexpr bool kInline =
        sizeof(F) <= kRoom && alignof(F) <= alignof(void*) && std::is_nothrow_move_constructible_v<F>;

    struct Ops {
        R (*invoke)(void* room, Args&&... args);
        void (*move)(void* to, void* from);  // into empty room; the source is left destroyed
        void (*destroy)(void* room);
    };
    template <class F>
    static constexpr Ops kInlineOps{
        [](void* room, Args&&... args) -> R { return (*static_cast<F*>(room))(std::forward<Args>(args)...); },
        [](void* to, void* from) {
            new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* room) { static_cast<F*>(room)->~F(); },
    };
    template <class F>
    static constexpr Ops kHeapOps{
        [](void* room, Args&&... args) -> R { return (**static_cast<F**>(room))(std::forward<Args>(args)...); },
        [](void* to, void* from) { *static_cast<F**>(to) = *static_cast<F**>(from); },
        [](void* room) { delete *static_cast<F**>(room); },
    };

    void Take(Callback& other) {
        if (!other.ops_) return;
        other.ops_->move(room_, other.room_);
        ops_ = other.ops_;
        other.ops_ = nullptr;
    }
    void Reset() {
        if (!ops_) return;
        ops_->destroy(room_);
        ops_ = nullptr;
    }

    alignas(void*) mutable unsigned char room_[kRoom];
    const Ops* ops_ = nullptr;  // the operations of the callable held; none when empty
};

}  // namespace hexfront
