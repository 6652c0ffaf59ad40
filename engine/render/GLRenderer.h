#pragma once

#include "engine/core/Vec2.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/Renderer.h"
#include "engine/render/ScaledCopies.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace engine {

class GLContext;
class GLProgram;

// The OpenGL ES 2.0 renderer. Everything is premultiplied: pictures, vertex colours, and the default
// blend (ONE, ONE_MINUS_SRC_ALPHA); each draw brings its own blend factors, used for colour and
// alpha alike. Consecutive draws with the same texture, blend and program, of the same kind (quads
// or triangles), go out as one draw call from streamed vertex buffers; quads use a fixed index
// buffer. Pictures upload on first draw and then drop their CPU copy (Texture::pixels() is empty
// afterwards). 2D only: no depth test, painter's order. The window's draws wait in a DrawQueue until
// the frame ends (or a read-back or a render target needs them out), so that what later opaque
// draws cover is never filled.
//
// The frame is laid out in points of the window size given to beginFrame and mapped onto the
// drawable: stretched over all of it (a window shrunk to fit the display keeps its shape), or
// letterboxed, keeping the shape, centred, with black bars (fullscreen on another shape).
class GLRenderer : public Renderer {
public:
    enum class ViewportMode { Stretch, Letterbox };

    // The context must be current and outlive the renderer.
    explicit GLRenderer(GLContext& context);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    // False when the standard programs did not build (the renderer then draws nothing).
    bool isReady() const { return textured_ != nullptr && color_ != nullptr; }

    void beginFrame(Size windowSize, Color4B clear) override;
    void drawQuads(const DrawState& state, const QuadVertices* quads, size_t count) override;
    void drawTriangles(const DrawState& state, const Vertex* vertices, size_t count) override;
    void endFrame() override;
    void releaseTexture(Texture& texture) override;
    FrameStats stats() const override;

    void beginRenderTarget(RenderTarget& target, std::optional<Color4B> clear) override;
    void endRenderTarget() override;
    void pushScissor(Rect worldRect) override;
    void popScissor() override;
    Image readPixels(int x, int y, int w, int h) override;
    void releaseProgram(ShaderProgram& program) override;
    void releaseRenderTarget(RenderTarget& target) override;

    void setViewportMode(ViewportMode mode) { viewportMode_ = mode; }
    // On (the default): what later opaque window draws cover is left out. Off only to measure
    // what that saves.
    void setLeavingOutCovered(bool on) { leaveOutCovered_ = on; }
    // On (the default): blended stretched still pictures are drawn from copies at their drawn
    // size. Off only to measure what that saves.
    void setDrawingFromCopies(bool on) { drawFromCopies_ = on; }
    ViewportMode viewportMode() const { return viewportMode_; }
    // Where the design area lies on the drawable, in its pixels (origin bottom-left), as of the
    // last beginFrame.
    Rect viewportPixels() const;
    // A drawable pixel (origin top-left, as window events count) as a point of the design area.
    Vec2 drawablePixelToPoint(Vec2 pixelFromTopLeft) const;

    // The window's frame as drawn since the last beginFrame: the design area of the drawable, rows
    // top to bottom, opaque (the display ignores alpha). Call before the context's swap.
    Image captureFrame();

    // Blended pictures the window draws stretched and still, kept at their drawn size (see
    // ScaledCopies).
    size_t scaledCopyCount() const { return copies_.count(); }

    // Largest batch of quads one draw call takes (16-bit indices).
    static constexpr size_t kMaxQuadsPerBatch = 16384;

private:
    enum class Kind { Quads, Triangles };
    // The window (target == nullptr) or a render target, with its own scissor stack.
    struct Surface {
        RenderTarget* target = nullptr;
        uint32_t framebuffer = 0;
        Size points;
        Rect viewport;                 // in the framebuffer's pixels
        std::vector<Rect> scissors;    // in the framebuffer's pixels, already intersected
        bool discard = false;          // an empty or broken target: draws go nowhere
        bool pending = false;          // a target holding nothing whose GPU storage waits for a draw
        Rect clip;                     // in points: the surface, within the innermost scissor
    };
    // How a submitted draw goes out: with its own state, or blending turned off (an opaque picture
    // over what is under it), and whether each quad shows one texel a pixel.
    struct Submission {
        DrawState state;
        bool exact = false;
    };

    void initialiseGL();
    // Sends the batch being gathered, in the coordinates of `surface` (the current one by default).
    void flush();
    void flush(const Surface& surface);
    // Sends the window's held draws, less what later opaque draws cover.
    void submitQueue();
    // Draws a new scaled copy's picture into it.
    void makeCopy(ScaledCopies::Copy& copy);
    // Uploads the draw's picture if needed; false when it cannot be drawn.
    bool textureReady(const DrawState& state);
    bool accept(const DrawState& state, Kind kind, size_t vertices);
    // Notes where a draw into a render target lands, so its picture is drawn only there.
    void markDrawn(const Vertex* vertices, size_t count);
    void bindSurface(const Surface& surface);
    void applyScissor(const Surface& surface);
    void resetState();
    void bindVertexBuffer(uint32_t buffer);
    void ensureTexture(Texture& texture);
    void applyFilter(Texture& texture, bool oneTexelPerPixel);
    void updateClip(Surface& surface);
    // Adds one quad that survived culling to the batch; false when nothing can be drawn.
    bool appendQuad(const Submission& submission, const QuadVertices& quad, float area);
    void ensureTarget(RenderTarget& target);
    // Makes the pending target's storage (transparent, as it holds nothing) and binds it; false
    // when the target cannot be made (it then discards its draws).
    bool makePendingTarget(Surface& surface);
    // A target that holds nothing once ended gives its texture and framebuffer back.
    void dropEmptyTarget(RenderTarget& target);
    // A draw into a target that holds nothing which would leave it so.
    bool leavesEmptyTarget(const DrawState& state) const;
    GLProgram* programFor(const DrawState& state);
    Surface& current() { return surfaces_.back(); }
    Image readFramebuffer(int x, int y, int w, int h);

    GLContext& context_;
    ViewportMode viewportMode_ = ViewportMode::Stretch;
    int drawableWidth_ = 0, drawableHeight_ = 0;

    std::unique_ptr<GLProgram> textured_;
    std::unique_ptr<GLProgram> color_;
    std::unordered_map<ShaderProgram*, std::unique_ptr<GLProgram>> custom_; // null entry: fell back
    // Vertex buffers used in turn and kept at their size: refilling one with glBufferSubData spares
    // the driver a fresh allocation (and its page faults) every batch, and the turn leaves the GPU
    // time to finish with a buffer before it is written again.
    static constexpr size_t kVertexBuffers = 4;
    uint32_t vertexBuffers_[kVertexBuffers] = {};
    size_t vertexCapacity_[kVertexBuffers] = {};
    size_t nextVertexBuffer_ = 0;
    uint32_t indexBuffer_ = 0;

    std::vector<Surface> surfaces_;
    DrawQueue queue_; // the window's draws of this frame
    bool leaveOutCovered_ = true;
    bool drawFromCopies_ = true;
    ScaledCopies copies_;
    std::vector<ScaledCopies::Copy*> copyOfItem_; // for each held draw at submission, or null
    std::vector<Vertex> vertices_;
    DrawState batchState_;
    Kind batchKind_ = Kind::Quads;
    size_t batchQuads_ = 0;
    bool batchExact_ = true; // every quad of the batch shows one texel a pixel

    uint32_t boundProgram_ = 0;
    uint32_t boundTexture_ = 0;
    BlendFunc boundBlend_;

    FrameStats stats_;
    std::unordered_set<Texture*> resident_;
    size_t residentBytes_ = 0;
    std::unordered_set<RenderTarget*> targets_;
    std::unordered_set<const Texture*> refused_; // only to log each refused picture once
};

} // namespace engine
