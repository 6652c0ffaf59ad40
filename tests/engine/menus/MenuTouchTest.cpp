/*
 * Plays touches on menus in a running scene and checks what the buttons show, which call-backs run
 * and which touches pass through. MenuStage builds the scene, counts presses of its one button,
 * and has a listener behind the menu that counts the touches nobody swallowed. The tests send
 * touches phase by phase when the state in between matters, and use tap() otherwise. The refusal
 * table is run twice, with each change made before the touch and then during it.
 */
#include "tests/engine/director/TestEngine.h"

#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemSprite.h"
#include "engine/scene/MenuItemToggle.h"

#include <gtest/gtest.h>

#include <ostream>
#include <functional>

namespace engine::testing {
namespace {

// A 100 × 50 button at (200, 300) in a menu at the window's origin, inside a layer of a running
// scene, with a catch-all listener under everything to see which touches fall through.
struct MenuStage {
    // Declared first so that it is built before the nodes below and destroyed after them.
    TestEngine e;
    Ref<Scene> scene = Scene::create();
    Ref<Layer> layer = Layer::create();
    Ref<Menu> menu = Menu::create();
    // Owned by the menu, so it is valid only while the item stays there or something else holds
    // it.
    MenuItemSprite* button = nullptr;
    int pressed = 0;
    int fellThrough = 0;

    // Each picture is given its own texture name, which shown() reads back to tell which one is on
    // display. The button spans 150 to 250 by 275 to 325, its position being its centre.
    MenuStage() {
        Ref<MenuItemSprite> item = MenuItemSprite::create(solidSprite(100, 50, {}, "up"), solidSprite(100, 50, {}, "down"),
                                                          solidSprite(100, 50, {}, "off"),
                                                          [this](MenuItem*) { ++pressed; });
        item->setPosition(200, 300);
        button = item.get();
        menu->addChild(item.get());
        layer->addChild(menu.get());
        scene->addChild(layer.get());
        auto below = EventListenerTouchOneByOne::create();
        // Priority 1 puts this after the node listeners, so it runs only for touches no menu
        // swallowed. Returning false claims nothing, so each touch is counted once, at its start.
        below->onTouchBegan = [this](const Touch&) {
            ++fellThrough;
            return false;
        };
        e.events().addListenerWithFixedPriority(below, 1);
        e.director().runWithScene(scene);
    }

    // The cast relies on every picture in this stage being a Sprite. An empty string means that no
    // picture is shown.
    std::string shown() const {
        auto* sprite = static_cast<Sprite*>(button->shownImage());
        return sprite ? sprite->texture()->path() : "";
    }
};

constexpr Vec2 kOnButton{230, 310};   // inside (150..250, 275..325)
constexpr Vec2 kOffButton{400, 600};

TEST(Menu, PressedLookFollowsTheFingerAndLiftingOnTheItemActs) {
    MenuStage s;
    EXPECT_EQ(s.shown(), "up");
    s.e.events().touchBegan(kOnButton);
    EXPECT_EQ(s.shown(), "down");
    EXPECT_EQ(s.menu->trackedItem(), s.button);
    s.e.events().touchMoved(kOffButton);
    EXPECT_EQ(s.shown(), "up");
    // Another point inside the button. The menu keeps following the finger after it slides off, so
    // coming back presses the item again.
    s.e.events().touchMoved({160, 280});
    EXPECT_EQ(s.shown(), "down");
    EXPECT_EQ(s.pressed, 0) << "nothing happens before the finger lifts";
    s.e.events().touchEnded({160, 280});
    EXPECT_EQ(s.pressed, 1);
    EXPECT_EQ(s.shown(), "up");
    EXPECT_EQ(s.fellThrough, 0) << "the menu swallows what it takes";
}

TEST(Menu, LiftingOffTheItemDoesNotAct) {
    MenuStage s;
    s.e.events().touchBegan(kOnButton);
    s.e.events().touchEnded(kOffButton);
    EXPECT_EQ(s.pressed, 0);
    EXPECT_EQ(s.shown(), "up");
    EXPECT_EQ(s.menu->trackedItem(), nullptr);
}

TEST(Menu, TouchMissingEveryItemFallsThrough) {
    MenuStage s;
    s.e.tap(kOffButton);
    EXPECT_EQ(s.pressed, 0);
    EXPECT_EQ(s.fellThrough, 1);
}

TEST(Menu, CancelledTouchActsNot) {
    MenuStage s;
    s.e.events().touchBegan(kOnButton);
    // The finger is still over the button, so it is the cancel alone that prevents the press.
    s.e.events().touchCancelled(kOnButton);
    EXPECT_EQ(s.pressed, 0);
    EXPECT_EQ(s.shown(), "up");
}

// One change that should make the button unavailable. `arrange` runs on a fresh stage, either
// before the touch or with the finger already down, and `look` must hold in both.
struct RefusalCase {
    const char* name;
    std::function<void(MenuStage&)> arrange;
    const char* look;  // what the button shows meanwhile
};

// Test names show the case, not its bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

// Only disabling the item itself switches its picture to "off"; disabling the whole menu leaves
// "up". The layer is removed without cleanup so that the menu's listener survives and works again
// once the layer is put back.
const RefusalCase kRefusals[] = {
    {"hiddenMenu", [](MenuStage& s) { s.menu->setVisible(false); }, "up"},
    {"hiddenParent", [](MenuStage& s) { s.layer->setVisible(false); }, "up"},
    {"disabledMenu", [](MenuStage& s) { s.menu->setEnabled(false); }, "up"},
    {"disabledItem", [](MenuStage& s) { s.button->setEnabled(false); }, "off"},
    {"hiddenItem", [](MenuStage& s) { s.button->setVisible(false); }, "up"},
    {"menuOffStage", [](MenuStage& s) { s.layer->removeFromParent(false); }, "up"},
};

class MenuRefuses : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MenuRefuses, TakesNothing) {
    const RefusalCase& c = GetParam();
    MenuStage s;
    c.arrange(s);
    s.e.events().touchBegan(kOnButton);
    EXPECT_EQ(s.shown(), c.look);
    s.e.events().touchEnded(kOnButton);
    EXPECT_EQ(s.pressed, 0);
    // The count is one although two phases were sent, because the listener below counts only the
    // start.
    EXPECT_EQ(s.fellThrough, 1) << "the touch goes on to whoever is below";
}

std::string caseName(const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Menu, MenuRefuses, ::testing::ValuesIn(kRefusals), caseName);

// The same changes made while the finger is down: lifting it then does nothing.
class MenuLetGo : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(MenuLetGo, WhenChangedUnderTheFinger) {
    const RefusalCase& c = GetParam();
    MenuStage s;
    s.e.events().touchBegan(kOnButton);
    // Makes sure that the press was really under way; otherwise the checks after the change would
    // prove nothing.
    ASSERT_EQ(s.shown(), "down");
    c.arrange(s);
    s.e.events().touchEnded(kOnButton);
    EXPECT_EQ(s.pressed, 0);
    EXPECT_EQ(s.shown(), c.look);
    EXPECT_EQ(s.menu->trackedItem(), nullptr);
    EXPECT_FALSE(s.button->isSelected());
    // Nothing is left half-pressed: once the change is undone, a tap acts as usual.
    s.menu->setEnabled(true);
    // Every change is undone whichever case ran, since setting a value it already has does no harm
    // here.
    s.menu->setVisible(true);
    s.layer->setVisible(true);
    s.button->setEnabled(true);
    s.button->setVisible(true);
    // Only "menuOffStage" gets here without a parent. The stage's own Ref kept the layer alive
    // meanwhile.
    if (!s.layer->parent()) s.scene->addChild(s.layer.get());
    s.e.tap(kOnButton);
    EXPECT_EQ(s.pressed, 1);
}

INSTANTIATE_TEST_SUITE_P(Menu, MenuLetGo, ::testing::ValuesIn(kRefusals), caseName);

// A point (x, y) in the menu appears at (100 + 2x, 100 + 2y) in the window. The old spot (230,
// 310) therefore misses, while (590, 740) maps back to (245, 320), inside the button.
TEST(Menu, ScaledAndMovedMenuHitsWhereItemsAreShown) {
    MenuStage s;
    s.menu->setPosition(100, 100);
    s.menu->setScale(2);
    // The button's box is now (400..600, 650..750) in window points.
    s.e.tap(kOnButton);
    EXPECT_EQ(s.pressed, 0);
    s.e.tap({590, 740});
    EXPECT_EQ(s.pressed, 1);
}

TEST(Menu, FrontMostItemAndMenuWin) {
    MenuStage s;
    std::vector<std::string> hits;
    auto item = [&](const std::string& name) {
        // `hits` outlives every call and is captured by reference, but `name` has to be copied
        // because the call-back runs long after this lambda has returned.
        Ref<MenuItemSprite> i = MenuItemSprite::create(solidSprite(100, 100), nullptr,
                                                       [&hits, name](MenuItem*) { hits.push_back(name); });
        i->setPosition(500, 500);
        return i;
    };
    // The temporary Ref lasts until the end of the statement, by which time the menu holds the
    // item itself.
    Ref<Menu> lower = Menu::create({item("lower back").get()});
    Ref<MenuItemSprite> front = item("lower front");
    lower->addChild(front.get());
    Ref<Menu> upper = Menu::create({item("upper").get()});
    s.layer->addChild(lower.get(), 1);
    // All the items cover the same square, so only order decides. At equal z the later item,
    // "lower front", wins; then the menu at z 2 beats the one at z 1; at last, with upper gone and
    // front at z -1, "lower back" is in front.
    s.e.tap({500, 500});
    s.layer->addChild(upper.get(), 2);
    s.e.tap({500, 500});
    front->setLocalZOrder(-1);
    upper->removeFromParent();
    s.e.tap({500, 500});
    EXPECT_EQ(hits, (std::vector<std::string>{"lower front", "upper", "lower back"}));
}

TEST(Menu, CallbackMayRemoveItsOwnMenu) {
    MenuStage s;
    // Replaces the call-back set by the stage, so the press has to be counted here by hand.
    s.button->setCallback([&](MenuItem*) {
        ++s.pressed;
        // This and the next line drop both the layer's and the stage's hold on the menu while it
        // is still handling the touch, so the menu must survive until its call-back returns. After
        // that s.button must not be used. The second tap finds no menu and falls through.
        s.menu->removeFromParent();
        s.menu = nullptr;
    });
    s.e.tap(kOnButton);
    s.e.frames(1);
    s.e.tap(kOnButton);
    EXPECT_EQ(s.pressed, 1);
    EXPECT_EQ(s.fellThrough, 1);
}

TEST(Menu, DisabledItemShowsItsDisabledPictureOrTheNormalOne) {
    MenuStage s;
    s.button->setEnabled(false);
    EXPECT_EQ(s.shown(), "off");
    s.button->setDisabledImage(nullptr);
    EXPECT_EQ(s.shown(), "up");
    s.button->setEnabled(true);
    // Calls the item directly, with no touch involved, so the refusal further down is the item's
    // own and not the menu's.
    s.button->activate();
    EXPECT_EQ(s.pressed, 1);
    s.button->setEnabled(false);
    s.button->activate();
    EXPECT_EQ(s.pressed, 1) << "a disabled item never calls back";
}

TEST(Menu, ItemWithoutPressedPictureKeepsItsNormalOne) {
    MenuStage s;
    s.button->setPressedImage(nullptr);
    s.e.events().touchBegan(kOnButton);
    EXPECT_EQ(s.shown(), "up");
    // Being selected is a state apart from the picture: it is set even when there is no pressed
    // picture to show.
    EXPECT_TRUE(s.button->isSelected());
}

// The same sprite is both the normal and the pressed picture, and must be added as a child once.
// Pressing must not leave it hidden by switching the normal picture off, and clearing one role
// must not remove it while the other still uses it.
TEST(Menu, OneNodeMayServeAsSeveralPictures) {
    TestEngine e;
    Ref<Sprite> both = solidSprite(40, 40);
    Ref<MenuItemSprite> item = MenuItemSprite::create(both, both, nullptr);
    EXPECT_EQ(item->childCount(), 1u);
    item->selected();
    EXPECT_TRUE(both->isVisible());
    item->setPressedImage(nullptr);
    EXPECT_EQ(item->childCount(), 1u) << "still the normal picture";
}

// --- Toggles

TEST(MenuToggle, EachTapMovesToTheNextLookThenCallsBack) {
    MenuStage s;
    // The index is read inside the call-back, so the first tap recording 1 rather than 0 proves
    // that the toggle moves on before it calls back. The third tap wraps round to 0.
    std::vector<size_t> seen;
    std::vector<Ref<MenuItem>> looks;
    // Each pressed picture is named after its look with an "s" added, so "ones" is look "one" held
    // down.
    for (const char* name : {"one", "two", "three"})
        looks.push_back(MenuItemSprite::create(solidSprite(60, 60, {}, name), solidSprite(60, 60, {}, std::string(name) + "s"),
                                               [&](MenuItem*) { FAIL() << "a look's own call-back is not used"; }));
    Ref<MenuItemToggle> toggle = MenuItemToggle::create(looks, [&](MenuItem* sender) {
        seen.push_back(static_cast<MenuItemToggle*>(sender)->selectedIndex());
    });
    toggle->setPosition(500, 500);
    s.menu->addChild(toggle.get());
    auto shown = [&] {
        auto* look = static_cast<MenuItemSprite*>(toggle->selectedItem());
        return static_cast<Sprite*>(look->shownImage())->texture()->path();
    };
    EXPECT_EQ(shown(), "one");
    s.e.events().touchBegan({500, 500});
    EXPECT_EQ(shown(), "ones") << "the shown look is pressed while the finger is on it";
    s.e.events().touchEnded({500, 500});
    EXPECT_EQ(shown(), "two");
    s.e.tap({500, 500});
    s.e.tap({500, 500});
    EXPECT_EQ(seen, (std::vector<size_t>{1, 2, 0}));
    EXPECT_EQ(shown(), "one");
    // Exactly one look may be visible, and after three taps it is the first again.
    for (size_t i = 0; i < toggle->lookCount(); ++i) EXPECT_EQ(toggle->look(i)->isVisible(), i == 0);
}

TEST(MenuToggle, TakesTheSizeOfTheShownLookAndHitsOnIt) {
    MenuStage s;
    Ref<MenuItemToggle> toggle = MenuItemToggle::create(
        {MenuItemSprite::create(solidSprite(100, 100), nullptr, nullptr),
         MenuItemSprite::create(solidSprite(20, 20), nullptr, nullptr)},
        nullptr);
    toggle->setPosition(500, 500);
    s.menu->addChild(toggle.get());
    EXPECT_EQ(toggle->contentSize(), (Size{100, 100}));
    // The 100-point look reaches from 450 to 550, so this tap hits and brings up the 20-point
    // look, which covers only 490 to 510. The same point then misses, while 505 hits and wraps
    // back to the first look.
    s.e.tap({540, 540});
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    EXPECT_EQ(toggle->contentSize(), (Size{20, 20}));
    s.e.tap({540, 540});
    EXPECT_EQ(toggle->selectedIndex(), 1u) << "the small look leaves that point uncovered";
    s.e.tap({505, 505});
    EXPECT_EQ(toggle->selectedIndex(), 0u);
}

TEST(MenuToggle, DisabledToggleStaysPut) {
    TestEngine e;
    int calls = 0;
    Ref<MenuItemToggle> toggle = MenuItemToggle::create(
        {MenuItem::create(), MenuItem::create()}, [&](MenuItem*) { ++calls; });
    toggle->setEnabled(false);
    // Disabling reaches the looks as well, including this one, which is not the one selected.
    EXPECT_FALSE(toggle->look(1)->isEnabled());
    toggle->activate();
    EXPECT_EQ(toggle->selectedIndex(), 0u);
    EXPECT_EQ(calls, 0);
    toggle->setEnabled(true);
    toggle->activate();
    EXPECT_EQ(toggle->selectedIndex(), 1u);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace engine::testing
