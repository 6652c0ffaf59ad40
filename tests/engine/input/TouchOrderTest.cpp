/*
 * Sends touches through a TestEngine's dispatcher and checks which listeners are called and in
 * what order. TouchRecorder makes listeners that append to one shared log, and Tree supplies named
 * nodes to hang them on. Most tests put a scene on the director, register listeners, then compare
 * the names from began(), which sends a whole touch but returns only the calls made by its start.
 * Tests that care about moves, ends or cancels call the dispatcher themselves and read the log
 * directly.
 */
#include "tests/engine/director/TestEngine.h"

#include "engine/input/EventListenerTouchOneByOne.h"

#include <gtest/gtest.h>

#include <ostream>
#include <map>

namespace engine::testing {
namespace {

using Names = std::vector<std::string>;

// Listeners that write their name into a shared list on every call; each answers the began with
// its own `claims` flag.
class TouchRecorder {
public:
    explicit TouchRecorder(EventDispatcher& events) : events_(events) {}

    // The began call-back logs the bare name and the later ones add a suffix, so one log shows
    // both listener and phase. The call-backs hold a plain pointer to this recorder, which must
    // therefore be alive whenever a touch is delivered.
    Ref<EventListenerTouchOneByOne> make(const std::string& name, bool claims = false, bool swallows = false) {
        auto l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](const Touch&) {
            log.push_back(name);
            return claims;
        };
        l->onTouchMoved = [this, name](const Touch&) { log.push_back(name + ".moved"); };
        l->onTouchEnded = [this, name](const Touch&) { log.push_back(name + ".ended"); };
        l->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + ".cancelled"); };
        return l;
    }
    // The returned pointer owns nothing, since the local Ref ends here. A caller that needs the
    // listener after it is unregistered takes its own Ref, as ListenerGoesWithItsNode does.
    EventListenerTouchOneByOne* onNode(Node* node, const std::string& name, bool claims = false,
                                       bool swallows = false) {
        auto l = make(name, claims, swallows);
        events_.addListenerWithSceneGraphPriority(l, node);
        return l.get();
    }
    EventListenerTouchOneByOne* fixed(int priority, const std::string& name, bool claims = false,
                                      bool swallows = false) {
        auto l = make(name, claims, swallows);
        events_.addListenerWithFixedPriority(l, priority);
        return l.get();
    }
    // Clears the log first, so anything recorded earlier is lost. The names are copied before the
    // touch ends because a claiming listener would then add its ".ended" entry. Ending the touch
    // leaves no finger down for the next call.
    Names began(Vec2 p = {}) {
        log.clear();
        events_.touchBegan(p);
        Names result = log;
        events_.touchEnded(p);
        return result;
    }

    // Also holds what came after the copy made in began(), until the next began() clears it.
    Names log;

private:
    EventDispatcher& events_;
};

// A small tree: which listener is asked first depends on z-order and insertion, not on the order
// listeners were added.
//
//   scene
//   ├── back (z -1)
//   ├── panel (z 0)          ← its own listener
//   │   ├── under (z -2)
//   │   ├── left (z 0)
//   │   ├── right (z 0, added after left)
//   │   │   └── badge (z -1 under right)
//   │   └── top (z 5)
//   └── front (z 2)
struct Tree {
    Ref<Scene> scene = Scene::create();
    std::map<std::string, Node*> nodes;

    // Once the local Ref goes, the parent's hold is what keeps the node alive, so `nodes` can
    // store plain pointers only for nodes that stay in the tree. A test that detaches one takes a
    // Ref first.
    Node* add(Node* parent, const std::string& name, int z) {
        Ref<Node> n = Node::create();
        parent->addChild(n.get(), z);
        nodes[name] = n.get();
        return n.get();
    }
    // left and right share z 0, so the order of these two calls decides which is in front: right,
    // added later, is asked before left.
    Tree() {
        add(scene.get(), "back", -1);
        Node* panel = add(scene.get(), "panel", 0);
        add(panel, "under", -2);
        add(panel, "left", 0);
        Node* right = add(panel, "right", 0);
        add(right, "badge", -1);
        add(panel, "top", 5);
        add(scene.get(), "front", 2);
    }
};

// No listener here claims the touch, so none can stop it and the log shows the complete order. A
// node is asked after its children at z 0 or above and before those with a negative z: right comes
// before badge (z -1), and panel comes after left but before under (z -2).
TEST(TouchOrder, SceneGraphListenersAreAskedFrontMostFirst) {
    TestEngine e;
    Tree t;
    e.director().runWithScene(t.scene);
    TouchRecorder r(e.events());
    // Added in an order unrelated to the tree.
    for (const char* name : {"badge", "back", "top", "under", "panel", "front", "left", "right"})
        r.onNode(t.nodes[name], name);
    EXPECT_EQ(r.began(), (Names{"front", "top", "right", "badge", "left", "panel", "under", "back"}));

    // Reordering the tree reorders the asking.
    t.nodes["back"]->setLocalZOrder(3);
    // back at 3 now passes front at 2. left at 1 passes right at 0 but stays behind top at 5, and
    // badge still follows its parent right.
    t.nodes["left"]->setLocalZOrder(1);
    EXPECT_EQ(r.began(), (Names{"back", "front", "top", "left", "right", "badge", "panel", "under"}));
}

TEST(TouchOrder, FixedPrioritiesGoAroundTheSceneGraph) {
    TestEngine e;
    Tree t;
    e.director().runWithScene(t.scene);
    TouchRecorder r(e.events());
    r.fixed(10, "+10");
    r.fixed(-1, "-1");
    r.onNode(t.nodes["front"], "front");
    r.fixed(-20, "-20");
    r.fixed(1, "+1");
    r.onNode(t.nodes["back"], "back");
    r.fixed(-1, "-1 later");
    // Negative priorities run before the node listeners and positive ones after them, lowest
    // number first. Equal priorities keep the order of registration, so "-1" precedes "-1 later"
    // even though -20 was registered between them.
    EXPECT_EQ(r.began(), (Names{"-20", "-1", "-1 later", "front", "back", "+1", "+10"}));
}

struct HiddenCase {
    const char* name;
    const char* hidden;  // the node hidden before the touch
    Names asked;
};

// Test names show the case, not its bytes.
void PrintTo(const HiddenCase& c, std::ostream* out) { *out << c.name; }

class HiddenNodes : public ::testing::TestWithParam<HiddenCase> {};

// Listeners sit on panel, right, badge and front only. Hiding a node silences it and everything
// beneath it: hiding right also drops badge, and hiding panel drops all three. back has no
// listener and none of the others is below it, so hiding it changes nothing.
TEST_P(HiddenNodes, TakeNoTouches) {
    const HiddenCase& c = GetParam();
    TestEngine e;
    Tree t;
    e.director().runWithScene(t.scene);
    TouchRecorder r(e.events());
    for (const char* name : {"panel", "right", "badge", "front"}) r.onNode(t.nodes[name], name);
    t.nodes[c.hidden]->setVisible(false);
    EXPECT_EQ(r.began(), c.asked);
}

INSTANTIATE_TEST_SUITE_P(TouchOrder, HiddenNodes,
                         ::testing::Values(HiddenCase{"leaf", "badge", {"front", "right", "panel"}},
                                           HiddenCase{"parentHidesSubtree", "panel", {"front"}},
                                           HiddenCase{"middle", "right", {"front", "panel"}},
                                           HiddenCase{"listenerlessAncestor", "back", {"front", "right", "badge", "panel"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TouchOrder, NodesOffTheRunningSceneTakeNoTouches) {
    TestEngine e;
    Tree t;
    e.director().runWithScene(t.scene);
    TouchRecorder r(e.events());
    Ref<Node> loose = Node::create();
    // loose never gets a parent, so its listener is registered but is not asked.
    r.onNode(loose.get(), "loose");
    r.onNode(t.nodes["front"], "front");
    r.onNode(t.nodes["left"], "left");
    EXPECT_EQ(r.began(), (Names{"front", "left"}));

    // Taken off without cleanup: its listener pauses, and resumes when it is back.
    Ref<Node> left(t.nodes["left"]);
    // The Ref taken above keeps the node alive while it has no parent. The same Ref carries it
    // through the second removal.
    left->removeFromParent(false);
    EXPECT_EQ(r.began(), (Names{"front"}));
    t.nodes["panel"]->addChild(left.get());
    EXPECT_EQ(r.began(), (Names{"front", "left"}));

    // Taken off with cleanup: its listener is gone for good.
    left->removeFromParent(true);
    // Being back in the tree is not enough this time: cleanup ended the registration, so the node
    // would need a listener registered anew.
    t.nodes["panel"]->addChild(left.get());
    EXPECT_EQ(r.began(), (Names{"front"}));
}

TEST(TouchOrder, CoveredSceneTakesNoTouches) {
    TestEngine e;
    Ref<Scene> below = Scene::create(), above = Scene::create();
    TouchRecorder r(e.events());
    // Both listeners are registered before either scene runs, so being asked depends on the scene
    // being on stage at the time of the touch, not at registration.
    r.onNode(below.get(), "below");
    r.onNode(above.get(), "above");
    e.director().runWithScene(below);
    e.director().pushScene(above);
    // A frame runs after each scene change and before the next touch, so the test does not depend
    // on the change taking effect at once.
    e.frames(1);
    EXPECT_EQ(r.began(), (Names{"above"}));
    e.director().popScene();
    e.frames(1);
    EXPECT_EQ(r.began(), (Names{"below"}));
}

// --- Claiming and swallowing

struct ClaimCase {
    const char* name;
    // Only these three flags vary. The back listener never swallows, and the "after" listener
    // always claims.
    bool frontClaims, frontSwallows, backClaims;
    Names log;  // began, then a move, then the end
};

// Test names show the case, not its bytes.
void PrintTo(const ClaimCase& c, std::ostream* out) { *out << c.name; }

class Claiming : public ::testing::TestWithParam<ClaimCase> {};

// front (z 1) is asked before back (z 0), and the fixed listener at 1 comes last, so "after" in
// the log proves that the touch got past both nodes. It claims, so it also shows up in the later
// phases whenever it was asked.
TEST_P(Claiming, OnlyClaimersFollowTheTouch) {
    const ClaimCase& c = GetParam();
    TestEngine e;
    Ref<Scene> scene = Scene::create();
    Ref<Node> back = Node::create(), front = Node::create();
    scene->addChild(back.get(), 0);
    scene->addChild(front.get(), 1);
    e.director().runWithScene(scene);
    TouchRecorder r(e.events());
    r.onNode(front.get(), "front", c.frontClaims, c.frontSwallows);
    r.onNode(back.get(), "back", c.backClaims, false);
    r.fixed(1, "after", true);
    // The three phases are sent by hand because began() would clear the log and return only the
    // first of them.
    e.events().touchBegan({1, 1});
    e.events().touchMoved({2, 2});
    e.events().touchEnded({3, 3});
    EXPECT_EQ(r.log, c.log);
}

// Swallowing counts only together with a claim: in "swallowedByFront" the others never hear of the
// touch, while in "refusedSwallowerLetsItPass" they are still asked. Each phase goes round all the
// claimers, in the order they were asked, before the next phase starts.
INSTANTIATE_TEST_SUITE_P(
    TouchOrder, Claiming,
    ::testing::Values(
        ClaimCase{"swallowedByFront", true, true, true, {"front", "front.moved", "front.ended"}},
        ClaimCase{"sharedWithoutSwallow", true, false, true,
                  {"front", "back", "after", "front.moved", "back.moved", "after.moved", "front.ended",
                   "back.ended", "after.ended"}},
        ClaimCase{"refusedSwallowerLetsItPass", false, true, false,
                  {"front", "back", "after", "after.moved", "after.ended"}},
        ClaimCase{"refusalGetsNoMoves", false, false, true,
                  {"front", "back", "after", "back.moved", "after.moved", "back.ended", "after.ended"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TouchOrder, TouchCarriesItsLocations) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    // Holds copies, so each entry keeps the locations as they were at the time of its call.
    std::vector<Touch> seen;
    auto l = EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that, the moved and ended call-backs would not run.
    l->onTouchBegan = [&](const Touch& t) { seen.push_back(t); return true; };
    l->onTouchMoved = [&](const Touch& t) { seen.push_back(t); };
    l->onTouchEnded = [&](const Touch& t) { seen.push_back(t); };
    e.events().addListenerWithFixedPriority(l, -1);
    e.events().touchBegan({10, 20});
    e.events().touchMoved({15, 25});
    e.events().touchEnded({30, 40});
    // This touch is left open. It only supplies a fourth entry with a new id and a new start.
    e.events().touchBegan({5, 5});
    // Asserted, not just expected, because the lines below index up to seen[3].
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].location(), Vec2(10, 20));
    // A touch that has just begun has no earlier point, so its previous location equals its
    // location. From then on the previous location trails by one call, giving a delta of (15-10,
    // 25-20) for the move, while the start stays at (10, 20).
    EXPECT_EQ(seen[0].previousLocation(), Vec2(10, 20));
    EXPECT_EQ(seen[1].location(), Vec2(15, 25));
    EXPECT_EQ(seen[1].previousLocation(), Vec2(10, 20));
    EXPECT_EQ(seen[1].delta(), Vec2(5, 5));
    EXPECT_EQ(seen[2].location(), Vec2(30, 40));
    EXPECT_EQ(seen[2].previousLocation(), Vec2(15, 25));
    EXPECT_EQ(seen[2].startLocation(), Vec2(10, 20));
    EXPECT_EQ(seen[0].id(), seen[2].id());
    EXPECT_NE(seen[3].id(), seen[0].id()) << "each touch has its own id";
    EXPECT_EQ(seen[3].startLocation(), Vec2(5, 5));
}

TEST(TouchOrder, DisabledDispatcherDeliversNothingAndCancelsTheFingerDown) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    TouchRecorder r(e.events());
    r.fixed(1, "l", true);
    e.events().touchBegan({1, 1});
    // Disabling with a finger down cancels the touch at once. The move, end and new touch that
    // follow add nothing to the log, so "l.cancelled" stays its last entry.
    e.events().setEnabled(false);
    EXPECT_FALSE(e.events().hasActiveTouch());
    e.events().touchMoved({2, 2});
    e.events().touchEnded({2, 2});
    e.events().touchBegan({3, 3});
    EXPECT_EQ(r.log, (Names{"l", "l.cancelled"}));
    e.events().setEnabled(true);
    // Switching back on needs no new registration: the same listener answers the next touch.
    EXPECT_EQ(r.began(), (Names{"l"}));
}

TEST(TouchOrder, DisabledListenerIsSkipped) {
    TestEngine e;
    e.director().runWithScene(Scene::create());
    TouchRecorder r(e.events());
    r.fixed(1, "a");
    r.fixed(2, "b")->setEnabled(false);
    EXPECT_EQ(r.began(), (Names{"a"}));
}

TEST(TouchOrder, ListenerGoesWithItsNode) {
    TestEngine e;
    Ref<Scene> scene = Scene::create();
    e.director().runWithScene(scene);
    TouchRecorder r(e.events());
    Ref<EventListenerTouchOneByOne> kept;
    {
        Ref<Node> n = Node::create();
        scene->addChild(n.get());
        // This Ref lets the listener be inspected after its node has gone. node() must read as
        // null by then, because the test's own hold on the node ends with the inner block.
        kept = r.onNode(n.get(), "n");
        n->removeFromParent();
        e.frames(1);
    }
    EXPECT_FALSE(kept->isRegistered());
    EXPECT_EQ(kept->node(), nullptr);
    EXPECT_TRUE(r.began().empty());
}

TEST(TouchOrder, RegisteringTwiceOrWithoutANodeIsRefused) {
    TestEngine e;
    setLogQuiet(true);
    // The count may already be above zero from other tests, so only the difference is checked. It
    // still rises while the log is quiet.
    int before = warningCount();
    TouchRecorder r(e.events());
    auto l = r.fixed(1, "l");
    e.events().addListenerWithFixedPriority(Ref<EventListener>(l), 2);
    e.events().addListenerWithSceneGraphPriority(r.make("x"), nullptr);
    setLogQuiet(false);
    EXPECT_EQ(warningCount() - before, 2);
    e.director().runWithScene(Scene::create());
    // A single "l" shows that the refused second registration neither added a duplicate nor
    // removed the first, and the listener without a node is absent.
    EXPECT_EQ(r.began(), (Names{"l"}));
}

} // namespace
} // namespace engine::testing
