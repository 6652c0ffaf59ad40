#pragma once

#include "engine/render/Image.h"
#include "engine/render/RenderTarget.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

// An offscreen canvas in the scene: a render target of a size in points and the sprite that shows
// it. The target has `pixelsPerPoint` pixels a point (rounded up to whole pixels), so a canvas shown
// enlarged on screen can hold as many pixels as it covers there. The node is anchored at its centre
// like a sprite, so it shows centred on its position, and its content box is the size in points
// whatever the resolution; a screen point converted into the node's coordinates is the point in the
// canvas's points. Its sprite (a child, flipped vertically because GL keeps the target bottom-up,
// scaled by 1 / pixelsPerPoint) covers that box. A new sprite made from texture() shows the target
// upside down unless it is flipped vertically, and a texel a point unless it is scaled too.
//
// Between begin() and end(), draw nodes with drawNode(): each is drawn with its own transform in the
// canvas's points, as if the target were the screen (a node without a parent at (0, 0) with anchor
// (0, 0) lands at the target's bottom-left corner); the canvas scales that to its pixels.
class RenderTexture : public Node {
public:
    // Null for a negative size; a size of 0 gives a canvas that shows and keeps nothing. A
    // resolution that is not a positive number reads as 1.
    static Ref<RenderTexture> create(int widthPoints, int heightPoints, float pixelsPerPoint = 1);
    ~RenderTexture() override;
    const char* typeName() const override { return "RenderTexture"; }

    Sprite* sprite() const { return sprite_.get(); }
    Texture* texture() const { return target_->texture(); }
    RenderTarget& target() const { return *target_; }
    float pixelsPerPoint() const { return pixelsPerPoint_; }

    void begin();
    // Channels 0 to 1, written as given (premultiplied).
    void beginWithClear(float r, float g, float b, float a);
    void end();
    // Replaces the whole content by one colour.
    void clear(float r, float g, float b, float a);
    // Between begin and end: draws `node` with its own transform, in the canvas's points.
    void drawNode(Node& node);
    // Begins, draws the running scene as the screen shows it, ends.
    void drawRunningScene();

    // The target's pixels (pixelsPerPoint a point), rows top to bottom (the way it shows on screen).
    Image readPixels() const;

    // Saves the target, the right way up, as a JPEG named `fileName` in the writable folder,
    // replacing any earlier file. Once accepted (true), `done(ok, fullPath)` runs exactly once on the
    // engine's thread: when the file is complete, or with ok == false when it could not be written;
    // see ImageSaveQueue for when. A name with a '/', '\' or ".." is refused: false, a log line, and
    // `done` is not called (the caller handles the refusal it was told about).
    using SaveCallback = std::function<void(bool ok, const std::string& fullPath)>;
    bool saveToFile(const std::string& fileName, SaveCallback done, int quality = 90);

    void visit(Renderer& renderer, const AffineTransform& parentToWorld) override;

protected:
    RenderTexture(int width, int height, float pixelsPerPoint);

private:
    std::unique_ptr<RenderTarget> target_;
    Ref<Sprite> sprite_;
    float pixelsPerPoint_ = 1;
    int begun_ = 0;
};

} // namespace engine
