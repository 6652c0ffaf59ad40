/*
 * Puts a NodeListenerTable and a std::map through the same 20000 random steps, with the map as the
 * model the table must match. Roughly two steps in three add a listener under a key; the others
 * take a key's whole list away and compare its length at once. Every thousandth step, and once
 * more at the end, the full contents are compared.
 */
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/NodeListenerTable.h"

#include <gtest/gtest.h>

#include <map>
#include <random>

namespace engine {
namespace {

// Keys are only compared, never followed, so any distinct addresses serve.
const Node* key(size_t i) {
    static char storage[4096];
    return reinterpret_cast<const Node*>(&storage[i]);
}

TEST(NodeListenerTable, AgreesWithAMapThroughRandomAddsAndRemovals) {
    NodeListenerTable table;
    std::map<const Node*, size_t> reference;  // key → how many listeners it holds
    // A fixed seed repeats the same sequence, so the step number in a failure can be reached
    // again.
    std::mt19937 random(7);
    for (int step = 0; step < 20000; ++step) {
        const Node* k = key(random() % 3000);
        if (random() % 3 != 0) {
            table.at(k).push_back(EventListenerKeyboard::create());
            ++reference[k];
        } else {
            NodeListenerTable::Listeners taken = table.take(k);
            // A key that was never added, or was already taken, must give an empty list.
            size_t expected = reference.count(k) ? reference[k] : 0;
            ASSERT_EQ(taken.size(), expected) << "step " << step;
            reference.erase(k);
        }
        if (step % 1000 == 0) {
            ASSERT_EQ(table.size(), reference.size());
            for (const auto& [k2, n] : reference) {
                NodeListenerTable::Listeners* found = table.find(k2);
                ASSERT_TRUE(found);
                ASSERT_EQ(found->size(), n);
            }
        }
    }
    size_t visited = 0;
    table.forEach([&](const Node* k, NodeListenerTable::Listeners& l) {
        ++visited;
        EXPECT_EQ(l.size(), reference.at(k));
    });
    EXPECT_EQ(visited, reference.size());
    // The steps draw keys below 3000, so 3500 was never added, though it still lies inside the
    // 4096 bytes of storage.
    EXPECT_EQ(table.find(key(3500)), nullptr);
}

} // namespace
} // namespace engine
