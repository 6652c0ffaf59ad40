// Loading the item file and building the items' pictures: order, parents, pages and bad data.

#include "tests/game/makeup/MakeupFixture.h"

#include "engine/store/KeyValueStore.h"

namespace game::testing {
namespace {

// Wraps the elements as given in a root array, with no check, so a test can pass item
// dictionaries, elements of other types, or both. The loader meets them in the order of the
// string.
std::string plist(const std::string& elements) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><array>" + elements + "</array></plist>";
}

// The item code doubles as the category code, and the lens/ prefix names pictures the fixture
// draws, so such an item builds without a warning. The extra keys go into the same dictionary,
// after the prefix. A parent code of 0 asks for no parent and raises no warning either.
std::string item(int code, int parent, const std::string& extra = {}) {
    return "<dict><key>Item Code</key><integer>" + std::to_string(code) +
           "</integer><key>Category Code</key><integer>" + std::to_string(code) +
           "</integer><key>Parent Code</key><integer>" + std::to_string(parent) +
           "</integer><key>Page Number</key><integer>1</integer><key>isLocal</key><true/>"
           "<key>Subitems Name Prefix</key><string>lens/</string>" + extra + "<key>Maks Shape Array</key><array/></dict>";
}

TEST_F(MakeupTest, TheListKeepsFileOrderAndTheFirstItemIsCurrent) {
    MakeupItemList list = load("plain.plist");
    std::vector<int> codes;
    for (const Ref<MakeupItem>& i : list.items()) codes.push_back(i->getItemCode());
    EXPECT_EQ(codes, (std::vector<int>{101, 104, 108, 110, 118, 140, 150}));
    EXPECT_EQ(list.currentItem(), list.items()[0].get());
    // getItem() gives the sprite and getItemNode() the item it belongs to. A code that no item
    // carries gives null, so a caller has to test for that before use.
    EXPECT_EQ(list.getItem(104), list.getItemNode(104)->getItemSprite());
    EXPECT_EQ(list.getItemNode(999), nullptr);
    // Category and item codes are separate numbers: category 121 holds just one item, and its code
    // is 140.
    EXPECT_EQ(list.getItemNodesByCategory(121).size(), 1u);
    EXPECT_EQ(list.getItemNodesByCategory(121)[0]->getItemCode(), 140);

    // The face on the layer at its place as written (isLocal), the others in the face.
    engine::Sprite* face = list.getItem(101);
    EXPECT_EQ(face->parent(), layer_.get());
    EXPECT_EQ(face->position(), Vec2(320, 480));
    EXPECT_EQ(face->localZOrder(), 3);
    EXPECT_EQ(list.getItem(110)->parent(), face);
    // An applier hangs on a bar page while its item's picture hangs in the face, so one item has
    // nodes under two parents. The vector counts from 0, so pages_[1] is the second page.
    EXPECT_EQ(list.getItemNode(110)->getApplier()->parent(), pages_[1]);
    EXPECT_EQ(list.getItemNode(118)->getApplier()->parent(), pages_[2]);
}

TEST_F(MakeupTest, AnUnreadableFileGivesNoItemsAndOneLogLine) {
    writeResource("broken.plist", "<plist><array><dict>");
    for (const char* file : {"broken.plist", "absent.plist"}) {
        // Read anew for each file, so that each has to add exactly one warning over its whole
        // load, reading and building together.
        const int before = engine::warningCount();
        MakeupItemList list = load(file);
        EXPECT_TRUE(list.empty()) << file;
        EXPECT_EQ(list.currentItem(), nullptr);
        EXPECT_EQ(engine::warningCount(), before + 1) << file;
    }
}

TEST_F(MakeupTest, AnElementThatIsNoDictionaryIsSkippedWithAWarning) {
    // The strays stand on both sides of a good item, so the load has to go on past the first one.
    // Each stray warns once, which makes 2 warnings and 1 item.
    writeResource("mixed.plist", plist("<string>lipstick</string>" + item(120, 0) + "<integer>3</integer>"));
    const int before = engine::warningCount();
    MakeupItemList list = load("mixed.plist");
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_EQ(list.items()[0]->getItemCode(), 120);
    EXPECT_EQ(engine::warningCount(), before + 2);
}

TEST_F(MakeupTest, AParentNamingNoItemOrListedAfterPutsTheItemOnTheLayerWithAWarning) {
    // By index: 0 is item 130, whose parent 131 comes later; 1 is 131; 2 is 132, whose parent 199
    // is nowhere in the file; 3 and 4 are children of 131; 5 carries code 131 again. Duplicates
    // stay in the list, so there are six items, and only 0 and 2 warn.
    writeResource("parents.plist", plist(item(130, 131) + item(131, 0) + item(132, 199) + item(133, 131) +
                                         item(134, 131) + item(131, 0, "<key>Name</key><string>second</string>")));
    const int before = engine::warningCount();
    MakeupItemList list = load("parents.plist");
    ASSERT_EQ(list.items().size(), 6u);
    EXPECT_EQ(list.items()[0]->getItemSprite()->parent(), layer_.get()) << "listed before its parent";
    EXPECT_EQ(list.items()[2]->getItemSprite()->parent(), layer_.get()) << "its parent code names no item";
    EXPECT_EQ(engine::warningCount(), before + 2);
    // Two items with the same parent code land in the first item that carries it.
    EXPECT_EQ(list.items()[3]->getItemSprite()->parent(), list.items()[1]->getItemSprite());
    EXPECT_EQ(list.items()[4]->getItemSprite()->parent(), list.items()[1]->getItemSprite());
}

TEST_F(MakeupTest, AMissingPictureGivesAnEmptyItemAndALogLineNeverACrash) {
    writeResource("missing.plist",
                  plist("<dict><key>Item Code</key><integer>160</integer><key>Maskable</key><true/>"
                        "<key>Subitems Name Prefix</key><string>nowhere/</string><key>Page Number</key><integer>1</integer>"
                        "<key>Mask Size</key><integer>4</integer><key>Applier Name</key><string>tools/none.png</string>"
                        "</dict>" +
                        item(161, 0, "<key>Subitems Count</key><integer>2</integer>") ));
    const int before = engine::warningCount();
    MakeupItemList list = load("missing.plist");
    ASSERT_EQ(list.items().size(), 2u);
    EXPECT_GE(engine::warningCount(), before + 2) << "the variant picture and the applier";
    MakeupItem& painted = *list.items()[0];
    // The canvas exists although its picture does not, with a width of 0. Painting, changing
    // variant and rubbing all have to cope with that.
    ASSERT_TRUE(painted.getRTexture());
    EXPECT_EQ(painted.getRTexture()->target().width(), 0);
    painted.applyMask({120, 220});
    painted.applySubItem(2, true);
    painted.eraseSelected();
    painted.eraseMakeup({120, 220}, 6);
    EXPECT_EQ(painted.getApplier()->texture(), nullptr);

    MakeupItem& plain = *list.items()[1];
    // Only lens/1.png to lens/3.png are drawn, so variant 7 has no file. The sprite ends with no
    // texture, not with a picture shown before.
    plain.applySubItem(7, true);
    EXPECT_EQ(plain.getItemSprite()->texture(), nullptr);
    h().step();
}

TEST(MakeupItemScaling, ScalingRulesAreMatchedExactlySoLowerCaseAverageScalesNothing) {
    test::GameHarness h(test::GameHarness::Options().withWindow({320, 480}));
    struct Case { const char* rule; float scale; };
    // The window is half of 640 by 960 in both directions. The node starts at scale 2, so a rule
    // that is matched brings it to 1 and one that is not leaves it at 2, as the lower-case
    // spelling shows.
    for (const Case& c : {Case{"Stretch", 1}, Case{"Average", 1}, Case{"Max", 1}, Case{"Min", 1},
                          Case{"average", 2}, Case{"", 2}}) {
        Ref<MakeupItem> item = MakeupItem::create({{"MultiResType", engine::Value(c.rule)}});
        Ref<engine::Node> node = engine::Node::create();
        node->setScale(2);
        item->multiResObject(node.get());
        EXPECT_EQ(node->scaleX(), c.scale) << c.rule;
    }
}

} // namespace
} // namespace game::testing
