/*
 * Hangs a picture and a table of thumbnails on one node and slides that node in from the right and
 * out again. show and hide both go through slideTo, which records the direction and marks the bar
 * as moving; slideEnded clears that mark, hides the bar if asked and informs the screen. fit_,
 * worked out once in build, scales the picture, the table and later every thumbnail, so build must
 * come before the table asks for cells of the right size.
 */
#include "game/kit/SideBar.h"

#include "engine/actions/EaseElasticIn.h"
#include "engine/actions/EaseElasticOut.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/TableView.h"
#include "engine/ui/TableViewCell.h"
#include "game/shell/FloatAnim.h"
#include "game/shell/MultiRes.h"
#include "game/shell/Shorthands.h"

namespace game {

using engine::Ref;

void SideBar::build(engine::Node* screen, const Layout& layout, engine::TableViewDataSource* source,
                    engine::TableViewDelegate* delegate) {
    using namespace engine;
    hideWhenOut_ = layout.hideWhenOut;
    Ref<Node> bar = Node::create();
    bar->setName(layout.name);
    screen->addChild(bar, layout.z);
    bar_ = bar.get();

    Ref<Sprite> picture = Sprite::create(layout.picture);
    picture->setName(layout.name + "Picture");
    picture->setAnchorPoint({1, 0.5f});
    MultiRes::doMultiResAverage(picture);
    fit_ = 1;
    const float width = picture->boundingBox().size.width;
    // The picture hangs by its right edge, so this is the width it may fill. With the edge at 640
    // and x 400 kept in sight the room is 240; a picture 300 wide then gets a fit of 0.8, and a
    // narrower one than 240 keeps 1.
    const float room = layout.pictureAt.x - layout.keepInSightX;
    if (layout.keepInSightX > 0 && room > 0 && width > room) {
        fit_ = room / width;
        picture->setScale(picture->scaleX() * fit_);
    }
    picture->setPosition(layout.pictureAt);
    bar_->addChild(picture, kPictureZ);

    Ref<TableView> view = TableView::create(source, {layout.tableSize.width * fit_, layout.tableSize.height * fit_});
    view->setName(layout.tableName);
    view->setDelegate(delegate);
    view->setVerticalFillOrder(TableView::FillOrder::TopDown);
    // The bar still stands at (0, 0), so the picture's point is the table's place in it.
    view->setPosition(picture->convertToWorldSpace(layout.tableInPicture));
    bar_->addChild(view, kTableZ);
    view->reloadData();
    table_ = view.get();

    if (layout.startsOut) {
        bar_->setPosition(MultiRes::getMultiResX(kHiddenX), MultiRes::getMultiResY(0));
        bar_->setVisible(!hideWhenOut_);
    } else {
        bar_->setPosition(MultiRes::getMultiResX(0), MultiRes::getMultiResY(0));
    }
    shown_ = moving_ = false;
}

bool SideBar::show() {
    if (moving_) return false;
    // The last slide out may have hidden the bar, so it must be visible before it moves.
    bar_->setVisible(true);
    slideTo(MultiRes::getMultiResStretch(0, 0), true);
    return true;
}

bool SideBar::hide() {
    if (moving_) return false;
    slideTo(MultiRes::getMultiResStretch(kHiddenX, 0), false);
    return true;
}

void SideBar::hideEvenWhileSliding() {
    // Clearing the flag gets hide past its own guard. slideTo then stops the running slide, whose
    // slideEnded never runs, so onSlideEnded comes once, for the slide out.
    moving_ = false;
    hide();
}

void SideBar::slideTo(engine::Vec2 to, bool in) {
    using namespace engine;
    bar_->stopAllActions();
    Ref<MoveTo> move = MoveTo::create(kSlide, to);
    Ref<ActionInterval> eased;
    if (in)
        eased = EaseElasticOut::create(move, kElasticPeriod);
    else
        eased = EaseElasticIn::create(move, kElasticPeriod);
    bar_->runAction(Sequence::create({eased, call([this] { slideEnded(); })}));
    moving_ = true;
    // Set as the slide starts, not when it stops, so isShown already gives the new direction while
    // the bar moves, and slideEnded reads it to decide on hiding.
    shown_ = in;
}

Ref<engine::TableViewCell> SideBar::thumbnailCell(engine::TableView* table, const std::string& picture) const {
    using namespace engine;
    Ref<TableViewCell> cell = table->dequeueCell();
    if (cell)
        cell->removeAllChildren();
    else
        cell = TableViewCell::create();
    Ref<Sprite> thumb = Sprite::create(picture);
    thumb->setName("thumbnail");
    MultiRes::doMultiResAverage(thumb);
    thumb->setScale(thumb->scaleX() * fit_);
    const Size box = thumb->boundingBox().size;
    thumb->setPosition(box.width * 0.5f, box.height * 0.5f);
    cell->addChild(thumb);
    floatAnim(thumb);
    return cell;
}

void SideBar::bounceThumbnail(engine::TableViewCell* cell) const {
    using namespace engine;
    if (!cell || cell->children().empty()) return;
    // The resting scale is worked out afresh rather than read from the thumbnail, so a second tap
    // in mid-bounce still ends at full size.
    const float scale = MultiRes::getMultiResAvg(1) * fit_;
    cell->children().front()->runAction(Sequence::create(
        {ScaleTo::create(0.05f, scale * 0.8f), wait(0.05f), ScaleTo::create(0.05f, scale)}));
}

void SideBar::slideEnded() {
    // Cleared before the callback, so the screen may call show or hide from within onSlideEnded.
    moving_ = false;
    if (!shown_ && hideWhenOut_) bar_->setVisible(false);
    if (onSlideEnded) onSlideEnded();
}

} // namespace game
