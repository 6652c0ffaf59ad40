#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Multiplies the node's scale by a factor, the same on both axes or one per axis.
class ScaleBy : public ScaleTo {
public:
    static Ref<ScaleBy> create(float duration, float factor);
    static Ref<ScaleBy> create(float duration, float factorX, float factorY);
    Ref<Action> clone() const override;
    void startWithTarget(Node* target) override;

private:
    ScaleBy(float duration, float fx, float fy) : ScaleTo(duration, 1, 1), factorX_(fx), factorY_(fy) {}
    float factorX_, factorY_;
};

} // namespace engine
