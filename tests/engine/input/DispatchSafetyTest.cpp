/*
 * Checks that touch and key events are delivered correctly while the set of listeners changes
 * under the dispatcher. Listeners write their names into a log, some of them remove or add
 * listeners or start a new touch from inside their own call-back, and the test compares the whole
 * log, so both the order and the absence of calls are checked. Many tests drop their own
 * references first, leaving the dispatcher as the owner, so that a removal during a call could
 * destroy the listener that is running. The key tests cover which listeners hear keys and in what
 * order.
 */
#include "tests/engine/director/TestEngine.h"

#include "engine/director/TransitionFade.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <ostream>
#include <functional>
#include <utility>

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;

// Three fixed listeners a, b, c asked in that order; `hook` runs inside a's began.
struct Trio {
    // The call-backs capture this object, so it must stay in place and outlive every event sent to
    // them. Priorities are 1, 2 and 3, and lower numbers are asked first.
    explicit Trio(EventDispatcher& events) : events(events) {
        for (int i = 0; i < 3; ++i) {
            std::string name(1, char('a' + i));
            auto l = EventListenerTouchOneByOne::create();
            l->onTouchBegan = [this, name, i](const Touch&) {
                log.push_back(name);
                // Logged before the hook runs, so "a" appears ahead of whatever the hook causes.
                // Returning true afterwards claims the touch even when the hook has just removed
                // this listener.
                if (i == 0 && hook) hook();
                return true;
            };
            l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + ".ended"); };
            events.addListenerWithFixedPriority(l, i + 1);
            listeners.push_back(l);
            raw.push_back(l.get());
        }
    }
    EventDispatcher& events;
    std::vector<Ref<EventListenerTouchOneByOne>> listeners;
    // Plain pointers that still name the listeners once the references above are cleared. They may
    // be used only while the dispatcher still holds the listener.
    std::vector<EventListener*> raw;
    std::function<void()> hook;
    Names log;
};

struct SafetyCase {
    const char* name;
    std::function<void(Trio&)> during;  // what a's began does
    // The complete logs of two taps: the change happens during the first, and the second shows the
    // lasting state.
    Names firstTouch, secondTouch;
};

// Test names show the case, not its bytes.
void PrintTo(const SafetyCase& c, std::ostream* out) { *out << c.name; }

// Runs the same two-tap test once for each entry of the table below.
class DuringDispatch : public ::testing::TestWithParam<SafetyCase> {};

TEST_P(DuringDispatch, ChangesAreSafe) {
    const SafetyCase& c = GetParam();
    TestEngine e;
    e.director().runWithScene(Scene::create());
    Trio t(e.events());
    bool once = true;
    // The hook fires on every began of a, but the change must happen only once; otherwise the
    // second tap would add another listener.
    t.hook = [&] {
        if (once) c.during(t);
        once = false;
    };
    t.listeners.clear();  // the dispatcher holds the only references now
    e.tap({1, 1});
    EXPECT_EQ(t.log, c.firstTouch);
    t.log.clear();
    e.tap({1, 1});
    EXPECT_EQ(t.log, c.secondTouch);
}

// Returns false, so this listener sees the touch begin without claiming it. That is why "new"
// appears in the expected log without a "new.ended".
Ref<EventListenerTouchOneByOne> namedListener(Trio& t, const std::string& name) {
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&t, name](const Touch&) {
        t.log.push_back(name);
        return false;
    };
    return l;
}

// A removed listener gets nothing more from the touch in progress: c is not even asked, and a gets
// no end although it returned true. Removing all of them stops the touch after "a", and the second
// tap logs nothing. A listener added with priority -5 comes before a, but only from the next touch
// on.
INSTANTIATE_TEST_SUITE_P(
    Input, DuringDispatch,
    ::testing::Values(
        SafetyCase{"removeOneNotYetAsked", [](Trio& t) { t.events.removeListener(t.raw[2]); },
                   {"a", "b", "a.ended", "b.ended"}, {"a", "b", "a.ended", "b.ended"}},
        SafetyCase{"removeItself", [](Trio& t) { t.events.removeListener(t.raw[0]); },
                   {"a", "b", "c", "b.ended", "c.ended"}, {"b", "c", "b.ended", "c.ended"}},
        SafetyCase{"removeAll", [](Trio& t) { t.events.removeAllListeners(); }, {"a"}, {}},
        SafetyCase{"addFirstWaitsForTheNextTouch",
                   [](Trio& t) { t.events.addListenerWithFixedPriority(namedListener(t, "new"), -5); },
                   {"a", "b", "c", "a.ended", "b.ended", "c.ended"},
                   {"new", "a", "b", "c", "a.ended", "b.ended", "c.ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Input, ListenerRemovedDuringBeganIsSkippedAtOnce) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    Trio t(e.events());
    // Fetched before the references are cleared, since the hook needs the pointers during the tap.
    EventListener* b = t.listeners[1].get();
    EventListener* a = t.listeners[0].get();
    // Two removals in one call: the next listener in line and the one that is running. The walk
    // must still reach c, and only c gets the end.
    t.hook = [&] {
        t.events.removeListener(b);
        t.events.removeListener(a);  // itself, while its call-back runs
    };
    t.listeners.clear();
    e.tap({1, 1});
    EXPECT_EQ(t.log, (Names{"a", "c", "c.ended"}));
}

TEST(Input, ClaimerRemovedBeforeTheEndGetsNoEnd) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    Trio t(e.events());
    // Began and ended are sent separately instead of through tap, so the removal falls between
    // them. All three have claimed the touch by then, yet b must not hear its end.
    e.events().touchBegan({1, 1});
    e.events().removeListener(t.listeners[1].get());
    e.events().touchEnded({1, 1});
    EXPECT_EQ(t.log, (Names{"a", "b", "c", "a.ended", "c.ended"}));
}

TEST(Input, NodeRemovedByItsOwnListenerIsSafe) {
    TestEngine e;
    Ref<Scene> scene = Scene::create();
    e.director().runWithScene(scene);
    Ref<Node> button = Node::create();
    scene->addChild(button.get());
    Node* raw = button.get();
    // The scene now holds the only reference to the button, so removing it from its parent lets it
    // go.
    button = nullptr;
    int ended = 0;
    auto l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [](const Touch&) { return true; };
    // Removes the node, and with it the listener, while this very call-back is running. The
    // dispatcher has to keep the listener alive until the call returns.
    l->onTouchEnded = [&, raw](const Touch&) {
        ++ended;
        raw->removeFromParent();
    };
    e.events().addListenerWithSceneGraphPriority(l, raw);
    // Likewise leaves the dispatcher as the listener's owner.
    l = nullptr;
    e.tap({1, 1});
    e.frames(1);
    e.tap({1, 1});
    // The second tap finds neither node nor listener, so the count stays at 1.
    EXPECT_EQ(ended, 1);
}

TEST(Input, ATouchStartedFromAClaimersMoveOrEndIsSafe) {
    // a, b and c claim every touch; a's move (or end) puts a new finger down once. From a move, the
    // new finger cancels the old one at once; from an end, it follows it. Either way the outer move
    // or end carries on to b and c, and the new finger keeps its claimers until it is cancelled.
    struct Case {
        const char* name;
        bool fromEnd;
        Names expected;
    };
    // In the move case the new finger cancels the old one for all three and is claimed by them
    // before b and c hear the outer move. The final end then belongs to the new finger, and the
    // last cancel finds nothing to cancel. In the end case the old finger is already ending, so
    // nothing is cancelled when the new one starts. That one stays down until the last cancel.
    const Case cases[] = {
        {"move", false,
         {"a", "b", "c", "a.moved", "a.cancelled", "b.cancelled", "c.cancelled", "a", "b", "c", "b.moved",
          "c.moved", "a.ended", "b.ended", "c.ended"}},
        {"end", true,
         {"a", "b", "c", "a.moved", "b.moved", "c.moved", "a.ended", "a", "b", "c", "b.ended", "c.ended",
          "a.cancelled", "b.cancelled", "c.cancelled"}},
    };
    for (const Case& c : cases) {
        TestEngine e;
        e.director().runWithScene(Scene::create());
        Trio t(e.events());
        bool once = true;
        auto again = [&] {
            // exchange clears the flag before the new touch begins, so a call-back reached from
            // inside it cannot start another.
            if (std::exchange(once, false)) t.events.touchBegan({5, 5});
        };
        for (size_t i = 0; i < t.listeners.size(); ++i) {
            // Replaces the ended call-back set by Trio and adds the other two; began stays as it
            // was and claims every touch.
            EventListenerTouchOneByOne& l = *t.listeners[i];
            std::string name(1, char('a' + i));
            const bool first = i == 0;
            l.onTouchMoved = [&t, &again, &c, name, first](const Touch&) {
                t.log.push_back(name + ".moved");
                if (first && !c.fromEnd) again();
            };
            l.onTouchEnded = [&t, &again, &c, name, first](const Touch&) {
                t.log.push_back(name + ".ended");
                if (first && c.fromEnd) again();
            };
            l.onTouchCancelled = [&t, name](const Touch&) { t.log.push_back(name + ".cancelled"); };
        }
        t.listeners.clear();
        e.events().touchBegan({1, 1});
        e.events().touchMoved({2, 2});
        e.events().touchEnded({3, 3});
        e.events().touchCancelled({4, 4});
        EXPECT_EQ(t.log, c.expected) << c.name;
    }
}

// --- Keys

TEST(Input, KeysReachEveryRunningKeyboardListener) {
    TestEngine e;
    Ref<Scene> scene = Scene::create();
    Ref<Node> hidden = Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden.get());
    Ref<Node> loose = Node::create();
    e.director().runWithScene(scene);
    // The loose node belongs to no scene, so its listener must stay silent. The hidden node is in
    // the running scene and hears keys even though it is invisible.
    Names log;
    auto make = [&](const std::string& name) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [&log, name](KeyCode k) { log.push_back(name + (k == KeyCode::Back ? " back" : " other")); };
        l->onKeyReleased = [&log, name](KeyCode) { log.push_back(name + " up"); };
        return l;
    };
    e.events().addListenerWithFixedPriority(make("fixed"), 1);
    e.events().addListenerWithSceneGraphPriority(make("scene"), scene.get());
    e.events().addListenerWithSceneGraphPriority(make("hidden"), hidden.get());
    e.events().addListenerWithSceneGraphPriority(make("loose"), loose.get());
    // Keys are not touches: they pass whatever the touch switch says.
    e.events().setEnabled(false);
    e.events().keyPressed(KeyCode::Back);
    e.events().keyReleased(KeyCode::Back);
    e.events().keyPressed(KeyCode::A);
    // The child comes before its parent, and the positive fixed priority comes last although it
    // was added first. Every listener gets each key, so none of them uses it up.
    EXPECT_EQ(log, (Names{"hidden back", "scene back", "fixed back", "hidden up", "scene up", "fixed up",
                          "hidden other", "scene other", "fixed other"}));
}

TEST(Input, DuringATransitionKeysReachBothScenesTheIncomingOneFirst) {
    TestEngine e;
    Ref<Scene> outgoing = Scene::create(), incoming = Scene::create();
    Ref<Node> button = Node::create();
    incoming->addChild(button.get());
    e.director().runWithScene(outgoing);
    Names log;
    auto make = [&](const std::string& name) {
        auto l = EventListenerKeyboard::create();
        l->onKeyPressed = [&log, name](KeyCode) { log.push_back(name); };
        return l;
    };
    e.events().addListenerWithSceneGraphPriority(make("outgoing"), outgoing.get());
    // The fade lasts one second; the single frame after it puts the transition in progress, which
    // the next check confirms.
    e.director().replaceScene(TransitionFade::create(1.0f, incoming));
    e.frames(1);
    ASSERT_TRUE(e.director().isInTransition());
    e.events().addListenerWithSceneGraphPriority(make("incoming"), incoming.get());
    e.events().addListenerWithSceneGraphPriority(make("button"), button.get());
    e.events().keyPressed(KeyCode::Back);
    // Lets the fade finish. The second key press then no longer reaches the outgoing scene, whose
    // listener was never removed by the test.
    e.frames(60);
    e.events().keyPressed(KeyCode::Back);
    // Within the incoming scene the button comes before the scene that holds it, both during the
    // fade and after it.
    EXPECT_EQ(log, (Names{"button", "incoming", "outgoing", "button", "incoming"}));
}

TEST(Input, KeyListenersDoNotHearTouchesNorTouchListenersKeys) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    int keys = 0, touches = 0;
    auto k = EventListenerKeyboard::create();
    k->onKeyPressed = [&](KeyCode) { ++keys; };
    auto t = EventListenerTouchOneByOne::create();
    t->onTouchBegan = [&](const Touch&) { ++touches; return false; };
    // Both listeners share one priority, so only their kind decides who hears what. One tap and
    // one key must count once each, on their own side.
    e.events().addListenerWithFixedPriority(k, 1);
    e.events().addListenerWithFixedPriority(t, 1);
    e.tap({1, 1});
    e.events().keyPressed(KeyCode::Enter);
    EXPECT_EQ(keys, 1);
    EXPECT_EQ(touches, 1);
}

} // namespace
} // namespace engine::testing
