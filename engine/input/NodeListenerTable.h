#pragma once

#include "engine/core/Ref.h"
#include "engine/input/EventListener.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

class Node;

// The scene-graph listeners by node: an open-addressing table keyed by the node's address. The
// dispatcher looks up every node of the tree at each touch began, most of them without listeners,
// so the miss must be cheap: one multiply and, at under half full, a probe or two.
class NodeListenerTable {
public:
    using Listeners = std::vector<Ref<EventListener>>;

    Listeners* find(const Node* node) {
        if (slots_.empty()) return nullptr;
        for (size_t i = home(node);; i = (i + 1) & mask()) {
            if (slots_[i].node == node) return &slots_[i].listeners;
            if (!slots_[i].node) return nullptr;
        }
    }

    Listeners& at(const Node* node) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        size_t i = home(node);
        for (; slots_[i].node && slots_[i].node != node; i = (i + 1) & mask()) {}
        if (!slots_[i].node) {
            slots_[i].node = node;
            ++count_;
        }
        return slots_[i].listeners;
    }

    // Takes the node's listeners out of the table.
    Listeners take(const Node* node) {
        if (slots_.empty()) return {};
        size_t i = home(node);
        for (; slots_[i].node != node; i = (i + 1) & mask())
            if (!slots_[i].node) return {};
        Listeners out = std::move(slots_[i].listeners);
        slots_[i] = {};
        --count_;
        // Shift later members of the run back so that no search stops early at the hole.
        for (size_t j = (i + 1) & mask(); slots_[j].node; j = (j + 1) & mask()) {
            size_t h = home(slots_[j].node);
            bool movable = (j > i) ? (h <= i || h > j) : (h <= i && h > j);
            if (movable) {
                slots_[i] = std::move(slots_[j]);
                slots_[j] = {};
                i = j;
            }
        }
        return out;
    }

    template <class F> void forEach(F f) {
        for (Slot& s : slots_)
            if (s.node) f(s.node, s.listeners);
    }

    void clear() {
        slots_.clear();
        count_ = 0;
    }
    size_t size() const { return count_; }

private:
    struct Slot {
        const Node* node = nullptr;
        Listeners listeners;
    };

    size_t mask() const { return slots_.size() - 1; }
    size_t home(const Node* node) const {
        // Fibonacci hashing of the address; the low bits of heap addresses carry little.
        return size_t((uint64_t(reinterpret_cast<uintptr_t>(node)) * 0x9E3779B97F4A7C15ull) >> 32) & mask();
    }
    void grow() {
        std::vector<Slot> old = std::move(slots_);
        slots_.assign(old.empty() ? 16 : old.size() * 2, Slot{});
        count_ = 0;
        for (Slot& s : old)
            if (s.node) at(s.node) = std::move(s.listeners);
    }

    std::vector<Slot> slots_;
    size_t count_ = 0;
};

} // namespace engine
