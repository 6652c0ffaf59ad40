/*
 * Turns quads and triangles into batched GL draws on a stack of surfaces whose bottom entry is the
 * window. Window draws are held in queue_ until submitQueue, which can leave out covered ones and
 * swap pictures for scaled copies; draws into a render target go through accept straight into
 * vertices_. Both paths end in flush, which sets program, texture, blending and vertex buffer and
 * issues one draw call. The last GL program, texture and blend set are remembered to avoid
 * repeated calls, so code here that changes them in GL must update those fields too. Whatever
 * alters something waiting draws depend on has to send them out first.
 */
#include "engine/render/GLRenderer.h"

#include "engine/core/Log.h"
#include "engine/render/DrawCulling.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/StandardShaders.h"
#include "engine/render/Texture.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <memory>

namespace engine {
namespace {

// Two floats of position, four colour bytes and two floats of texture coordinates: 8 + 4 + 8 = 20.
static_assert(sizeof(Vertex) == 20, "the vertex layout below assumes packed 20-byte vertices");
// Quads are passed on as &quad.bl and read as an array of four vertices, which works only without
// padding or extra fields.
static_assert(sizeof(QuadVertices) == 4 * sizeof(Vertex));

// Points of a target of this size to clip space; column-major, as GL takes it.
void orthographic(Size points, float out[16]) {
    // With a width of 800, x = 0 maps to -1 and x = 800 to 800 * 2 / 800 - 1 = 1. A zero size
    // gives a scale of 0 instead of a division by zero.
    std::memset(out, 0, sizeof(float) * 16);
    out[0] = points.width > 0 ? 2.0f / points.width : 0.0f;
    out[5] = points.height > 0 ? 2.0f / points.height : 0.0f;
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = -1.0f;
    out[15] = 1.0f;
}

// Rectangles that do not meet give an empty result, not a negative size, which glScissor would
// reject: 0..10 and 20..30 give x0 = 20, x1 = 10 and so a width of 0.
Rect intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

int maxTextureSize() {
    GLint size = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    return size;
}

} // namespace

// The context must be current before any GL call below. The window surface starts with one point
// per drawable pixel; beginFrame puts in the real size in points. It stays at surfaces_[0] for the
// renderer's whole life.
GLRenderer::GLRenderer(GLContext& context) : context_(context) {
    context_.makeCurrent();
    context_.drawableSize(drawableWidth_, drawableHeight_);
    Surface window;
    window.points = Size(float(drawableWidth_), float(drawableHeight_));
    window.viewport = Rect(0, 0, float(drawableWidth_), float(drawableHeight_));
    updateClip(window);
    surfaces_.push_back(window);
    initialiseGL();
}

// Needs the context still current, as it deletes GL objects. Draws still held in queue_ are not
// sent out.
GLRenderer::~GLRenderer() {
    // Objects that outlive the renderer must not keep handles of a context that is going away.
    for (RenderTarget* target : targets_) {
        GLuint fb = target->gpuHandle();
        glDeleteFramebuffers(1, &fb);
        target->setGpuHandle(0);
    }
    for (Texture* texture : resident_) {
        GLuint id = texture->gpuHandle();
        glDeleteTextures(1, &id);
        texture->setGpuHandle(0);
    }
    // The ShaderProgram keys are not owned here, only the GL programs built for them, so the keys
    // just have their handles cleared before the map goes.
    for (auto& [program, gl] : custom_) program->setGpuHandle(0);
    custom_.clear();
    textured_.reset();
    color_.reset();
    glDeleteBuffers(GLsizei(kVertexBuffers), vertexBuffers_);
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
}

void GLRenderer::initialiseGL() {
    textured_ = GLProgram::build("standard textured", shaders::kVertex, shaders::kTexturedFragment);
    color_ = GLProgram::build("standard colour", shaders::kVertex, shaders::kColorFragment);
    if (!isReady()) logError("the standard shader programs do not build: nothing will be drawn");

    glGenBuffers(GLsizei(kVertexBuffers), vertexBuffers_);
    glGenBuffers(1, &indexBuffer_);
    // Every quad is the same two triangles (bl, br, tl) and (br, tr, tl) of its four vertices.
    std::vector<GLushort> indices(kMaxQuadsPerBatch * 6);
    // The indices are 16 bits wide, so kMaxQuadsPerBatch * 4 must not go past 65536. Quad 1 has
    // base 4 and gets 4, 5, 6 and 5, 7, 6. The table is written once and serves every quad batch,
    // since a batch always starts at vertex 0.
    for (size_t q = 0; q < kMaxQuadsPerBatch; ++q) {
        GLushort base = GLushort(q * 4);
        GLushort* i = indices.data() + q * 6;
        i[0] = base + 0; i[1] = base + 1; i[2] = base + 2;
        i[3] = base + 1; i[4] = base + 3; i[5] = base + 2;
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)), indices.data(),
                 GL_STATIC_DRAW);
    vertices_.reserve(4096);
    resetState();
}

// Sets GL and the remembered state to the same known values. It runs again at each frame's start,
// so GL changes made elsewhere between frames cannot leave the remembered values stale.
void GLRenderer::resetState() {
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_DITHER);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    bindVertexBuffer(vertexBuffers_[0]);
    // flush decides from boundBlend_ alone whether blending is on, so this value, the GL_BLEND
    // switch and glBlendFunc have to be set together.
    boundBlend_ = BlendFunc::premultiplied();
    glBlendFunc(boundBlend_.src, boundBlend_.dst);
    boundProgram_ = 0;
    glUseProgram(0);
    boundTexture_ = 0;
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GLRenderer::bindVertexBuffer(uint32_t buffer) {
    // Attribute pointers belong to the buffer bound when they are set.
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
}

// --- Frames

void GLRenderer::beginFrame(Size windowSize, Color4B clear) {
    // Draws made since the last frame belong to the old window size and viewport, so they go out
    // before either changes.
    submitQueue();
    flush();
    if (surfaces_.size() > 1) {
        logWarning("a render target was still begun at the start of a frame; ending it");
        surfaces_.resize(1);
    }
    stats_ = {};
    copies_.beginFrame(*this);
    context_.drawableSize(drawableWidth_, drawableHeight_);
    Surface& window = surfaces_[0];
    window.points = windowSize;
    window.scissors.clear();
    window.discard = windowSize.width <= 0 || windowSize.height <= 0;
    float dw = float(drawableWidth_), dh = float(drawableHeight_);
    // The smaller of the two scales fits the whole window: 800x600 points on 1920x1080 pixels give
    // min(2.4, 1.8) = 1.8, a viewport of 1440x1080 and bars of (1920 - 1440) / 2 = 240 pixels at
    // each side. An empty window skips this, which also avoids dividing by zero.
    if (viewportMode_ == ViewportMode::Letterbox && !window.discard) {
        float scale = std::min(dw / windowSize.width, dh / windowSize.height);
        float vw = std::round(windowSize.width * scale), vh = std::round(windowSize.height * scale);
        window.viewport = Rect(std::floor((dw - vw) / 2), std::floor((dh - vh) / 2), vw, vh);
    } else {
        window.viewport = Rect(0, 0, dw, dh);
    }
    updateClip(window);
    if (!window.discard) stats_.windowPixels = size_t(window.viewport.size.width) * size_t(window.viewport.size.height);

    resetState();
    // The window's scissors were cleared above, so this also switches the scissor test off, and
    // the clear that follows reaches the whole drawable.
    bindSurface(window);
    bool bars = window.viewport != Rect(0, 0, dw, dh);
    // glClear ignores the viewport but obeys the scissor. So the whole drawable is made black
    // first, and the scissor then keeps the clear colour inside the viewport.
    if (bars) {
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(window.viewport.minX()), GLint(window.viewport.minY()), GLsizei(window.viewport.size.width),
                  GLsizei(window.viewport.size.height));
    }
    glClearColor(clear.r / 255.0f, clear.g / 255.0f, clear.b / 255.0f, clear.a / 255.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    if (bars) glDisable(GL_SCISSOR_TEST);
}

void GLRenderer::endFrame() {
    // submitQueue sends the held window draws; the flush after it sends a batch that may still
    // wait for a render target left open.
    submitQueue();
    flush();
    if (surfaces_.size() > 1) logWarning("a render target is still begun at the end of the frame");
    // One line a frame at most: a GL error means a bug here, not bad input.
    if (GLenum error = glGetError(); error != GL_NO_ERROR) {
        logError("OpenGL error " + std::to_string(error) + " during the frame");
        // glGetError hands out one recorded error at a time. Emptying them here keeps this frame's
        // errors from being reported in the next.
        while (glGetError() != GL_NO_ERROR) {}
    }
}

// stats_ starts afresh each frame, while the texture bytes are a running total kept by
// ensureTexture and releaseTexture, so they are filled in only here.
FrameStats GLRenderer::stats() const {
    FrameStats s = stats_;
    s.textureBytes = residentBytes_;
    return s;
}

// --- Batching

bool GLRenderer::accept(const DrawState& state, Kind kind, size_t vertices) {
    // Makes the batch ready for vertices of this state and kind; the caller appends them only
    // after true. A pending target gets its storage first, because failing at that turns the
    // surface into one that discards.
    if (!isReady() || current().discard) return false;
    if (current().pending && !makePendingTarget(current())) return false;
    // The index buffer covers kMaxQuadsPerBatch quads and no more. Triangles use no indices; their
    // limit is the same number of drawn vertices, six to a quad.
    bool full = kind == Kind::Quads ? batchQuads_ + vertices / 4 > kMaxQuadsPerBatch
                                    : vertices_.size() + vertices > kMaxQuadsPerBatch * 6;
    // One draw call has one state and one kind, so any difference ends the batch. The flush comes
    // before the texture is readied, as an upload binds another texture.
    if (!vertices_.empty() && (!(state == batchState_) || kind != batchKind_ || full)) flush();
    // A new batch counts as exact until a draw that is not exact joins it.
    if (vertices_.empty()) batchExact_ = true;
    if (!textureReady(state)) return false;
    batchState_ = state;
    batchKind_ = kind;
    return true;
}

// Tells the target's texture which part may have been touched: the box around the vertices, cut to
// the clip. For a triangle the box is larger than what is filled. `count` must be at least 1,
// since v[0] is read first.
void GLRenderer::markDrawn(const Vertex* v, size_t count) {
    const Surface& s = current();
    if (!s.target) return;
    float x0 = v[0].x, x1 = v[0].x, y0 = v[0].y, y1 = v[0].y;
    for (size_t i = 1; i < count; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // The target's points are its pixels.
    s.target->texture()->markDrawn(intersect(Rect(x0, y0, x1 - x0, y1 - y0), s.clip));
}

bool GLRenderer::textureReady(const DrawState& state) {
    if (!state.texture) return true;
    ensureTexture(*state.texture);
    // A picture the GPU cannot take would sample as opaque black: draw nothing instead.
    return state.texture->gpuHandle() != 0;
}

// Takes one quad along one of two paths: held in queue_ for the window, or added to the batch for
// a render target. False means the surface or the texture cannot be drawn with, which holds for
// further quads of the same call too.
bool GLRenderer::appendQuad(const Submission& submission, const QuadVertices& quad, float area) {
    const Surface& s = current();
    if (!s.target) {
        if (!isReady() || s.discard || !textureReady(submission.state)) return false;
        // Clip and scissor are stored with the draw as they are now, so a later push or pop does
        // not affect it. Its filled pixels are counted in submitQueue, once it is known to be
        // drawn.
        queue_.add(submission.state, DrawQueue::Kind::Quad, submission.exact, &quad.bl, s.clip,
                   s.scissors.empty() ? nullptr : &s.scissors.back());
        return true;
    }
    if (!accept(submission.state, Kind::Quads, 4)) return false;
    const Vertex* first = &quad.bl;
    markDrawn(first, 4);
    vertices_.insert(vertices_.end(), first, first + 4);
    ++batchQuads_;
    batchExact_ = batchExact_ && submission.exact;
    // `area` is in square points; the two factors are pixels per point across and up.
    stats_.pixelsFilled += double(area) * (s.viewport.size.width / s.points.width) *
                           (s.viewport.size.height / s.points.height);
    return true;
}

void GLRenderer::drawQuads(const DrawState& state, const QuadVertices* quads, size_t count) {
    if (!isReady() || current().discard || count == 0 || leavesEmptyTarget(state)) return;
    // Tells whether a fully transparent source leaves the target as it was under this state. Only
    // then may transparent quads and pictures holding nothing be skipped.
    const bool clearKeeps = DrawCulling::clearSourceKeepsTarget(state);
    // A picture holding nothing drawn where a clear source changes nothing: nothing can show.
    if (clearKeeps && state.texture && state.texture->holdsNothing()) return;
    // An opaque picture (or plain colour) at full opacity under the standard blend covers what is under it:
    // drawing it without blending gives the same pixels for less.
    const bool opaquePicture = !state.program && (!state.texture || state.texture->isOpaque()) &&
                               state.blend == BlendFunc::premultiplied();
    const Surface& s = current();
    // Pixels per point, needed to tell whether one texel falls on one pixel.
    const float sx = s.viewport.size.width / s.points.width, sy = s.viewport.size.height / s.points.height;
    const bool linear = state.texture && state.texture->filter() == Texture::Filter::Linear;
    for (size_t i = 0; i < count; ++i) {
        const QuadVertices& q = quads[i];
        if (clearKeeps && DrawCulling::transparent(&q.bl, 4)) continue;
        float area = DrawCulling::quadAreaInside(q, current().clip);
        if (area <= 0) continue;
        Submission sub{state, false};
        // Decided quad by quad, because vertex colours may be translucent in one and opaque in the
        // next. Such a mix splits into more batches, as the blend is part of the state.
        if (opaquePicture && DrawCulling::opaque(&q.bl, 4)) sub.state.blend = {blend::ONE, blend::ZERO};
        // The flag lets applyFilter switch a linear texture to nearest. A texture that is nearest
        // already has nothing to gain, so it is not tested.
        sub.exact = linear && DrawCulling::oneTexelPerPixel(q, sx, sy, s.viewport.minX(), s.viewport.minY(),
                                                            state.texture->storedWidth(), state.texture->storedHeight());
        if (!appendQuad(sub, q, area)) return;
    }
}

void GLRenderer::drawTriangles(const DrawState& state, const Vertex* vertices, size_t count) {
    if (!isReady() || current().discard || leavesEmptyTarget(state)) return;
    // Vertices that do not fill a last triangle are dropped: 7 become 6.
    count -= count % 3;
    const bool clearKeeps = DrawCulling::clearSourceKeepsTarget(state);
    if (clearKeeps && state.texture && state.texture->holdsNothing()) return;
    const Surface& s = current();
    // Pixels in one square point: at 1.8 pixels per point in both directions it is 1.8 * 1.8 =
    // 3.24.
    const double pixelArea = double(s.viewport.size.width / s.points.width) * (s.viewport.size.height / s.points.height);
    for (size_t i = 0; i + 3 <= count; i += 3) {
        const Vertex* t = vertices + i;
        if (clearKeeps && DrawCulling::transparent(t, 3)) continue;
        float area = DrawCulling::triangleAreaInside(t[0], t[1], t[2], current().clip);
        if (area <= 0) continue;
        // Window triangles are held like window quads, and submitQueue counts their pixels. They
        // are marked as not exact, so they keep the texture's own filter.
        if (!current().target) {
            if (!textureReady(state)) return;
            queue_.add(state, DrawQueue::Kind::Triangle, false, t, s.clip, s.scissors.empty() ? nullptr : &s.scissors.back());
            continue;
        }
        // Asked for each triangle, since the batch may fill up on the way and accept then flushes
        // it.
        if (!accept(state, Kind::Triangles, 3)) return;
        markDrawn(t, 3);
        batchExact_ = false;
        vertices_.insert(vertices_.end(), t, t + 3);
        stats_.pixelsFilled += double(area) * pixelArea;
    }
}

// Draws everything held for the window, in order, even while a render target is current. That is
// why it calls flush(window): plain flush() would take the projection from the current surface.
void GLRenderer::submitQueue() {
    if (queue_.empty()) return;
    // vertices_ is shared, so what waits for the current surface must go out while that surface is
    // still bound.
    flush();
    const bool away = surfaces_.size() > 1;
    // Done before copies are prepared, so none is made for a draw that is left out.
    if (leaveOutCovered_) queue_.dropCovered();
    const std::vector<Vertex>& all = queue_.vertices();
    // Blended stretched still pictures are drawn from copies at their drawn size. Only at the
    // frame's end, with the window bound: a copy is made by drawing into a render target (which
    // grows surfaces_, so the window's surface is looked up after).
    const Rect viewport = surfaces_[0].viewport;
    const Size points = surfaces_[0].points;
    const ScaledCopies::PixelGrid grid{viewport.minX(),
                                       viewport.minY(),
                                       viewport.size.width / points.width,
                                       viewport.size.height / points.height,
                                       int(viewport.size.width),
                                       int(viewport.size.height)};
    if (drawFromCopies_ && !away && !surfaces_[0].discard) {
        copies_.prepare(queue_.items(), all, grid, copyOfItem_);
        // Drawing a copy has a render target as its surface, so its quads go into vertices_ and
        // add nothing to the queue being read here.
        for (ScaledCopies::Copy* copy : copies_.unmade()) makeCopy(*copy);
        copies_.dropUnmade(*this, copyOfItem_);
    } else {
        // The loop below reads one entry per item, so the list needs the full length even when no
        // copies are used.
        copyOfItem_.assign(queue_.items().size(), nullptr);
    }
    const Surface& window = surfaces_[0];
    // Otherwise the window is bound already: each copy ended its render target, which binds the
    // window again.
    if (away) bindSurface(window);
    const double pixelArea = double(grid.scaleX) * grid.scaleY;
    // The scissor set now: none is forced on below unless the first draw already matches it.
    bool scissored = !window.scissors.empty();
    Rect scissor = scissored ? window.scissors.back() : Rect();
    for (size_t i = 0; i < queue_.items().size(); ++i) {
        const DrawQueue::Item& item = queue_.items()[i];
        const ScaledCopies::Copy* copy = copyOfItem_[i];
        DrawState state = item.state;
        if (copy) state.texture = copy->target->texture();
        const Kind kind = item.kind == DrawQueue::Kind::Quad ? Kind::Quads : Kind::Triangles;
        const size_t count = kind == Kind::Quads ? 4 : 3;
        bool full = kind == Kind::Quads ? batchQuads_ + 1 > kMaxQuadsPerBatch : vertices_.size() + 3 > kMaxQuadsPerBatch * 6;
        // The scissor is GL state for a whole draw call, so items with different scissors cannot
        // share a batch. Where neither is scissored, the rectangles are not compared.
        const bool newScissor = item.scissored != scissored || (scissored && !(item.scissor == scissor));
        // Must come before the scissor calls below: the waiting vertices belong to the scissor
        // that is still set.
        if (!vertices_.empty() && (!(state == batchState_) || kind != batchKind_ || full || newScissor))
            flush(window);
        if (newScissor) {
            scissored = item.scissored;
            scissor = item.scissor;
            if (!scissored) {
                glDisable(GL_SCISSOR_TEST);
            } else {
                glEnable(GL_SCISSOR_TEST);
                glScissor(GLint(scissor.minX()), GLint(scissor.minY()), GLsizei(scissor.size.width),
                          GLsizei(scissor.size.height));
            }
        }
        if (vertices_.empty()) batchExact_ = true;
        batchState_ = state;
        batchKind_ = kind;
        // A copy was made at its drawn size, so its quad counts as exact even when the stretched
        // original did not.
        batchExact_ = batchExact_ && (item.exact || copy);
        const Vertex* v = all.data() + item.first;
        vertices_.insert(vertices_.end(), v, v + count);
        // Rewrites the four vertices just appended to fit the copy. `v` still points at the
        // queue's own vertices, so the area below is that of the original quad.
        if (copy) ScaledCopies::retarget(&vertices_[vertices_.size() - 4], *copy, grid);
        float area;
        if (kind == Kind::Quads) {
            ++batchQuads_;
            area = DrawCulling::quadAreaInside(QuadVertices{v[0], v[1], v[2], v[3]}, item.clip);
        } else {
            area = DrawCulling::triangleAreaInside(v[0], v[1], v[2], item.clip);
        }
        stats_.pixelsFilled += double(area) * pixelArea;
    }
    flush(window);
    queue_.clear();
    // The loop may have left the window bound and the last item's scissor set. This puts back
    // framebuffer, viewport and scissor of the current surface.
    bindSurface(current());
}

// Fills the copy's target through the ordinary drawing path. The blend (ONE, ZERO) stores the
// source pixels as they stand instead of mixing them with the cleared target.
void GLRenderer::makeCopy(ScaledCopies::Copy& copy) {
    // Made once, like an upload: the frame's figures count only what the frame draws.
    const FrameStats counted = stats_;
    beginRenderTarget(*copy.target, Color4B{0, 0, 0, 0});
    const QuadVertices quad = ScaledCopies::fill(copy);
    drawQuads(DrawState{copy.source.get(), {blend::ONE, blend::ZERO}, nullptr}, &quad, 1);
    endRenderTarget();
    stats_ = counted;
    const Texture& made = *copy.target->texture();
    // The drawing calls report no failure, so success is read from the result: the target has
    // storage and something was drawn into it.
    copy.made = made.gpuHandle() != 0 && !made.holdsNothing();
}

// Gives the GL program for a state, building a custom one at its first use. A failed build stays
// in custom_ as null, so it is tried and warned about once, and later draws take the standard
// program straight away.
GLProgram* GLRenderer::programFor(const DrawState& state) {
    if (!state.program) return state.texture ? textured_.get() : color_.get();
    auto it = custom_.find(state.program);
    if (it == custom_.end()) {
        const std::string& label = state.program->name().empty() ? std::string("from sources") : state.program->name();
        std::unique_ptr<GLProgram> built =
            GLProgram::build(label, state.program->vertexSource(), state.program->fragmentSource());
        // Makes the next flush call glUseProgram again instead of relying on the old value.
        boundProgram_ = 0; // building leaves the new program in use
        if (!built) logWarning("shader " + label + " falls back to the standard program");
        state.program->setGpuHandle(built ? built->id() : textured_->id());
        it = custom_.emplace(state.program, std::move(built)).first;
    }
    if (it->second) return it->second.get();
    return state.texture ? textured_.get() : color_.get();
}

void GLRenderer::flush() { flush(current()); }

// Sends the waiting vertices as one draw call. `surface` gives only the size for the projection;
// its framebuffer, viewport and scissor must already be set.
void GLRenderer::flush(const Surface& surface) {
    if (vertices_.empty()) return;
    GLProgram* program = programFor(batchState_);
    if (program->id() != boundProgram_) {
        glUseProgram(program->id());
        boundProgram_ = program->id();
    }
    float projection[16];
    // Sent with every batch, because a uniform stays with its program and the same program draws
    // to surfaces of different sizes.
    orthographic(surface.points, projection);
    if (program->projectionLocation() >= 0)
        glUniformMatrix4fv(program->projectionLocation(), 1, GL_FALSE, projection);
    // When a custom shader fell back to the standard program, these names are looked up there;
    // those it lacks give -1 and are skipped.
    if (batchState_.program) {
        for (const auto& [name, value] : batchState_.program->floatUniforms()) {
            int location = program->uniformLocation(name);
            if (location >= 0) glUniform1f(location, value);
        }
    }
    if (Texture* texture = batchState_.texture) {
        if (texture->gpuHandle() != boundTexture_) {
            boundTexture_ = texture->gpuHandle();
            glBindTexture(GL_TEXTURE_2D, boundTexture_);
        }
        // Has to follow the bind: glTexParameteri acts on the bound texture.
        applyFilter(*texture, batchExact_);
    }
    if (!(batchState_.blend == boundBlend_)) {
        // (ONE, ZERO) is the source as it stands: blending off gives it for less.
        const BlendFunc unblended{blend::ONE, blend::ZERO};
        // Going from the standard blend to (ONE, ZERO) only switches blending off. Going back
        // switches it on and sets the factors again. Between two other blends the switch is left
        // alone and only the factors change.
        if (batchState_.blend == unblended) glDisable(GL_BLEND);
        else if (boundBlend_ == unblended) glEnable(GL_BLEND);
        boundBlend_ = batchState_.blend;
        if (!(boundBlend_ == unblended)) glBlendFunc(boundBlend_.src, boundBlend_.dst);
    }
    // The buffers are used in turn, so an upload is less likely to wait for the GPU to finish
    // reading the data of the draw before.
    size_t slot = nextVertexBuffer_;
    nextVertexBuffer_ = (nextVertexBuffer_ + 1) % kVertexBuffers;
    bindVertexBuffer(vertexBuffers_[slot]);
    size_t bytes = vertices_.size() * sizeof(Vertex);
    if (bytes > vertexCapacity_[slot]) {
        // Sizes grow by doubling from 64 KB: 200000 bytes in an unused slot go 65536, 131072,
        // 262144. The null data only reserves space; glBufferSubData fills it. A slot never
        // shrinks.
        size_t capacity = std::max<size_t>(vertexCapacity_[slot] * 2, 64 * 1024);
        while (capacity < bytes) capacity *= 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(capacity), nullptr, GL_DYNAMIC_DRAW);
        vertexCapacity_[slot] = capacity;
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), vertices_.data());
    if (batchKind_ == Kind::Quads) {
        // With an index buffer bound, the null pointer is an offset: start at its first index.
        glDrawElements(GL_TRIANGLES, GLsizei(batchQuads_ * 6), GL_UNSIGNED_SHORT, nullptr);
        stats_.quads += batchQuads_;
    } else {
        glDrawArrays(GL_TRIANGLES, 0, GLsizei(vertices_.size()));
        stats_.triangles += vertices_.size() / 3;
    }
    ++stats_.drawCalls;
    // Only the vertices and the quad count are cleared. batchState_ keeps its pointers, which is
    // why releaseTexture and releaseProgram clear them.
    vertices_.clear();
    batchQuads_ = 0;
}

// --- Textures

void GLRenderer::ensureTexture(Texture& texture) {
    if (texture.gpuHandle() != 0) return;
    int w = texture.storedWidth(), h = texture.storedHeight();
    static const int maxSize = maxTextureSize();
    if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) {
        // insert reports true only the first time, so a texture drawn every frame gives one
        // warning.
        if (refused_.insert(&texture).second)
            logWarning("texture " + texture.path() + " of " + std::to_string(w) + "x" + std::to_string(h) +
                       " cannot go on the GPU; it draws nothing");
        return;
    }
    // A picture waiting in a batch of another texture must go out first: binding changes below.
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    boundTexture_ = id;
    // GL ES 2 samples a texture whose sides are not powers of two only with clamped edges and no
    // mipmaps; otherwise it reads as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Render targets and never-filled textures start transparent.
    std::vector<uint8_t> zeros;
    const uint8_t* data = texture.pixels().data();
    // GL reads the full width * height * 4 bytes, so missing or short pixel data is replaced by
    // zeros of the full size.
    if (texture.pixels().size() < texture.byteSize()) {
        zeros.assign(texture.byteSize(), 0);
        data = zeros.data();
    }
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, data);
    texture.setGpuHandle(id);
    // Records what GL is about to be given, so applyFilter can tell later whether a change is
    // needed.
    texture.setGpuFilter(texture.filter());
    GLint filter = texture.filter() == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // glTexImage2D has copied the data by the time it returns, so the pixels can be let go only
    // from here on.
    texture.releaseCpuPixels();
    resident_.insert(&texture);
    residentBytes_ += texture.byteSize();
}

// Expects the texture to be bound. The filter holds for the whole draw call, so `oneTexelPerPixel`
// must be true of each draw in the batch. The next batch that is not exact sets the texture's own
// filter again.
void GLRenderer::applyFilter(Texture& texture, bool oneTexelPerPixel) {
    // Texel centres on pixel centres: linear filtering would weigh one texel only, so nearest gives
    // the same pixels at less cost.
    Texture::Filter wanted = oneTexelPerPixel ? Texture::Filter::Nearest : texture.filter();
    if (texture.gpuFilter() == wanted) return;
    texture.setGpuFilter(wanted);
    GLint filter = wanted == Texture::Filter::Nearest ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
}

// Draws that use the texture go out first, both those held for the window and those in the batch.
// The handle then returns to 0, so a later draw uploads it anew.
void GLRenderer::releaseTexture(Texture& texture) {
    if (texture.gpuHandle() == 0) return;
    if (queue_.uses(&texture)) submitQueue();
    if (batchState_.texture == &texture) flush();
    // flush leaves batchState_ as it was; without this it would point at a texture that may soon
    // be destroyed.
    if (batchState_.texture == &texture) batchState_.texture = nullptr;
    GLuint id = texture.gpuHandle();
    // GL unbinds a deleted texture and may give its number to a new one. A stale value here would
    // make flush skip a bind it needs.
    if (boundTexture_ == id) boundTexture_ = 0;
    glDeleteTextures(1, &id);
    texture.setGpuHandle(0);
    if (resident_.erase(&texture)) residentBytes_ -= texture.byteSize();
}

void GLRenderer::releaseProgram(ShaderProgram& program) {
    if (queue_.uses(&program)) submitQueue();
    if (batchState_.program == &program) flush();
    if (batchState_.program == &program) batchState_.program = nullptr;
    auto it = custom_.find(&program);
    if (it != custom_.end()) {
        // The number of a deleted program can be given out again, so it must not stay remembered
        // as the one in use. A null entry had no program of its own, and the standard one stays in
        // use.
        if (it->second && it->second->id() == boundProgram_) boundProgram_ = 0;
        custom_.erase(it);
    }
    program.setGpuHandle(0);
}

// --- Surfaces: the window, render targets, scissors

void GLRenderer::bindSurface(const Surface& surface) {
    // Viewport and scissor belong to the context, not to the framebuffer, so all three are set on
    // each change of surface.
    glBindFramebuffer(GL_FRAMEBUFFER, surface.framebuffer);
    glViewport(GLint(surface.viewport.minX()), GLint(surface.viewport.minY()), GLsizei(surface.viewport.size.width),
               GLsizei(surface.viewport.size.height));
    applyScissor(surface);
}

// Works out the visible part in points, turning the scissor back from pixels. With 800 points on a
// viewport of 1440 pixels starting at 240, a scissor at x = 420 and 360 wide becomes (420 - 240) *
// 800 / 1440 = 100 and 200 wide. Call it after any change of points, viewport or scissors.
void GLRenderer::updateClip(Surface& s) {
    s.clip = Rect(0, 0, s.points.width, s.points.height);
    if (s.scissors.empty() || s.viewport.size.width <= 0 || s.viewport.size.height <= 0) return;
    const Rect& r = s.scissors.back();
    float kx = s.points.width / s.viewport.size.width, ky = s.points.height / s.viewport.size.height;
    Rect scissor((r.minX() - s.viewport.minX()) * kx, (r.minY() - s.viewport.minY()) * ky, r.size.width * kx,
                 r.size.height * ky);
    s.clip = intersect(s.clip, scissor);
}

void GLRenderer::applyScissor(const Surface& surface) {
    if (surface.scissors.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The innermost scissor is enough: pushScissor has already cut it to the ones around it.
    const Rect& r = surface.scissors.back();
    glEnable(GL_SCISSOR_TEST);
    glScissor(GLint(r.minX()), GLint(r.minY()), GLsizei(r.size.width), GLsizei(r.size.height));
}

// Creates texture storage and framebuffer if missing. On success the new framebuffer stays bound,
// so callers go on to bindSurface. On failure the handle stays 0, which they take as a surface to
// discard.
void GLRenderer::ensureTarget(RenderTarget& target) {
    if (target.gpuHandle() != 0 || target.width() <= 0 || target.height() <= 0) return;
    ensureTexture(*target.texture());
    if (target.texture()->gpuHandle() == 0) return;
    GLuint fb = 0;
    glGenFramebuffers(1, &fb);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.texture()->gpuHandle(), 0);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logWarning("render target " + target.texture()->path() + " is not usable (framebuffer status " +
                   std::to_string(status) + ")");
        glBindFramebuffer(GL_FRAMEBUFFER, current().framebuffer);
        glDeleteFramebuffers(1, &fb);
        return;
    }
    target.setGpuHandle(fb);
    targets_.insert(&target);
}

void GLRenderer::beginRenderTarget(RenderTarget& target, std::optional<Color4B> clear) {
    // Held window draws showing this target must go out before it changes.
    if (queue_.uses(target.texture())) submitQueue();
    // The outer surface's batch must go out while its framebuffer is still bound.
    flush();
    const bool clearsToNothing = clear && clear->r == 0 && clear->g == 0 && clear->b == 0 && clear->a == 0;
    Surface s;
    s.target = &target;
    s.points = Size(float(target.width()), float(target.height()));
    s.viewport = Rect(0, 0, s.points.width, s.points.height);
    // Without storage and left holding nothing, the target gets its storage from its first draw.
    s.pending = target.gpuHandle() == 0 && target.texture()->gpuHandle() == 0 && isReady() && target.width() > 0 &&
                target.height() > 0 && (clear ? clearsToNothing : target.texture()->holdsNothing());
    if (!s.pending) ensureTarget(target);
    s.framebuffer = target.gpuHandle();
    // A pending target also has no framebuffer yet, but it still accepts draws, so it is not
    // counted as discarded.
    s.discard = !s.pending && (s.framebuffer == 0 || !isReady());
    updateClip(s);
    // Pushed even when it discards or is pending, so each begin has its matching endRenderTarget.
    surfaces_.push_back(s);
    if (s.pending) {
        // Nothing is bound yet: the outer framebuffer stays in place until makePendingTarget or
        // endRenderTarget.
        target.texture()->setHoldsNothing(true);
        return;
    }
    if (s.discard) return;
    bindSurface(s);
    if (clear) {
        glClearColor(clear->r / 255.0f, clear->g / 255.0f, clear->b / 255.0f, clear->a / 255.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        // Clearing to any colour but transparent black counts as content. Without a clear the
        // earlier content, and this flag, stay.
        target.texture()->setHoldsNothing(clearsToNothing);
    }
}

// Called by accept at the first draw that gets that far. `pending` is dropped even when creation
// fails, so the surface then discards its draws instead of trying again at each one. The bind also
// applies scissors pushed in the meantime.
bool GLRenderer::makePendingTarget(Surface& s) {
    s.pending = false;
    ensureTarget(*s.target);
    s.framebuffer = s.target->gpuHandle();
    s.discard = s.framebuffer == 0;
    if (!s.discard) bindSurface(s);
    return !s.discard;
}

void GLRenderer::endRenderTarget() {
    if (surfaces_.size() <= 1) {
        logWarning("ending a render target that was not begun");
        return;
    }
    flush();
    // Read before the surface is popped. It is null if the target was released while begun.
    RenderTarget* ended = surfaces_.back().target;
    surfaces_.pop_back();
    bindSurface(current());
    // A target left empty gives its storage back and can begin as pending next time. The outer
    // surface is bound by now, so the framebuffer being deleted is not the one in use.
    if (ended && ended->texture()->holdsNothing()) dropEmptyTarget(*ended);
}

void GLRenderer::dropEmptyTarget(RenderTarget& target) {
    for (const Surface& s : surfaces_) {
        if (s.target == &target) return;  // still begun further out
    }
    releaseRenderTarget(target);
    releaseTexture(*target.texture());
}

// True when the target holds nothing and this draw would leave it so. Skipping the draw early
// keeps a pending target from being given storage for nothing.
bool GLRenderer::leavesEmptyTarget(const DrawState& state) const {
    const RenderTarget* target = surfaces_.back().target;
    return target && target->texture()->holdsNothing() && DrawCulling::keepsClearTarget(state);
}

void GLRenderer::releaseRenderTarget(RenderTarget& target) {
    if (queue_.uses(target.texture())) submitQueue();
    for (Surface& s : surfaces_) {
        if (s.target != &target) continue;
        // Only the innermost surface can have a batch waiting, as beginning another target flushed
        // the ones around it.
        if (&s == &surfaces_.back()) flush();
        // The surface stays on the stack so that its endRenderTarget still matches. With a null
        // target it would pass for the window in appendQuad, so `discard` has to be set with it.
        s.target = nullptr;
        s.discard = true;
    }
    GLuint fb = target.gpuHandle();
    if (fb != 0) glDeleteFramebuffers(1, &fb);
    target.setGpuHandle(0);
    targets_.erase(&target);
}

void GLRenderer::pushScissor(Rect worldRect) {
    // The batch was made under the old scissor. Draws in queue_ carry their own and need not go
    // out.
    flush();
    Surface& s = current();
    float kx = s.points.width > 0 ? s.viewport.size.width / s.points.width : 0;
    float ky = s.points.height > 0 ? s.viewport.size.height / s.points.height : 0;
    // The edges are rounded, not the size, so neighbours meet without a gap. At 1.5 pixels per
    // point, 1..2 becomes 2..3 and 2..3 becomes 3..5.
    float x0 = std::round(s.viewport.minX() + worldRect.minX() * kx);
    float y0 = std::round(s.viewport.minY() + worldRect.minY() * ky);
    float x1 = std::round(s.viewport.minX() + worldRect.maxX() * kx);
    float y1 = std::round(s.viewport.minY() + worldRect.maxY() * ky);
    Rect pixels(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
    // A nested scissor can only narrow the one around it; storing the result lets popScissor
    // simply return to the entry below.
    if (!s.scissors.empty()) pixels = intersect(pixels, s.scissors.back());
    s.scissors.push_back(pixels);
    updateClip(s);
    if (!s.discard) applyScissor(s);
}

void GLRenderer::popScissor() {
    Surface& s = current();
    if (s.scissors.empty()) {
        logWarning("popping a scissor that was not pushed");
        return;
    }
    // Must come before the pop, as the waiting vertices were clipped and accepted under this
    // scissor.
    flush();
    s.scissors.pop_back();
    updateClip(s);
    if (!s.discard) applyScissor(s);
}

// --- Reading back

Image GLRenderer::readFramebuffer(int x, int y, int w, int h) {
    Image image;
    image.width = std::max(w, 0);
    image.height = std::max(h, 0);
    if (image.empty()) return image;
    size_t stride = size_t(w) * 4;
    // GL gives the bottom row first; images keep the top row first. Reading into a scratch buffer
    // (new[] of bytes: nothing zero-filled) and appending its rows in reverse copies each byte once.
    std::unique_ptr<uint8_t[]> rows(new uint8_t[stride * size_t(h)]);
    // Reads whichever framebuffer is bound; callers send out waiting draws and bind the right one
    // first. The pack alignment of 1 set in resetState leaves no padding between rows.
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.get());
    image.rgba.reserve(stride * size_t(h));
    for (int row = h - 1; row >= 0; --row) {
        const uint8_t* from = rows.get() + size_t(row) * stride;
        image.rgba.insert(image.rgba.end(), from, from + stride);
    }
    return image;
}

Image GLRenderer::readPixels(int x, int y, int w, int h) {
    // queue_ holds window draws only, so reading a render target can leave it waiting.
    if (!current().target) submitQueue();
    flush();
    Surface& s = current();
    int fw = s.target ? s.target->width() : drawableWidth_;
    int fh = s.target ? s.target->height() : drawableHeight_;
    int x0 = std::max(x, 0), y0 = std::max(y, 0);
    int x1 = std::min(x + w, fw), y1 = std::min(y + h, fh);
    // A rectangle wholly inside goes straight to the read. A pending target must not: it has no
    // framebuffer, and the read would give the pixels of another surface.
    if (!s.discard && !s.pending && x0 == x && y0 == y && x1 == x + w && y1 == y + h && w > 0 && h > 0)
        return readFramebuffer(x, y, w, h);
    Image image;
    image.width = std::max(w, 0);
    image.height = std::max(h, 0);
    image.rgba.assign(size_t(image.width) * size_t(image.height) * 4, 0);
    // Only the part inside the framebuffer is defined; the rest stays transparent.
    if (s.discard || s.pending || x1 <= x0 || y1 <= y0) return image;
    Image part = readFramebuffer(x0, y0, x1 - x0, y1 - y0);
    for (int row = 0; row < part.height; ++row) {
        // Both images have the top row first, while y counts from the bottom. Ten rows from y = -4
        // read six, y 0..5: row 0 of the part lies 4 + 5 = 9 from the bottom and goes to row 0,
        // row 5 lies 4 up and goes to row 5. Rows 6 to 9 stay transparent.
        int fromBottom = (y0 - y) + (part.height - 1 - row);
        int destRow = image.height - 1 - fromBottom;
        std::memcpy(image.rgba.data() + (size_t(destRow) * size_t(image.width) + size_t(x0 - x)) * 4,
                    part.rgba.data() + size_t(row) * size_t(part.width) * 4, size_t(part.width) * 4);
    }
    return image;
}

// Captures the window's viewport without the bars, even while a render target is begun; in that
// case the target's framebuffer is bound again afterwards.
Image GLRenderer::captureFrame() {
    submitQueue();
    flush();
    const Surface& window = surfaces_[0];
    if (surfaces_.size() > 1) glBindFramebuffer(GL_FRAMEBUFFER, 0);
    Image image = readFramebuffer(int(window.viewport.minX()), int(window.viewport.minY()),
                                  int(window.viewport.size.width), int(window.viewport.size.height));
    if (surfaces_.size() > 1) glBindFramebuffer(GL_FRAMEBUFFER, current().framebuffer);
    // Blending leaves varying alpha in the window's framebuffer; the image is made fully opaque.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

Rect GLRenderer::viewportPixels() const { return surfaces_[0].viewport; }

// Turns a drawable pixel, with y from the top, into points with y from the bottom. For 800x600
// points letterboxed on 1920x1080, (960, 270) gives (960 - 240) * 800 / 1440 = 400 and (1080 -
// 270) * 600 / 1080 = 450. A pixel on a bar gives a point outside the window; an empty viewport
// gives a default Vec2.
Vec2 GLRenderer::drawablePixelToPoint(Vec2 p) const {
    const Surface& window = surfaces_[0];
    const Rect& v = window.viewport;
    if (v.size.width <= 0 || v.size.height <= 0) return {};
    float fromBottom = float(drawableHeight_) - p.y;
    return {(p.x - v.minX()) * window.points.width / v.size.width,
            (fromBottom - v.minY()) * window.points.height / v.size.height};
}

} // namespace engine
