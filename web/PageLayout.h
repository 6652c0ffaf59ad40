#pragma once

#include "engine/core/Size.h"

namespace web {

// The size in points the game lays out for in a page of the given CSS size, as --size chooses one
// on the desktop: 640 points wide and as tall as the page's shape asks, so the picture fills a
// phone held upright. Pages wider than 3:4 (a desktop browser, a phone on its side) get the 3:4
// layout, letterboxed; pages taller than 9:21 get the 9:21 one.
class PageLayout {
public:
    static engine::Size designSize(int pageWidth, int pageHeight);
};

} // namespace web
