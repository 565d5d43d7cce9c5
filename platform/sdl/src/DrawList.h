#pragma once

#include <cstdint>
#include <vector>

#include "SdlHandles.h"
#include "platform/Math.h"

namespace platform::sdl {

// One call into the SDL renderer. Upright rectangles are copies (or fills), so the software renderer
// takes its fast and exact path; anything turned goes as triangles.
struct DrawCommand {
    enum class Kind { Triangles, Copy, Fill };
    Kind kind = Kind::Triangles;
    SDL_Texture* texture = nullptr;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    bool clipped = false;
    SDL_Rect clip{};
    int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;  // triangles
    SDL_Rect source{};                                                     // copies
    SDL_FRect target{};                                                    // copies and fills
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Color color{};

    // A copy of as many texture pixels as it covers, on whole pixels, not mirrored.
    bool isPlainCopy() const;
};

// A frame's calls into the SDL renderer, gathered before any is made, with the triangles they draw.
class DrawList {
  public:
    void clear();
    DrawCommand& add(DrawCommand::Kind kind, SDL_Texture* texture, SDL_BlendMode blend, bool clipped,
                     const SDL_Rect& clip);

    std::vector<DrawCommand>& commands() { return mCommands; }
    const std::vector<DrawCommand>& commands() const { return mCommands; }
    std::vector<SDL_Vertex>& vertices() { return mVertices; }
    std::vector<int>& indices() { return mIndices; }
    size_t triangleCount() const { return mIndices.size() / 3; }

    // Equal fingerprints draw the same pixels.
    std::uint64_t fingerprint(Vec2 targetSize) const;

    // For the software renderer, which copies unblended pixels many times faster than blended ones.
    // The last command, a plain copy, goes as up to five copies: `core` (opaque texture pixels)
    // unblended, the rows above and below and the sides between blended.
    void splitAroundOpaqueCore(const SDL_Rect& core);
    // Leaves out the parts of blended copies and fills that a later opaque copy covers anyway (a card's
    // shadow under its face, the cards under the next card of a hand or the stock).
    void dropHiddenParts();

    // Clears the target to black and makes the calls.
    void submit(SDL_Renderer* renderer) const;

  private:
    std::vector<DrawCommand> mCommands;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
};

}  // namespace platform::sdl
