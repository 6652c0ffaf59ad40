#pragma once

#include "engine/render/BlendFunc.h"

namespace engine {

class Texture;
class ShaderProgram;

// What a draw needs besides its vertices. Consecutive draws with equal states batch together.
// A null texture draws plain colour; a null program is the engine's standard one.
struct DrawState {
    Texture* texture = nullptr;
    BlendFunc blend;
    ShaderProgram* program = nullptr;

    bool operator==(const DrawState&) const = default;
};

} // namespace engine
