#pragma once

// The final stage in a play screen of the tests' own (the kit's GameLayer with its dialogs and
// settings menu), as the makeup screen hosts it: added at z 9, set up with the screen, hidden, then
// shown and started. A coloured disc in the middle of the screen stands in for the mermaid, so a
// photo can be told from the one before.

#include "engine/core/Color4F.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Menu.h"
#include "engine/store/KeyValueStore.h"
#include "game/final/FinalScene.h"
#include "game/kit/GameLayer.h"
#include "game/shell/SettingsButton.h"
#include "game/shell/SettingsOwner.h"
#include "game/shell/StoreKeys.h"
#include "tests/support/GameHarness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace game::testing {

class StageOwner : public GameLayer, public SettingsOwner {
public:
    static engine::Ref<StageOwner> create() {
        engine::Ref<StageOwner> owner(new StageOwner());
        owner->addDialogs();
        owner->addSettingsMenu(20, owner.get());
        engine::Ref<engine::DrawNode> disc = engine::DrawNode::create();
        owner->addChild(disc, 5);
        owner->disc = disc.get();
        engine::Ref<FinalScene> stage = FinalScene::create();
        owner->addChild(stage, 9);
        stage->initLayer(owner.get());
        stage->setVisible(false);
        owner->stage = stage.get();
        return owner;
    }

    void paintDisc(engine::Color4F colour) {
        disc->clear();
        disc->drawDot({320, 480}, 90, colour);
    }

    engine::Node* ownerNode() override { return this; }
    void showFinalScreen() override {}
    void showMakeupScreen() override {}
    void finalScreenCameraClicked() override { stage->cameraButtonClicked(); }
    void hideBarsForPhoto() override {}
    void showBarsAfterPhoto() override {}

    FinalScene* stage = nullptr;
    engine::DrawNode* disc = nullptr;

private:
    StageOwner() = default;
};

class FinalStageTest : public ::testing::Test {
protected:
    explicit FinalStageTest(test::GameHarness::Options options = {}) : h(std::move(options)) {
        engine::Ref<engine::Scene> scene = engine::Scene::create();
        engine::Ref<StageOwner> layer = StageOwner::create();
        scene->addChild(layer);
        owner = layer.get();
        stage = owner->stage;
        h.run(scene);
        h.step();
    }

    // What the makeup screen does when the player moves on from dress-up.
    void startStage() {
        h.store().setString(keys::kScene, "FinalScene");
        stage->setVisible(true);
        stage->enableScreen();
        h.step();
    }

    engine::Node* menuItem(const char* name) const { return stage->finalMenu()->childByName(name); }
    bool settingsShown() const { return owner->settings()->isVisible(); }
    bool finalMenuShown() const { return stage->finalMenu()->isVisible() && stage->finalMenu()->isEnabled(); }
    int effects(const std::string& file) const { return h.countSounds("playEffect", file); }
    std::filesystem::path photoFile() const { return std::filesystem::path(h.dataDir()) / "CoralParlour.jpg"; }

    // The messages sent from the `from`th on: method names, with the event's name for "logEvent".
    std::vector<std::string> sentSince(size_t from) {
        std::vector<std::string> sent;
        const auto& messages = h.bridge().messages();
        for (size_t i = from; i < messages.size(); ++i) {
            const auto& m = messages[i];
            auto name = m.args.find("Event Name");
            sent.push_back(m.method == "logEvent" && name != m.args.end()
                               ? "logEvent " + std::get<std::string>(name->second)
                               : m.method);
        }
        return sent;
    }

    test::GameHarness h;
    StageOwner* owner = nullptr;
    FinalScene* stage = nullptr;
};

} // namespace game::testing
