#pragma once

// The dress-up stage through the game harness, in an owner play screen of its own, with the small
// wardrobe of tests/game/dressup/data/wardrobe.plist: one item for each category button, a second
// item in three categories, an item of code 25 (which the hair button, 125, also finds) and a
// painted item. The items note every variant they are asked for; their thumbnails are drawn in
// memory, one colour a picture, so the names the table asks for can be read back.

#include "tests/support/GameHarness.h"

#include "engine/files/FileUtils.h"
#include "engine/files/Value.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/dressup/DressupLayer.h"
#include "game/items/MakeupItemData.h"
#include "game/items/MakeupNode.h"
#include "game/kit/GameLayer.h"
#include "game/shell/StoreKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace game::testing {

using engine::Ref;
using engine::Vec2;

// One call of applySubItem.
struct Applied {
    int code;
    int variant;
    bool withSound;
    bool operator==(const Applied&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Applied& a) {
    return out << "{" << a.code << ", " << a.variant << ", " << (a.withSound ? "sound" : "silent") << "}";
}

// An item of the wardrobe that notes the variants it is asked for.
class NotingItem : public MakeupNode {
public:
    static Ref<NotingItem> create(const MakeupItemData& data, std::vector<Applied>* log) {
        Ref<NotingItem> item(new NotingItem());
        item->setName(data.name);
        item->setItemCode(data.itemCode);
        item->setCategoryCode(data.categoryCode);
        item->setSubItemsCount(data.subItemsCount);
        item->setThumbnailPrefix(data.thumbnailPrefix);
        item->setMaskable(data.maskable);
        item->setRemovable(data.removable);
        item->setSelectedSubItemNum(1);
        item->log_ = log;
        return item;
    }
    void applySubItem(int n, bool withSound) override {
        log_->push_back({getItemCode(), n, withSound});
        setSelectedSubItemNum(n);
    }

private:
    NotingItem() = default;
    std::vector<Applied>* log_ = nullptr;
};

// The play screen that hosts the stage.
class Owner : public GameLayer {
public:
    static Ref<Owner> create() { return Ref<Owner>(new Owner()); }
};

// Public throughout, so the cases of a table can drive it.
class DressupTest : public ::testing::Test {
public:
    static constexpr int kMaxThumbnail = 10;
    static constexpr int kThumbSide = 60;
    // A slide of the bar, and the wait before the new thumbnails come, with a frame to spare.
    static constexpr double kSlid = 0.5 + 0.05;

    explicit DressupTest(test::GameHarness::Options options = {}) : h(std::move(options)) {}

    // The wardrobe's items in file order, those `keep` accepts.
    std::vector<Ref<MakeupNode>> wardrobe(const std::function<bool(int code)>& keep = {}) {
        std::string file = std::string(CORAL_SOURCE_DIR) + "/tests/game/dressup/data/wardrobe.plist";
        std::optional<std::vector<uint8_t>> bytes = engine::FileUtils::readFile(file);
        EXPECT_TRUE(bytes.has_value()) << file;
        std::optional<engine::Value> root = bytes ? engine::FileUtils::parsePropertyList(*bytes) : std::nullopt;
        std::vector<Ref<MakeupNode>> items;
        if (!root) return items;
        for (const engine::Value& entry : root->asVector()) {
            MakeupItemData data = MakeupItemData::read(entry.asMap());
            if (keep && !keep(data.itemCode)) continue;
            drawThumbnails(data.thumbnailPrefix);
            items.push_back(NotingItem::create(data, &applied));
        }
        return items;
    }

    // The owner in a running scene with the stage in it, built as the makeup screen builds it; the
    // stage stays hidden when `shown` is false, as the makeup screen keeps it until dress-up.
    void build(std::vector<Ref<MakeupNode>> items, bool shown = true) {
        Ref<engine::Scene> scene = engine::Scene::create();
        Ref<Owner> theOwner = Owner::create();
        theOwner->setName("owner");
        scene->addChild(theOwner);
        owner = theOwner.get();
        Ref<DressupLayer> layer = DressupLayer::create();
        owner->addChild(layer, 5);
        stage = layer.get();
        stage->setOwner(owner);
        stage->setItems(std::move(items));
        stage->initScreen();
        stage->setVisible(shown);
        h.run(scene);
        stage->displaySubItems();
    }

    // Built, the first category's thumbnails in, and usable: dress-up as the player meets it.
    void buildAndEnable(std::vector<Ref<MakeupNode>> items) {
        build(std::move(items));
        h.advance(DressupLayer::kReloadDelay + kSlid);
        stage->enableDressupItems();
    }

    void chooseCategory(int tag) { h.tapNode(stage->categoryButton(tag)); }
    // A tap on thumbnail idx, which must be in sight.
    void tapThumbnail(size_t idx) {
        engine::TableViewCell* cell = table()->cellAtIndex(idx);
        ASSERT_NE(cell, nullptr) << "thumbnail " << idx;
        h.tapNode(cell);
    }
    engine::TableView* table() const { return stage->sideBar().table(); }
    engine::Sprite* thumbnail(size_t idx) const {
        engine::TableViewCell* cell = table()->cellAtIndex(idx);
        if (!cell || cell->children().empty()) return nullptr;
        return dynamic_cast<engine::Sprite*>(cell->children().front().get());
    }
    std::string thumbnailPicture(size_t idx) const {
        engine::Sprite* thumb = thumbnail(idx);
        return thumb ? thumb->texturePath() : std::string();
    }
    float barX() const { return stage->sideBar().node()->position().x; }
    std::string buttonPicture(int tag) const {
        auto* shown = dynamic_cast<engine::Sprite*>(stage->categoryButton(tag)->normalImage());
        return shown ? shown->texturePath() : std::string();
    }
    int code() const { return stage->currentItem() ? stage->currentItem()->getItemCode() : 0; }
    int effects(const std::string& file) const { return h.countSounds("playEffect", file); }

    test::GameHarness h;
    Owner* owner = nullptr;
    DressupLayer* stage = nullptr;
    std::vector<Applied> applied;

private:
    void drawThumbnails(const std::string& prefix) {
        engine::TextureCache& cache = h.engine().textureCache();
        std::vector<uint8_t> rgba(size_t(kThumbSide * kThumbSide * 4), 255);
        for (int n = 1; n <= kMaxThumbnail; ++n) {
            std::string name = prefix + std::to_string(n) + ".png";
            cache.addTexture(name, engine::Texture::createFromStraightRgba(name, kThumbSide, kThumbSide, rgba.data()));
        }
    }
};

} // namespace game::testing
