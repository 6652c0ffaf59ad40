#pragma once

namespace engine {
class Node;
}

namespace game {

// The strip kept over the banner advertisement on every screen from the main menu on: "banner.png"
// min-scaled, its x scale then the horizontal factor, hanging from the top centre at z 1000.
void addBannerStrip(engine::Node* screen);

} // namespace game
