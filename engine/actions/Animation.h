#pragma once

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

#include <string>
#include <vector>

namespace engine {

// The frames of a flip-book animation and how long each shows. Shared by the Animate actions that
// play it.
class Animation : public RefCounted {
public:
    // Null frames are skipped.
    static Ref<Animation> create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame, unsigned loops = 1);
    static Ref<Animation> create() { return create({}, 0); }

    void addSpriteFrame(Ref<SpriteFrame> frame);
    // A whole picture by resource path, through the texture cache; a missing picture adds nothing.
    void addSpriteFrameWithFile(const std::string& path);

    const std::vector<Ref<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    void setDelayPerFrame(float seconds) { delay_ = seconds > 0 ? seconds : 0; }
    unsigned loops() const { return loops_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    // Whether the sprite shows its own picture again when the animation ends.
    bool restoresOriginalFrame() const { return restoreOriginal_; }
    void setRestoreOriginalFrame(bool restore) { restoreOriginal_ = restore; }

    // Seconds for all loops.
    float duration() const { return float(frames_.size()) * delay_ * float(loops_); }

private:
    Animation() = default;
    std::vector<Ref<SpriteFrame>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginal_ = false;
};

} // namespace engine
