#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "DrawList.h"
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
class MeshGraphic;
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
// sorting order, and in each the active objects in drawing order (sibling order, depth first). World-space
// canvases are seen from the main camera: drawn shifted back by its position (a camera at the origin
// leaves them where they are).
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
        int sortingOrder;  // of its canvas; within one order, items keep their drawing order
        Affine2D matrix;
        bool masked;
    };
    struct Context;

    void visit(GameObject* object, const Context& context);
    void addImage(const Item& item, const Image& image);
    void addText(const Item& item, const Text& text);
    void addMeshGraphic(const Item& item, MeshGraphic& graphic);
    // One graphic's shape: `uvRect` is the part of the texture (x, y, width, height as fractions, y up) that
    // the mesh's uv range covers.
    void addMesh(const Item& item, SDL_Texture* texture, SDL_BlendMode blend, const LocalMesh& mesh,
                 SDL_Color color, const float uvRect[4]);
    bool addUpright(const Item& item, SDL_Texture* texture, SDL_BlendMode blend, const LocalMesh& mesh,
                    SDL_Color color, const float uvRect[4]);
    void addTriangles(const Item& item, SDL_Texture* texture, SDL_BlendMode blend, const LocalMesh& mesh,
                      SDL_Color color, const float uvRect[4]);
    // Splits a triangle until it spans at most kLargestSoftwareTriangle pixels each way.
    void addSplitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, int depth);
    DrawCommand& startDraw(DrawCommand::Kind kind, SDL_Texture* texture, SDL_BlendMode blend);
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
    Vec2 mCamera;  // the main camera's position this frame: world-space canvases are drawn offset by it
    std::vector<Item> mItems;
    DrawList mDraws;
    LocalMesh mMesh;
    bool mClipped = false;
    SDL_Rect mClip{};
    FrameStats mStats;
};

}  // namespace platform::sdl
