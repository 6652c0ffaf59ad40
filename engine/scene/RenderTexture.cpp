/*
 * Draws nodes into an offscreen render target and shows the result through a child sprite. Drawing
 * goes through the current engine's renderer: begin or beginWithClear opens the target, drawNode
 * visits nodes into it, and end closes it. begun_ counts the open calls, so each begin needs its
 * own end; while it is above zero drawNode works and the canvas itself is not shown. Reading back
 * and saving open the target by themselves, without touching that count.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/Engine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ImageSaveQueue.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

uint8_t channel(float v) { return uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

// Whole pixels covering `points`; a hair over a whole number (float error) does not add a pixel.
int pixelsFor(int points, float pixelsPerPoint) { return int(std::ceil(float(points) * pixelsPerPoint - 1e-3f)); }

} // namespace

Ref<RenderTexture> RenderTexture::create(int widthPoints, int heightPoints, float pixelsPerPoint) {
    if (widthPoints < 0 || heightPoints < 0) {
        logWarning("a render texture cannot have a negative size");
        return nullptr;
    }
    // NaN fails every comparison, so the negated test catches it along with zero and negatives;
    // isfinite catches infinity.
    if (!(pixelsPerPoint > 0) || !std::isfinite(pixelsPerPoint)) pixelsPerPoint = 1;
    return Ref<RenderTexture>(new RenderTexture(widthPoints, heightPoints, pixelsPerPoint));
}

RenderTexture::RenderTexture(int width, int height, float pixelsPerPoint)
    : target_(std::make_unique<RenderTarget>(pixelsFor(width, pixelsPerPoint), pixelsFor(height, pixelsPerPoint),
                                             "render texture " + std::to_string(width) + "x" + std::to_string(height))),
      pixelsPerPoint_(pixelsPerPoint) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Size(float(width), float(height)));
    sprite_ = Sprite::createWithTexture(target_->texture());
    sprite_->setFlippedY(true);
    // The sprite's content size is the texture's size in pixels: 100 points at 2 pixels a point
    // make 200, and a scale of 0.5 brings them back to 100.
    if (pixelsPerPoint != 1) sprite_->setScale(1 / pixelsPerPoint);
    sprite_->setAnchorPoint({0, 0});
    sprite_->setPosition(0, 0);
    addChild(sprite_.get());
}

RenderTexture::~RenderTexture() {
    if (begun_ > 0) {
        // Without a current engine there is no renderer left to close the target on.
        if (Engine* e = Engine::currentOrNull()) {
            while (begun_-- > 0) e->renderer().endRenderTarget();
        }
    }
}

void RenderTexture::begin() {
    Engine::current().renderer().beginRenderTarget(*target_, std::nullopt);
    ++begun_;
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    Engine::current().renderer().beginRenderTarget(*target_, Color4B{channel(r), channel(g), channel(b), channel(a)});
    ++begun_;
}

void RenderTexture::end() {
    if (begun_ == 0) {
        logWarning("RenderTexture::end without begin");
        return;
    }
    Engine::current().renderer().endRenderTarget();
    --begun_;
}

void RenderTexture::clear(float r, float g, float b, float a) {
    beginWithClear(r, g, b, a);
    end();
}

void RenderTexture::drawNode(Node& node) {
    if (begun_ == 0) {
        logWarning("RenderTexture::drawNode outside begin/end draws nothing");
        return;
    }
    AffineTransform toPixels;
    // Only the scale is set: at 2 pixels a point, canvas point (10, 20) lands on pixel (20, 40).
    toPixels.a = toPixels.d = pixelsPerPoint_;
    node.visit(Engine::current().renderer(), toPixels);
}

void RenderTexture::drawRunningScene() {
    Scene* scene = Engine::current().director().runningScene();
    begin();
    // With no running scene the begin and end still pair up, and nothing is drawn.
    if (scene) drawNode(*scene);
    end();
}

Image RenderTexture::readPixels() const {
    Renderer& renderer = Engine::current().renderer();
    renderer.beginRenderTarget(*target_, std::nullopt);
    Image image = renderer.readPixels(0, 0, target_->width(), target_->height());
    renderer.endRenderTarget();
    return image;
}

bool RenderTexture::saveToFile(const std::string& fileName, SaveCallback done, int quality) {
    if (!FileUtils::isPlainFileName(fileName)) {
        logWarning("refusing to save a picture as \"" + fileName + "\": not a plain file name");
        return false;
    }
    std::string fullPath = Engine::current().files().writablePath() + fileName;
    // The pixels are read before this call returns, so later drawing does not change the saved
    // picture. A quality of 0 becomes 1.
    ImageSaveQueue::saveJpeg(readPixels(), std::move(fullPath), std::clamp(quality, 1, 100), std::move(done));
    return true;
}

void RenderTexture::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    // A target cannot show itself while it is being drawn into.
    if (begun_ > 0) return;
    Node::visit(renderer, parentToWorld);
}

} // namespace engine
