#pragma once

#include <cassert>

namespace engine {

// Base of every engine object that is shared: an intrusive count, starting at zero. Ref<T> holds it;
// nothing else retains or releases by hand.
class RefCounted {
public:
    RefCounted() = default;
    RefCounted(const RefCounted&) = delete;
    RefCounted& operator=(const RefCounted&) = delete;
    virtual ~RefCounted() { assert(refCount_ == 0 && "deleted while still referenced"); }

    void retain() const { ++refCount_; }
    void release() const {
        assert(refCount_ > 0);
        if (--refCount_ == 0) delete this;
    }
    int referenceCount() const { return refCount_; }

private:
    mutable int refCount_ = 0;
};

} // namespace engine
