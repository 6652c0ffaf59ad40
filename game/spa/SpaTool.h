#pragma once

#include "engine/core/Vec2.h"

namespace game {

// What a spa bar tool does, told by its node tag (the "Tag" of its bar entry). A tool's shadow
// carries the tool's tag + 200 on the same page; tags above 199 are never picked up.
//
//   1            bubble applier: paints the face item with tag 1
//   3, 5, 10     mask appliers: paint the face item with their own tag
//   2, 4         showers: rub the spa items with item code 102 / 104
//   11           massager: rubs item code 111, vibrates the device
//   13           sparkle tool: rubs item code 113
//   8            pimple remover        12  tweezers        9  nose strip
//   6            fruit tool: toggles the side bar of fruits (not held)
//   7            steamer: placed by a tap (not held)
//   101 to 199   hints: the tool with tag - 100 on the page jumps (not held)
//   other tags up to 100: plain tools that only follow the finger
class SpaTool {
public:
    enum class Kind {
        BubbleApplier,
        MaskApplier,
        Shower,
        Massager,
        SparkleTool,
        PimpleRemover,
        Tweezers,
        NoseStrip,
        FruitTool,
        Steamer,
        Hint,
        Plain,
        // Shadows and decorations: tags above kMaxPickableTag.
        NotPickable,
    };

    // What a tool starts when it is lifted above the bar: a looping sound, a voice (at once or
    // after a delay, as an action of the screen), and a particle effect that follows the finger.
    struct LiftEffects {
        const char* loop = nullptr;
        const char* voice = nullptr;
        float voiceDelay = 0;
        const char* particles = nullptr;
        // From the finger, in the page's points.
        engine::Vec2 particleOffset;
    };

    static constexpr int kMaxPickableTag = 199;
    static constexpr int kShadowTagOffset = 200;
    static constexpr int kHintTagOffset = 100;
    static constexpr int kRubbedCodeOffset = 100;
    // Held tools up to this tag fly home when let go; a held tool of tag 100 stays where it lands.
    static constexpr int kMaxReturningTag = 99;

    static constexpr int kBubbles = 1;
    static constexpr int kShower = 2;
    static constexpr int kShowerForMasks = 4;
    static constexpr int kFruitTool = 6;
    static constexpr int kSteamer = 7;
    static constexpr int kPimpleRemover = 8;
    static constexpr int kNoseStrip = 9;
    static constexpr int kMassager = 11;
    static constexpr int kTweezers = 12;
    static constexpr int kSparkleTool = 13;

    static Kind kindOf(int tag);
    // The applying tools: they paint the face's spa item with their own tag.
    static bool paints(int tag);
    // The washing tools: they rub every spa item whose item code is rubbedItemCode(tag).
    static bool rubs(int tag);
    static int rubbedItemCode(int tag) { return tag + kRubbedCodeOffset; }
    // Where a washing tool rubs, from the finger, in design points (before conversion).
    static engine::Vec2 rubOffset(int tag);
    // The pimple remover and the tweezers turn in the hand and hit with the remover rectangle.
    static bool usesRemoverRect(int tag);
    static LiftEffects liftEffects(int tag);
    static int shadowTag(int tag) { return tag + kShadowTagOffset; }

    SpaTool() = delete;
};

} // namespace game
