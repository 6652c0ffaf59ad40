#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

namespace engine {
class DrawNode;
class Node;
class RenderTexture;
class Sprite;
}

namespace game {

// The canvases of a picture that is painted on or rubbed off, shared by the spa's face items and
// the makeup items. Two kinds:
//
// - painted: a base canvas keeps the committed paint and a paint canvas above it shows the layer
//   being painted now: the picture (blended with DST_ALPHA, ZERO) only under the layer's dots.
// - removable: a base canvas showing the whole picture, drawn once.
//
// Both canvases are the size of the picture's box and join the parent at one position and z-order,
// the paint canvas after the base canvas so it draws above it. Points given to paint and rub are in
// the canvases' own points (canvasPoint turns a screen point into one).
//
// The canvases hold as many pixels as they cover on screen: their resolution is the parent's scale
// on screen when the layer is made (a face enlarged 1.84 times gets canvases of 1.84 pixels a
// point), so the dots' edges are as fine as the screen's pixels; the canvases' boxes, positions and
// hit tests stay in points.
//
// The brush collects white dots, either for painting or for rubbing (ZERO, ONE_MINUS_SRC_ALPHA).
// Each dot's rim fades out over a pixel and a half (anti-aliased). The dots of one stroke are
// joined by bars as wide as they are, with the same soft sides: the paint a row of dots packed
// along the way would leave, so a fast finger leaves no gaps, at the cost of one bar a move.
// endStroke (a lifted finger) and every change of brush or layer start a new stroke.
//
// The plain way to paint redraws the whole paint canvas on every move: clear, every dot of the
// layer, the picture. Painting::NewDotsOnly gives the same pixels at a cost that does not grow with
// the stroke: the layer's coverage (white wherever a dot lies) is kept in a canvas of its own, a
// move's dot and bar are drawn there once and the paint canvas is rebuilt inside their box alone. Between
// moves the brush is then empty, so a long stroke does not grow in memory either.
// Painting::WholeLayer keeps every dot in the brush and draws the plain way: kept to check against
// and to measure by. A rubbing dot is drawn into the base canvas once, either way: drawing a soft
// rim again would rub it further.
class PaintLayer {
public:
    enum class Painting { NewDotsOnly, WholeLayer };

    // A painted layer over `picture`, with a painting brush. Null without a picture.
    static std::unique_ptr<PaintLayer> createPainted(engine::Ref<engine::Sprite> picture, engine::Node* parent,
                                                     engine::Vec2 position, int zOrder);
    // A removable layer: the picture drawn once into the base canvas; no brush until startRubbing.
    static std::unique_ptr<PaintLayer> createRemovable(engine::Ref<engine::Sprite> picture, engine::Node* parent,
                                                       engine::Vec2 position, int zOrder);
    ~PaintLayer();
    PaintLayer(const PaintLayer&) = delete;
    PaintLayer& operator=(const PaintLayer&) = delete;

    bool isPainted() const { return paintCanvas_ != nullptr; }
    engine::RenderTexture* baseCanvas() const { return baseCanvas_.get(); }
    // Null for a removable layer.
    engine::RenderTexture* paintCanvas() const { return paintCanvas_.get(); }
    engine::Sprite* picture() const { return picture_.get(); }
    // The dots not yet drawn (all of the brush's dots with WholeLayer); null before the first brush.
    engine::DrawNode* brush() const { return brush_.get(); }
    bool brushRubs() const { return brushRubs_; }
    // Dots painted into the current layer.
    size_t layerDotCount() const { return layerDots_; }
    engine::Vec2 position() const { return position_; }
    int zOrder() const { return zOrder_; }
    // Pixels of the canvases a point.
    float pixelsPerPoint() const { return pixelsPerPoint_; }
    // A screen point in the canvases' points.
    engine::Vec2 canvasPoint(engine::Vec2 screenPoint) const;

    // --- Painting (painted layers; a removable one ignores it).
    // A new, empty painting brush: the layer's dots are dropped (not committed). The paint canvas
    // keeps what it shows until the next dot, which redraws the whole layer.
    void startPainting();
    // One dot of the current layer, radius in the canvas's points, joined to the stroke's last one;
    // the paint canvas shows them at once.
    void paint(engine::Vec2 centre, float radius);
    // The finger was lifted: the next dot starts a new stroke.
    void endStroke();
    // The paint canvas drawn into the base canvas; then a new, empty layer over `picture` (blended
    // here with DST_ALPHA, ZERO): a fresh brush and an empty paint canvas.
    void commit(engine::Ref<engine::Sprite> picture);

    // --- Rubbing.
    // A new, empty rubbing brush.
    void startRubbing();
    // One dot of the rubbing brush into the base canvas, joined to the stroke's last one (nothing
    // while the brush paints).
    void rub(engine::Vec2 centre, float radius);
    // One stamp (a sprite with its own rubbing blend) into the base canvas.
    void rubWithStamp(engine::Sprite& stamp);
    // Draws `picture` over the base canvas as it is (begun without clearing), and keeps it.
    void drawOverBase(engine::Ref<engine::Sprite> picture);

    // --- Fading (painted layers): the stamp and then the picture, at its opacity, into the paint
    // canvas and then the base canvas; the picture's blend keeps picture × opacity × coverage.
    void fadeStep(engine::Sprite& stamp);

    // Drops both canvases from their parent (before the layer is replaced by another).
    void removeFromParent();

    Painting painting() const { return painting_; }
    // Best chosen before painting starts; a switch mid-layer keeps the layer's pixels.
    void setPainting(Painting painting);

private:
    PaintLayer(engine::Ref<engine::Sprite> picture, engine::Node* parent, engine::Vec2 position, int zOrder);
    engine::Ref<engine::RenderTexture> makeCanvas(engine::Node* parent) const;
    void makeBrush(bool rubs);
    // Adds a dot at `centre` and the bar joining it to the stroke's last dot to the brush (in the
    // canvases' pixels); gives the box, in pixels, that they reach.
    engine::Rect addToStroke(engine::Vec2 centre, float radius);
    // Moves the brush's dots into the coverage and empties the brush.
    void flushBrushIntoCoverage();
    // The paint canvas as the whole layer gives it: coverage and brush, then the picture.
    void redrawWholeLayer();
    // The same, only inside `pixels`, where the newest dots lie (already in the coverage).
    void redrawInside(const engine::Rect& pixels);
    void followLayer();

    engine::Ref<engine::Sprite> picture_;
    engine::Vec2 position_;
    int zOrder_ = 0;
    float pixelsPerPoint_ = 1;
    engine::Ref<engine::DrawNode> brush_;
    bool brushRubs_ = false;
    engine::Ref<engine::RenderTexture> baseCanvas_;
    engine::Ref<engine::RenderTexture> paintCanvas_;

    Painting painting_ = Painting::NewDotsOnly;
    size_t layerDots_ = 0;
    // The layer's dots that have left the brush, white on transparent; never shown.
    engine::Ref<engine::RenderTexture> coverage_;
    bool coverageHasDots_ = false;
    // False once the paint canvas shows something other than the layer (a fade step, dropped
    // dots) or the picture's opacity has changed: the next dot then rebuilds the whole canvas.
    bool paintCanvasFollowsLayer_ = true;
    uint8_t layerOpacity_ = 255;
    // The stroke's last dot, in the canvases' pixels.
    std::optional<engine::Vec2> strokeEnd_;
};

} // namespace game
