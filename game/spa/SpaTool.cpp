/*
 * Turns a bar tool's tag into its behaviour. kindOf sorts the tag into a kind, and the other
 * methods branch on that kind, so a new tag needs its case there first. Nothing is stored: the
 * same tag gives the same answer on each call.
 */
#include "game/spa/SpaTool.h"

namespace game {

SpaTool::Kind SpaTool::kindOf(int tag) {
    switch (tag) {
    case 1:
        return Kind::BubbleApplier;
    case 3:
    case 5:
    case 10:
        return Kind::MaskApplier;
    case 2:
    case 4:
        return Kind::Shower;
    case 11:
        return Kind::Massager;
    case 13:
        return Kind::SparkleTool;
    case 8:
        return Kind::PimpleRemover;
    case 12:
        return Kind::Tweezers;
    case 9:
        return Kind::NoseStrip;
    case 6:
        return Kind::FruitTool;
    case 7:
        return Kind::Steamer;
    default:
        break;
    }
    // The higher limit has to be tested first, since tags above it also exceed the hint offset.
    // Tag 213, the shadow of tool 13, is thus NotPickable, 113 is a Hint and 100 falls through to
    // Plain.
    if (tag > kMaxPickableTag) return Kind::NotPickable;
    if (tag > kHintTagOffset) return Kind::Hint;
    return Kind::Plain;
}

bool SpaTool::paints(int tag) {
    Kind k = kindOf(tag);
    return k == Kind::BubbleApplier || k == Kind::MaskApplier;
}

bool SpaTool::rubs(int tag) {
    Kind k = kindOf(tag);
    return k == Kind::Shower || k == Kind::Massager || k == Kind::SparkleTool;
}

engine::Vec2 SpaTool::rubOffset(int tag) {
    switch (kindOf(tag)) {
    case Kind::Shower:
        return {-70, 25};
    case Kind::Massager:
        return {-50, 35};
    // The sparkle tool rubs too, but has no case of its own and takes this default offset.
    default:
        return {};
    }
}

bool SpaTool::usesRemoverRect(int tag) {
    Kind k = kindOf(tag);
    return k == Kind::PimpleRemover || k == Kind::Tweezers;
}

SpaTool::LiftEffects SpaTool::liftEffects(int tag) {
    // Fields that a case leaves unset keep their defaults, so a null pointer means the tool has no
    // such effect; a Plain tool returns with all three null.
    LiftEffects e;
    switch (kindOf(tag)) {
    case Kind::BubbleApplier:
        e.loop = "mfx/maskapplying.mp3";
        e.voice = "Voice overs/Spa/bubbles.mp3";
        e.particles = "SpaScene/bubbles.plist";
        break;
    case Kind::MaskApplier:
        e.loop = "mfx/maskapplying.mp3";
        // Tags 3 and 10 share this kind but get the loop alone, with no voice.
        if (tag == 5) e.voice = "Voice overs/Spa/mask.mp3";
        break;
    case Kind::Shower:
        e.loop = "mfx/shower.mp3";
        e.particles = "MakeupScene/shower.plist";
        e.particleOffset = {-40, 70};
        break;
    case Kind::SparkleTool:
        e.loop = "mfx/shimmer.mp3";
        e.particles = "MakeupScene/freckle.plist";
        e.particleOffset = {0, 10};
        e.voice = "Voice overs/10.mp3";
        e.voiceDelay = 0.9f;
        break;
    case Kind::Steamer:
        e.loop = "mfx/steam.mp3";
        break;
    case Kind::NoseStrip:
        e.voice = "Voice overs/Spa/blackhead.mp3";
        break;
    case Kind::Massager:
        e.loop = "mfx/massager.mp3";
        e.voice = "Voice overs/5.mp3";
        e.voiceDelay = 0.6f;
        break;
    default:
        break;
    }
    return e;
}

} // namespace game
