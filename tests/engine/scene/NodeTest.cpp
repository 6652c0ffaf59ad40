/*
 * Checks the scene graph: how transforms compose, how children are sorted, found, entered and
 * removed, how opacity, colour and visibility pass down, and what quads and pixels come out of a
 * sprite. The suite names are aliases of one fixture, which builds an Engine before each test body
 * and destroys it afterwards. Drawing is observed by visiting a tree with a NullRenderer and
 * reading its quad count. Nodes taken from a parent live on until the engine drains its releases,
 * so the test of destruction drains by hand to stand for the end of a frame.
 */
#include "engine/Engine.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The directory carries the test's name, so tests do not share files. Member initialisers may ask
// for it because gtest sets the current test before it constructs the fixture.
struct EngineFixture : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("coral-node-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::unique_ptr<Engine> engine;
    void SetUp() override {
        EngineConfig c;
        c.resourceDir = dir.string();
        // The writable directory lies inside the resource directory, so TearDown has one tree to
        // delete.
        c.writableDir = (dir / "data").string();
        engine = std::make_unique<Engine>(std::move(c));
    }
    void TearDown() override {
        // The engine goes before its directory does. Refs local to a test body are released
        // earlier still, while the engine is alive.
        engine.reset();
        std::filesystem::remove_all(dir);
    }
    static Ref<Texture> picture(int w, int h) {
        // Opaque white, four bytes a pixel; the cast comes first so that the product is computed
        // in size_t and not in int.
        std::vector<uint8_t> px(size_t(w) * h * 4, 255);
        return Texture::createFromStraightRgba("test.png", w, h, px.data());
    }
};

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
}

using NodeTransform = EngineFixture;

TEST_F(NodeTransform, AnchorPositionScaleAndClockwiseRotationMapPoints) {
    // Each expected point is position + rotation(scale * (local − anchor * size)). With a centred
    // anchor and scaleX 2, local (100, 50) is (50, 25) from the anchor, becomes (100, 25) when
    // scaled and lands on (300, 325).
    struct Case {
        Vec2 anchor;
        float scaleX, scaleY, rotation;
        Vec2 local, expectedInParent;
    };
    // A 100x50 node at (200, 300).
    const Case cases[] = {
        {{0, 0}, 1, 1, 0, {0, 0}, {200, 300}},
        {{0.5f, 0.5f}, 1, 1, 0, {0, 0}, {150, 275}},
        {{0.5f, 0.5f}, 1, 1, 0, {50, 25}, {200, 300}},
        {{0.5f, 0.5f}, 2, 1, 0, {100, 50}, {300, 325}},
        {{0, 0}, 1, 1, 90, {10, 0}, {200, 290}}, // clockwise: +x turns to −y
        {{0, 0}, 1, 1, -90, {10, 0}, {200, 310}},
        {{0.5f, 0.5f}, 1, 1, 180, {100, 50}, {150, 275}},
    };
    for (const Case& c : cases) {
        Ref<Node> n = Node::create();
        n->setContentSize({100, 50});
        n->setPosition(200, 300);
        n->setAnchorPoint(c.anchor);
        n->setScaleX(c.scaleX);
        n->setScaleY(c.scaleY);
        n->setRotation(c.rotation);
        expectNear(n->nodeToParentTransform().apply(c.local), c.expectedInParent);
        // The same pair read backwards shows that the second transform is the inverse of the
        // first.
        expectNear(n->parentToNodeTransform().apply(c.expectedInParent), c.local);
    }
}

TEST_F(NodeTransform, WorldConversionComposesParentsAndBoundingBoxIsInParentSpace) {
    Ref<Node> parent = Node::create();
    parent->setPosition(100, 100);
    parent->setScale(2);
    Ref<Sprite> child = Sprite::createWithTexture(picture(20, 10));
    child->setPosition(10, 10); // centre at (10, 10) of the parent
    parent->addChild(child);
    // The child's local (10, 5) is its centre, which sits at (10, 10) in the parent; doubled and
    // moved by (100, 100) that gives (120, 120).
    expectNear(child->convertToWorldSpace({10, 5}), {120, 120});
    expectNear(child->convertToNodeSpace({120, 120}), {10, 5});
    Rect box = child->boundingBox();
    // The centre (10, 10) less half the size gives the corner (0, 5). The parent's scale of 2 must
    // not show here.
    EXPECT_EQ(box, Rect(0, 5, 20, 10));
    child->setRotation(90);
    box = child->boundingBox();
    // A quarter turn swaps width and height, within the rounding of the rotation.
    EXPECT_NEAR(box.size.width, 10, 1e-3f);
    EXPECT_NEAR(box.size.height, 20, 1e-3f);
}

TEST_F(NodeTransform, ScenesAndLayersIgnoreTheirAnchorAndFillTheWindow) {
    Ref<Scene> scene = Scene::create();
    Ref<Layer> layer = Layer::create();
    // The casts give the braced list a single element type, without which the loop could not
    // deduce it.
    for (Node* n : {static_cast<Node*>(scene.get()), static_cast<Node*>(layer.get())}) {
        EXPECT_EQ(n->contentSize(), Size(640, 960));
        expectNear(n->convertToWorldSpace({0, 0}), {0, 0});
    }
    layer->setPosition(10, 20);
    expectNear(layer->convertToWorldSpace({0, 0}), {10, 20});
}

using NodeTree = EngineFixture;

TEST_F(NodeTree, ZOrderSortsAndInsertionOrderBreaksTies) {
    Ref<Node> root = Node::create();
    std::vector<std::pair<int, std::string>> adds = {{1, "a"}, {0, "b"}, {1, "c"}, {-1, "d"}, {0, "e"}};
    for (auto& [z, name] : adds) {
        Ref<Node> n = Node::create();
        root->addChild(n, z, name);
    }
    std::string order;
    for (const Ref<Node>& c : root->children()) order += c->name();
    // Sorted by z: d at −1, then b and e at 0, then a and c at 1, with equals in the order they
    // were added.
    EXPECT_EQ(order, "dbeac");
    root->childByName("b")->setLocalZOrder(1); // re-ordering puts it after equals
    order.clear();
    for (const Ref<Node>& c : root->children()) order += c->name();
    EXPECT_EQ(order, "deacb");
}

TEST_F(NodeTree, LookupByTagAndNameAndDeepSearch) {
    Ref<Node> root = Node::create();
    Ref<Node> a = Node::create();
    Ref<Node> b = Node::create();
    root->addChild(a, 0, 7);
    a->addChild(b, 0, "deep");
    b->setTag(9);
    EXPECT_EQ(root->childByTag(7), a.get());
    // b is a grandchild, so the search of direct children must not find it; only the deep searches
    // go down to it. Its tag was set after it was added, so lookups have to see later changes.
    EXPECT_EQ(root->childByTag(9), nullptr);
    EXPECT_EQ(root->findDescendantByTag(9), b.get());
    EXPECT_EQ(root->findDescendantByName("deep"), b.get());
}

struct Recorder : Node {
    // Not owned: the log must outlive the node, whose destructor still writes to it.
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* l) : log(l) {}
    void onEnter() override {
        // Logged before the base call, which passes the event on to the children, so a parent's
        // line comes before its child's.
        log->push_back(name() + ":enter");
        Node::onEnter();
    }
    void onExit() override {
        log->push_back(name() + ":exit");
        Node::onExit();
    }
    ~Recorder() override { log->push_back(name() + ":gone"); }
};

TEST_F(NodeTree, EnterAndExitReachTheSubtreeAndRemovalIsDeferredToTheFrameEnd) {
    std::vector<std::string> log;
    Ref<Scene> scene = Scene::create();
    // The scene has to be running already, so that adding a child to it enters that child's
    // subtree at once.
    scene->onEnter();
    Ref<Recorder> parent = makeRef<Recorder>(&log);
    parent->setName("p");
    Ref<Recorder> child = makeRef<Recorder>(&log);
    child->setName("c");
    parent->addChild(child);
    Recorder* raw = child.get();
    // Leaves the parent as the child's only owner, so its removal decides when the child dies.
    child = nullptr;
    scene->addChild(parent);
    // Adding c to p logged nothing, as p was not running yet. The extra parentheses keep the macro
    // from splitting its arguments at the commas in the braces.
    EXPECT_EQ(log, (std::vector<std::string>{"p:enter", "c:enter"}));
    EXPECT_TRUE(raw->isRunning());

    log.clear();
    // The exit comes at once but the release waits, which is why raw may still be read below.
    parent->removeChild(raw);
    EXPECT_EQ(log, (std::vector<std::string>{"c:exit"}));
    EXPECT_EQ(parent->childCount(), 0u);
    EXPECT_EQ(raw->parent(), nullptr);
    engine->drainReleases(); // the end of the frame
    EXPECT_EQ(log, (std::vector<std::string>{"c:exit", "c:gone"}));
    scene->onExit();
}

// A node whose exit takes a sibling out with it.
struct TakesSiblingAlong : Node {
    Node* sibling = nullptr;
    void onExit() override {
        // The base exit runs first; the sibling then leaves while the removal of this node is
        // still in progress.
        Node::onExit();
        if (sibling) sibling->removeFromParent();
    }
};

TEST_F(NodeTree, AnExitThatRemovesASiblingLeavesTheListConsistent) {
    // With the sibling first the list is sibling, node, last. Taking the sibling out during the
    // exit moves node from index 1 to 0 and last to 1, so an index found before the exit would now
    // hit last. The other order changes the list behind the node instead.
    for (bool siblingFirst : {true, false}) {
        Ref<Scene> scene = Scene::create();
        scene->onEnter();
        Ref<Node> sibling = Node::create();
        Ref<TakesSiblingAlong> node = makeRef<TakesSiblingAlong>();
        Ref<Node> last = Node::create();
        if (siblingFirst) scene->addChild(sibling);
        scene->addChild(node);
        if (!siblingFirst) scene->addChild(sibling);
        scene->addChild(last);
        node->sibling = sibling.get();
        node->removeFromParent();
        // An assertion that stops the test, because the next line reads the first element.
        ASSERT_EQ(scene->childCount(), 1u);
        EXPECT_EQ(scene->children()[0].get(), last.get());
        EXPECT_EQ(node->parent(), nullptr);
        EXPECT_EQ(sibling->parent(), nullptr);
        EXPECT_TRUE(last->isRunning());
        scene->onExit();
    }
}

using NodeAppearance = EngineFixture;

TEST_F(NodeAppearance, OpacityAndColourCascadeOnlyWhereTheParentCascades) {
    struct Case {
        bool cascade;
        uint8_t expectedOpacity;
        Color3B expectedColor;
    };
    // The child itself is white and opaque, so with cascading on it shows exactly the parent's
    // values: 255 * 127 / 255 = 127.
    const Case cases[] = {{false, 255, Color3B::white()}, {true, 127, Color3B{127, 255, 0}}};
    for (const Case& c : cases) {
        Ref<Node> parent = Node::create();
        parent->setCascadesOpacity(c.cascade);
        parent->setCascadesColor(c.cascade);
        Ref<Node> child = Node::create();
        parent->addChild(child);
        parent->setOpacity(127);
        parent->setColor({127, 255, 0});
        EXPECT_EQ(child->displayedOpacity(), c.expectedOpacity);
        EXPECT_EQ(child->displayedColor(), c.expectedColor);
        // A child added later picks the state up too.
        Ref<Node> late = Node::create();
        parent->addChild(late);
        EXPECT_EQ(late->displayedOpacity(), c.expectedOpacity);
    }
}

TEST_F(NodeAppearance, HiddenNodesHideTheirSubtreeFromDrawing) {
    Ref<Node> root = Node::create();
    Ref<Node> group = Node::create();
    root->addChild(group);
    for (int i = 0; i < 3; ++i) group->addChild(Sprite::createWithTexture(picture(4, 4)).get());
    NullRenderer r;
    r.beginFrame({640, 960}, {});
    root->visit(r, AffineTransform::identity());
    EXPECT_EQ(r.stats().quads, 3u);
    group->setVisible(false);
    EXPECT_FALSE(group->children()[0]->isVisibleInTree());
    // A new frame starts the count again; otherwise the three quads of the first visit would
    // remain in it.
    r.beginFrame({640, 960}, {});
    root->visit(r, AffineTransform::identity());
    EXPECT_EQ(r.stats().quads, 0u);
}

using SpriteTest = EngineFixture;

TEST_F(SpriteTest, QuadCarriesPremultipliedColourAndFlippedCoordinates) {
    Ref<Sprite> s = Sprite::createWithTexture(picture(10, 20));
    EXPECT_EQ(s->contentSize(), Size(10, 20));
    EXPECT_EQ(s->anchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 100);
    s->setOpacity(128);
    s->setColor({255, 0, 255});
    QuadVertices q = s->makeQuad(s->nodeToParentTransform());
    // A 10x20 sprite centred on (100, 100) spans x 95 to 105 and y 90 to 110. The colour is
    // multiplied by the opacity: 255 * 128 / 255 = 128 for red and blue, and 0 for green.
    EXPECT_EQ(q.bl.x, 95);
    EXPECT_EQ(q.tr.y, 110);
    EXPECT_EQ(q.bl.color, (Color4B{128, 0, 128, 128}));
    EXPECT_EQ(q.tl.v, 0); // the top row of the picture at the top
    s->setFlippedY(true);
    q = s->makeQuad(s->nodeToParentTransform());
    EXPECT_EQ(q.tl.v, 1);
}

TEST_F(SpriteTest, MissingPictureGivesAnEmptySpriteThatDrawsNothing) {
    Ref<Sprite> s = Sprite::create("no/such/picture.png");
    // A failed load still yields a sprite, not null, so callers can place it in a tree.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->contentSize(), Size(0, 0));
    NullRenderer r;
    r.beginFrame({640, 960}, {});
    s->visit(r, AffineTransform::identity());
    EXPECT_EQ(r.stats().quads, 0u);
}

TEST_F(SpriteTest, PremultiplyingKeepsOpaqueColoursAndScalesTranslucentOnes) {
    // One opaque and one translucent pixel of the same colour. At alpha 128 the channels become
    // 200 * 128 / 255 ≈ 100, then 50 and 25, while alpha itself stays as it is.
    const uint8_t px[8] = {200, 100, 50, 255, 200, 100, 50, 128};
    Ref<Texture> t = Texture::createFromStraightRgba("t.png", 2, 1, px);
    const auto& p = t->pixels();
    EXPECT_EQ((std::vector<uint8_t>(p.begin(), p.begin() + 4)), (std::vector<uint8_t>{200, 100, 50, 255}));
    EXPECT_EQ((std::vector<uint8_t>(p.begin() + 4, p.end())), (std::vector<uint8_t>{100, 50, 25, 128}));
}

} // namespace
