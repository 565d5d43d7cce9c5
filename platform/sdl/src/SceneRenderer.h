#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "FontLibrary.h"
#include "ImageGeometry.h"
#include "RasterCache.h"
#include "SdlHandles.h"
#include "TextCache.h"
#include "TextureCache.h"
#include "TintCache.h"
#include "platform/Math.h"

namespace platform {
class GameObject;
class Graphic;
class Image;
class Text;
class World;
}  // namespace platform

namespace platform::sdl {

// What the last frame drew.
struct FrameStats {
    size_t graphics = 0;  // images and texts drawn
    size_t triangles = 0;
    size_t draws = 0;  // calls into the SDL renderer
};

// Draws a world's canvases into an SDL renderer the way a player expects to see them: root canvases by
// sorting order, and in each the active objects in drawing order (sibling order, depth first).
//
// A frame is gathered first (triangles in screen pixels, textures chosen and loaded) and drawn after,
// so a window can compare a frame with the one on screen and skip drawing a picture that did not change.
class SceneRenderer {
  public:
    // How much a darkened graphic (a pressed button) keeps of its colour.
    static constexpr float kDarkening = 0.55f;

    // Software: the renderer is SDL's software one (pictures are prepared for its fast paths). Interactive:
    // a window, where a frame only prepares so much so that animations keep their pace.
    SceneRenderer(SDL_Renderer* renderer, bool software, bool interactive,
                  std::shared_ptr<FontLibrary> fonts);

    // Gathers what the world shows now. Returns a fingerprint of the picture: equal fingerprints draw the
    // same pixels.
    std::uint64_t gather(World& world);
    // Clears the target to black and draws what gather() found.
    void draw();
    // Frees what has not been drawn for a while.
    void endFrame();

    const FrameStats& stats() const { return mStats; }
    Vec2 targetSize() const { return mTargetSize; }

  private:
    struct Item {
        Graphic* graphic;
        int sortingOrder;
        int drawingOrder;
        Affine2D matrix;
        bool masked;
    };
    // One call into the SDL renderer. Upright rectangles are copies (or fills), so the software renderer
    // takes its fast and exact path; anything turned goes as triangles.
    struct Draw {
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
    };
    struct Context;

    void visit(GameObject* object, const Context& context);
    void addImage(const Item& item, const Image& image);
    void addText(const Item& item, const Text& text);
    // One graphic's shape: `uvRect` is the part of the texture (x, y, width, height as fractions, y up) that
    // the mesh's uv range covers.
    void addMesh(const Item& item, SDL_Texture* texture, SDL_BlendMode blend, const LocalMesh& mesh,
                 SDL_Color color, const float uvRect[4]);
    bool addUpright(const Item& item, SDL_Texture* texture, SDL_BlendMode blend, const LocalMesh& mesh,
                    SDL_Color color, const float uvRect[4]);
    // Software: a plain copy of a picture with an opaque core goes as up to five copies, the core
    // unblended.
    void splitOpaqueCore();
    // Software: leaves out the parts of blended copies that a later opaque copy covers anyway (a card's
    // shadow under its face, the cards under the next card of a hand or the stock).
    void dropHiddenParts();
    void addTriangles(const Item& item, SDL_Texture* texture, SDL_BlendMode blend, const LocalMesh& mesh,
                      SDL_Color color, const float uvRect[4]);
    // Splits a triangle until it spans at most kLargestSoftwareTriangle pixels each way.
    void addSplitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
    Draw& startDraw(Draw::Kind kind, SDL_Texture* texture, SDL_BlendMode blend);
    Vec2 toTarget(Vec2 world) const { return {world.x, mTargetSize.y - world.y}; }

    // SDL's software renderer can crash on large textured triangles, so turned pictures are
    // cut into pieces no larger than this.
    static constexpr float kLargestSoftwareTriangle = 128;

    SDL_Renderer* mRenderer;
    bool mSoftware;
    std::shared_ptr<FontLibrary> mFonts;
    TextureCache mTextures;
    TextCache mTexts;
    TintCache mTints;
    RasterCache mRasters;
    Vec2 mTargetSize;
    std::vector<Item> mItems;
    std::vector<SDL_Vertex> mVertices;
    std::vector<int> mIndices;
    std::vector<Draw> mDraws;
    LocalMesh mMesh;
    bool mClipped = false;
    SDL_Rect mClip{};
    FrameStats mStats;
};

}  // namespace platform::sdl
