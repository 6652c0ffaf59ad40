#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Scales the node to a factor, the same on both axes or one per axis.
class ScaleTo : public ActionInterval {
public:
    static Ref<ScaleTo> create(float duration, float scale);
    static Ref<ScaleTo> create(float duration, float scaleX, float scaleY);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

} // namespace engine
