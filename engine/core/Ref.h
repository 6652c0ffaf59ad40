#pragma once

#include "engine/core/RefCounted.h"

#include <concepts>
#include <cstddef>
#include <functional>
#include <utility>

namespace engine {

// A strong handle to a RefCounted object: copying retains, dropping releases. Null is a valid value,
// and T::create(...) returns null when initialisation fails.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : p_(p) { if (p_) p_->retain(); }
    Ref(const Ref& o) : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    // Upcasts only; a downcast is written out with refCast.
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(const Ref<U>& o) : Ref(o.get()) {}
    template <class U>
        requires std::convertible_to<U*, T*>
    Ref(Ref<U>&& o) noexcept : p_(o.detach()) {}
    ~Ref() { if (p_) p_->release(); }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    // A named handle lends its object as a plain pointer; a temporary one does not, because its
    // object dies with it (Sprite* s = Sprite::create() would dangle). Write .get() to lend a
    // temporary's object for one call.
    operator T*() const& { return p_; }
    operator T*() const&& = delete;

    // Gives up ownership without releasing; used only to move between handle types.
    T* detach() { return std::exchange(p_, nullptr); }

private:
    T* p_ = nullptr;
};

// Allocates and wraps in one step: makeRef<Sprite>(...) is the first retain.
template <class T, class... Args> Ref<T> makeRef(Args&&... args) {
    return Ref<T>(new T(std::forward<Args>(args)...));
}

// The one written-out downcast of a handle, for objects whose type is known (clones, lookups).
template <class T, class U> Ref<T> refCast(const Ref<U>& r) { return Ref<T>(static_cast<T*>(r.get())); }

} // namespace engine

template <class T> struct std::hash<engine::Ref<T>> {
    size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
