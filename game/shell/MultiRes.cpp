/*
 * Turns design positions, lengths and node scales into window ones. Points are mapped per axis and
 * keep their relative place; the average, min and max forms settle on one factor, so a picture
 * keeps its proportions.
 */
#include "game/shell/MultiRes.h"

#include "engine/Engine.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"

namespace game {

float MultiRes::factorX() { return engine::Engine::current().director().winSize().width / kDesignWidth; }
float MultiRes::factorY() { return engine::Engine::current().director().winSize().height / kDesignHeight; }

float MultiRes::getMultiResX(float x) { return factorX() * x; }
float MultiRes::getMultiResY(float y) { return factorY() * y; }
engine::Vec2 MultiRes::getMultiRes(engine::Vec2 p) { return {p.x * factorX(), p.y * factorY()}; }
engine::Vec2 MultiRes::getMultiResStretch(float x, float y) { return {factorX() * x, factorY() * y}; }
float MultiRes::getMultiResAvg(float v) { return (factorX() * v + factorY() * v) * 0.5f; }

// With factors 2 and 1.5, a v of 10 gives 15 here, 20 from the max form and 17.5 from the average.
// The products are compared, so a negative v picks the larger factor: -10 gives -20.
float MultiRes::getMultiResMin(float v) {
    float x = factorX() * v, y = factorY() * v;
    return x < y ? x : y;
}

float MultiRes::getMultiResMax(float v) {
    float x = factorX() * v, y = factorY() * v;
    return x > y ? x : y;
}

void MultiRes::doMultiResStretch(engine::Node* node) {
    node->setScaleX(node->scaleX() * factorX());
    node->setScaleY(node->scaleY() * factorY());
}

void MultiRes::doMultiResAverage(engine::Node* node) {
    // One scale is set for both axes, so a node whose x and y scales differed loses that
    // difference.
    node->setScale((node->scaleX() * factorX() + node->scaleY() * factorY()) * 0.5f);
}

void MultiRes::doMultiResMax(engine::Node* node) {
    float x = node->scaleX() * factorX(), y = node->scaleY() * factorY();
    node->setScale(x > y ? x : y);
}

void MultiRes::doMultiResMin(engine::Node* node) {
    float x = node->scaleX() * factorX(), y = node->scaleY() * factorY();
    node->setScale(x < y ? x : y);
}

} // namespace game
