/*
 * Turns the world's canvases into a list of draw commands and hands it to SDL. gather() walks the
 * object tree, collects the enabled graphics with their placement, sorting order and mask flag,
 * sorts them, and converts them by type into fills, copies or triangles. draw() submits that list
 * and endFrame() ages the caches, so the calls belong in that order. The add methods share mMesh
 * as a scratch mesh and take the current clip from mClipped and mClip. With the software renderer,
 * extra steps replace slow triangles and tints with plain copies.
 */
#include "SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/Assets.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/MeshGraphic.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"

namespace platform::sdl {

namespace {
// Values outside 0..1 are cut off: 0.5 becomes 128, and 1.5 becomes 255 just as 1 does. addImage()
// draws the part above 1 separately.
SDL_Color toSdl(Color color) {
    auto channel = [](float value) {
        return static_cast<Uint8>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255));
    };
    return {channel(color.r), channel(color.g), channel(color.b), channel(color.a)};
}

// The weights add up to 1, so a grey keeps its brightness and white stays 1.
float luminance(Color color) {
    return 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
}

// The colour a graphic is drawn with once its effect is applied. A greyscale picture is drawn from its grey
// copy, and its tint turns grey as well, so a tinted button goes as grey as a plain one.
Color shaded(const Graphic& graphic) {
    Color color = graphic.drawColor();
    if (graphic.effect == DrawEffect::Darken) {
        color.r *= SceneRenderer::kDarkening;
        color.g *= SceneRenderer::kDarkening;
        color.b *= SceneRenderer::kDarkening;
    } else if (graphic.effect == DrawEffect::Grayscale) {
        color.r = color.g = color.b = luminance(color);
    }
    return color;
}

// The object's placement with its turn about the vertical axis shown as a horizontal squash (and about the
// horizontal axis as a vertical one): the flat picture of a card or logo spinning in depth.
Affine2D localPlacement(const GameObject& object) {
    // A turn of 60 degrees about y halves the width (cosine 0.5). Beyond 90 the cosine is negative
    // and the picture is mirrored, which addUpright() turns into a flip.
    Vec3 euler = object.localEulerAngles();
    Vec3 scale = object.localScale();
    if (euler.y != 0) scale.x *= std::cos(euler.y * kDegToRad);
    if (euler.x != 0) scale.y *= std::cos(euler.x * kDegToRad);
    return Affine2D::fromTRS(object.localPosition(), euler.z, scale);
}

// Where the main camera (the first active camera tagged "MainCamera") stands; the origin without one.
Vec2 mainCameraPosition(const World& world) {
    for (const Camera* camera : world.findObjectsOfType<Camera>())
        if (camera->gameObject()->tag() == "MainCamera") return camera->gameObject()->position().xy();
    return {0, 0};
}

// Allows for the tiny remainders that sines and cosines leave. Mirrored placements are refused as
// well, since a and d have to be positive.
bool axisAligned(const Affine2D& matrix) {
    return std::abs(matrix.b) < 1e-4f && std::abs(matrix.c) < 1e-4f && matrix.a > 0 && matrix.d > 0;
}
}  // namespace

// What an object inherits from those above it. visit() changes its own copy, so a canvas or mask
// affects the objects below it but not its siblings.
struct SceneRenderer::Context {
    bool inCanvas = false;
    int sortingOrder = 0;
    bool masked = false;
    Affine2D matrix;
};

// mTexts is built from *mFonts, so `fonts` must not be null and mFonts has to be declared before
// mTexts in the class.
SceneRenderer::SceneRenderer(SDL_Renderer* renderer, bool software, bool interactive,
                             std::shared_ptr<FontLibrary> fonts)
    : mRenderer(renderer),
      mSoftware(software),
      mFonts(std::move(fonts)),
      mTextures(renderer, software, interactive),
      mTexts(renderer, *mFonts),
      mTints(renderer, interactive),
      mRasters(renderer, interactive) {}

// Goes depth first, adding an object's graphics before its children's. As later items are drawn on
// top, children cover their parent and later siblings cover earlier ones.
void SceneRenderer::visit(GameObject* object, const Context& outer) {
    // Returning here leaves out the whole branch, not just this object.
    if (object->isDestroying() || !object->activeInHierarchy()) return;
    Context context = outer;
    const Canvas* canvas = nullptr;
    bool hasCanvas = false, hasMask = false;
    // Looks at all components before acting, because a canvas or mask applies to graphics on the
    // same object, whichever comes first. Of several canvases the first enabled one counts.
    for (const auto& component : object->components()) {
        if (!GameObject::isUsable(component.get())) continue;
        if (auto* found = dynamic_cast<const Canvas*>(component.get())) {
            hasCanvas = true;
            if (!canvas && found->enabled()) canvas = found;
        } else if (auto* mask = dynamic_cast<const RectMask*>(component.get())) {
            hasMask = hasMask || mask->enabled();
        }
    }
    if (hasCanvas) {
        if (!canvas) return;  // a switched-off canvas shows nothing
        // A world-space canvas is seen through the main camera: it moves the other way when the camera moves.
        if (!context.inCanvas && canvas->renderMode() == Canvas::RenderMode::WorldSpace)
            context.matrix = Affine2D::fromTRS({-mCamera.x, -mCamera.y, 0}, 0, {1, 1, 1}) * context.matrix;
        // A nested canvas keeps the order of the one around it unless it asks for its own.
        if (!context.inCanvas || canvas->overrideSorting()) context.sortingOrder = canvas->sortingOrder();
        context.inCanvas = true;
    }
    context.masked = context.masked || hasMask;
    // World placements are built on the way down rather than climbing to the root for every object.
    context.matrix = context.matrix * localPlacement(*object);
    // Graphics that are not under a canvas are not collected, and so not drawn.
    if (context.inCanvas)
        for (const auto& component : object->components())
            if (auto* graphic = dynamic_cast<Graphic*>(component.get());
                graphic && graphic->enabled() && GameObject::isUsable(graphic))
                mItems.push_back({graphic, context.sortingOrder, context.matrix, context.masked});
    for (int i = 0; i < object->childCount(); ++i)
        visit(object->child(i), context);
}

// Rebuilds the list from nothing and returns a fingerprint of it that includes the target's size.
// Nothing reaches the renderer before draw().
std::uint64_t SceneRenderer::gather(World& world) {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(mRenderer, &width, &height);
    mTargetSize = {static_cast<float>(width), static_cast<float>(height)};
    mItems.clear();
    mDraws.clear();
    mStats = {};
    mCamera = mainCameraPosition(world);
    for (GameObject* root : world.roots())
        visit(root, Context{});
    // Has to be stable: graphics with equal orders must stay in tree order, or children could end
    // up behind their parents.
    std::stable_sort(mItems.begin(), mItems.end(),
                     [](const Item& a, const Item& b) { return a.sortingOrder < b.sortingOrder; });

    for (const Item& item : mItems) {
        // startDraw() stamps these two onto the commands it makes, so they have to be settled
        // before this item's add method is called.
        mClipped = false;
        if (item.masked) {
            // The flag only says that some mask is above; the rectangle is worked out here. Its
            // edges are turned over from counting up to counting down: on a target 600 high, a
            // yMax of 500 becomes top 100.
            if (std::optional<Rect> clip = RectMask::clipRect(item.graphic->gameObject())) {
                int left = static_cast<int>(std::lround(clip->xMin()));
                int right = static_cast<int>(std::lround(clip->xMax()));
                int top = static_cast<int>(std::lround(mTargetSize.y - clip->yMax()));
                int bottom = static_cast<int>(std::lround(mTargetSize.y - clip->yMin()));
                if (right <= left || bottom <= top) continue;  // masked away entirely
                mClipped = true;
                mClip = {left, top, right - left, bottom - top};
            }
        }
        // A graphic counts as drawn only if it added a command; one that is transparent or lacks
        // its picture does not.
        size_t before = mDraws.commands().size();
        if (auto* image = dynamic_cast<const Image*>(item.graphic))
            addImage(item, *image);
        else if (auto* text = dynamic_cast<const Text*>(item.graphic))
            addText(item, *text);
        else if (auto* meshed = dynamic_cast<MeshGraphic*>(item.graphic))
            addMeshGraphic(item, *meshed);
        if (mDraws.commands().size() > before) ++mStats.graphics;
    }
    // Done once the list is complete, and before the counts are taken, so the stats describe what
    // will be submitted.
    if (mSoftware) mDraws.dropHiddenParts();
    mStats.triangles = mDraws.triangleCount();
    mStats.draws = mDraws.commands().size();

    return mDraws.fingerprint(mTargetSize);
}

DrawCommand& SceneRenderer::startDraw(DrawCommand::Kind kind, SDL_Texture* texture, SDL_BlendMode blend) {
    return mDraws.add(kind, texture, blend, mClipped, mClip);
}

// Tries the cheap way first. addUpright() refuses a shape that is not an upright rectangle, and
// addTriangles() then takes it.
void SceneRenderer::addMesh(const Item& item, SDL_Texture* texture, SDL_BlendMode blend,
                            const LocalMesh& mesh, SDL_Color color, const float uvRect[4]) {
    if (mesh.empty() || color.a == 0) return;
    if (!addUpright(item, texture, blend, mesh, color, uvRect))
        addTriangles(item, texture, blend, mesh, color, uvRect);
}

// True means the mesh has been dealt with, even if nothing was drawn, so the caller must not go on
// to triangles. Vertex colours are not read here, so a mesh that has its own goes to
// addTriangles() directly.
bool SceneRenderer::addUpright(const Item& item, SDL_Texture* texture, SDL_BlendMode blend,
                               const LocalMesh& mesh, SDL_Color color, const float uvRect[4]) {
    const Affine2D& matrix = item.matrix;
    if (mesh.vertices.size() != 4 || mesh.indices.size() != 6 || std::abs(matrix.b) > 1e-4f ||
        std::abs(matrix.c) > 1e-4f)
        return false;
    Vec2 low = toTarget(matrix.apply({mesh.vertices[0].position.x, mesh.vertices[0].position.y, 0}).xy());
    Vec2 high = toTarget(matrix.apply({mesh.vertices[2].position.x, mesh.vertices[2].position.y, 0}).xy());
    // A mirrored placement swaps the corners, so the smaller values and absolute sizes give a
    // proper rectangle. The mirroring itself is put back below as a flip.
    SDL_FRect target{std::min(low.x, high.x), std::min(low.y, high.y), std::abs(high.x - low.x),
                     std::abs(high.y - low.y)};
    // A card seen exactly edge-on has no width: nothing to draw, and no reason to try triangles.
    if (target.w <= 0 || target.h <= 0) return true;
    if (!texture) {
        DrawCommand& fill = startDraw(DrawCommand::Kind::Fill, nullptr, blend);
        fill.target = target;
        fill.color = color;
        return true;
    }
    int width = 0, height = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
    // The quad's first corner is its lower left, the third its upper right (see LocalMesh::addQuad).
    Vec2 uvLow = mesh.vertices[0].uv, uvHigh = mesh.vertices[2].uv;
    // Finds the shown part in texture pixels. With a texture 200 wide and a uvRect starting at 0.5
    // and 0.25 wide, a full quad reaches from 100 to 150. The vertical pair is turned over because
    // uv counts up while texture rows count down.
    float left = (uvRect[0] + uvLow.x * uvRect[2]) * static_cast<float>(width);
    float right = (uvRect[0] + uvHigh.x * uvRect[2]) * static_cast<float>(width);
    float top = (1 - (uvRect[1] + uvHigh.y * uvRect[3])) * static_cast<float>(height);
    float bottom = (1 - (uvRect[1] + uvLow.y * uvRect[3])) * static_cast<float>(height);
    DrawCommand& copy = startDraw(DrawCommand::Kind::Copy, texture, blend);
    int x = static_cast<int>(std::lround(left)), y = static_cast<int>(std::lround(top));
    // The edges are rounded and the width taken between them, so two parts that share an edge meet
    // without a gap or overlap. At least one pixel is kept, as a thin bar fill may round to
    // nothing.
    copy.source = {x, y, std::max(1, static_cast<int>(std::lround(right)) - x),
                   std::max(1, static_cast<int>(std::lround(bottom)) - y)};
    copy.target = target;
    copy.color = color;
    // The software renderer copies one-to-one far faster than it scales, and a copy made at the drawn
    // size is only ever a fraction of a pixel off: put it on whole pixels.
    if (mSoftware && std::abs(target.w - static_cast<float>(copy.source.w)) < 1 &&
        std::abs(target.h - static_cast<float>(copy.source.h)) < 1)
        copy.target = {std::round(target.x), std::round(target.y), static_cast<float>(copy.source.w),
                       static_cast<float>(copy.source.h)};
    int flip = SDL_FLIP_NONE;
    if (matrix.a < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (matrix.d < 0) flip |= SDL_FLIP_VERTICAL;
    copy.flip = static_cast<SDL_RendererFlip>(flip);
    if (!mSoftware) return true;
    // Alpha counts too: a half-transparent white also needs a tinted copy.
    bool white = color.r == 255 && color.g == 255 && color.b == 255 && color.a == 255;
    if (!white) {
        // The tinted copy holds just the part asked for, already coloured. The source therefore
        // moves to 0, 0 and the colour to white, or the tint would be applied twice. Without a
        // copy the command keeps its colour and is tinted while drawing.
        if (SDL_Texture* tinted = mTints.tinted(texture, copy.source, color)) {
            copy.texture = tinted;
            copy.source = {0, 0, copy.source.w, copy.source.h};
            copy.color = {255, 255, 255, 255};
            copy.blend = blend == SDL_BLENDMODE_ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
        }
        return true;
    }
    // Reached only by an untinted copy under the software renderer; a coloured one has returned
    // above, whether or not a tinted copy was found.
    if (std::optional<SDL_Rect> core = mTextures.opaqueCore(mDraws.commands().back().texture))
        mDraws.splitAroundOpaqueCore(*core);
    return true;
}

// Puts the corners and indices at the end of the lists shared by all commands and notes the range
// in the command. Indices count from the command's own firstVertex, not from the start of the
// list.
void SceneRenderer::addTriangles(const Item& item, SDL_Texture* texture, SDL_BlendMode blend,
                                 const LocalMesh& mesh, SDL_Color color, const float uvRect[4]) {
    DrawCommand& draw = startDraw(DrawCommand::Kind::Triangles, texture, blend);
    draw.firstVertex = static_cast<int>(mDraws.vertices().size());
    draw.firstIndex = static_cast<int>(mDraws.indices().size());
    std::vector<SDL_Vertex> corners;
    corners.reserve(mesh.vertices.size());
    for (const LocalVertex& vertex : mesh.vertices) {
        Vec2 at = toTarget(item.matrix.apply({vertex.position.x, vertex.position.y, 0}).xy());
        // uv counts up from the picture's lower edge; textures count rows from the top.
        float u = uvRect[0] + vertex.uv.x * uvRect[2];
        float v = 1 - (uvRect[1] + vertex.uv.y * uvRect[3]);
        // Multiplies two 0..255 values as if they were 0..1, rounded: 255 times 128 stays 128, and
        // 128 times 128 gives 64.
        auto times = [](Uint8 a, std::uint8_t b) { return static_cast<Uint8>((a * b + 127) / 255); };
        SDL_Color corner{times(color.r, vertex.color[0]), times(color.g, vertex.color[1]),
                         times(color.b, vertex.color[2]), times(color.a, vertex.color[3])};
        corners.push_back({{at.x, at.y}, corner, {u, v}});
    }
    if (mSoftware) {
        // Stops at the last complete triangle, so one or two leftover indices are ignored.
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3)
            addSplitTriangle(corners[static_cast<size_t>(mesh.indices[i])],
                             corners[static_cast<size_t>(mesh.indices[i + 1])],
                             corners[static_cast<size_t>(mesh.indices[i + 2])], 0);
    } else {
        mDraws.vertices().insert(mDraws.vertices().end(), corners.begin(), corners.end());
        for (int index : mesh.indices)
            mDraws.indices().push_back(index);
    }
    DrawCommand& added = mDraws.commands().back();
    // Known only now, because splitting may have added more corners than the mesh has.
    added.vertexCount = static_cast<int>(mDraws.vertices().size()) - added.firstVertex;
    added.indexCount = static_cast<int>(mDraws.indices().size()) - added.firstIndex;
    if (!mSoftware) return;
    std::optional<RasterCache::Raster> raster = mRasters.rasterize(
        texture, &mDraws.vertices()[static_cast<size_t>(added.firstVertex)], added.vertexCount,
        &mDraws.indices()[static_cast<size_t>(added.firstIndex)], added.indexCount);
    if (!raster) return;
    // The raster replaces the triangles, so they are taken off the lists again. This works because
    // they are the last ones there; the command is then rewritten as a copy.
    mDraws.vertices().resize(static_cast<size_t>(added.firstVertex));
    mDraws.indices().resize(static_cast<size_t>(added.firstIndex));
    added = DrawCommand{};
    added.kind = DrawCommand::Kind::Copy;
    added.texture = raster->texture;
    // The raster has transparent corners and soft edges, so even a command that asked for no
    // blending has to blend now. Adding stays adding.
    added.blend = blend == SDL_BLENDMODE_ADD ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    // The fresh DrawCommand has lost the clip that startDraw() had set, so it is set again.
    added.clipped = mClipped;
    added.clip = mClip;
    added.source = {0, 0, raster->target.w, raster->target.h};
    added.target = {static_cast<float>(raster->target.x), static_cast<float>(raster->target.y),
                    static_cast<float>(raster->target.w), static_cast<float>(raster->target.h)};
    added.color = {255, 255, 255, 255};
}

// Halves a triangle at the middle of its longest side until no side spans more than the limit
// across or down. Cutting the longest side keeps the pieces from turning into slivers. The depth
// limit of 12 ends the recursion at 4096 pieces at most, however large the shape.
void SceneRenderer::addSplitTriangle(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c,
                                     int depth) {
    auto span = [](const SDL_Vertex& p, const SDL_Vertex& q) {
        return std::max(std::abs(p.position.x - q.position.x), std::abs(p.position.y - q.position.y));
    };
    float ab = span(a, b), bc = span(b, c), ca = span(c, a);
    float longest = std::max({ab, bc, ca});
    if (longest > kLargestSoftwareTriangle && depth < 12) {
        auto middle = [](const SDL_Vertex& p, const SDL_Vertex& q) {
            return SDL_Vertex{{(p.position.x + q.position.x) / 2, (p.position.y + q.position.y) / 2},
                              p.color,
                              {(p.tex_coord.x + q.tex_coord.x) / 2, (p.tex_coord.y + q.tex_coord.y) / 2}};
        };
        if (longest == ab) {
            SDL_Vertex m = middle(a, b);
            addSplitTriangle(a, m, c, depth + 1);
            addSplitTriangle(m, b, c, depth + 1);
        } else if (longest == bc) {
            SDL_Vertex m = middle(b, c);
            addSplitTriangle(a, b, m, depth + 1);
            addSplitTriangle(a, m, c, depth + 1);
        } else {
            SDL_Vertex m = middle(c, a);
            addSplitTriangle(a, b, m, depth + 1);
            addSplitTriangle(m, b, c, depth + 1);
        }
        return;
    }
    // Pieces share no corners: each adds three vertices and three indices, so the third piece of a
    // command starts at 6.
    int base = static_cast<int>(mDraws.vertices().size()) - mDraws.commands().back().firstVertex;
    mDraws.vertices().push_back(a);
    mDraws.vertices().push_back(b);
    mDraws.vertices().push_back(c);
    mDraws.indices().push_back(base);
    mDraws.indices().push_back(base + 1);
    mDraws.indices().push_back(base + 2);
}

void SceneRenderer::addImage(const Item& item, const Image& image) {
    bool greyscale = image.effect == DrawEffect::Grayscale;
    Color color = shaded(image);
    if (color.a <= 0) return;
    buildImageMesh(image, mMesh);
    if (mMesh.empty()) return;
    float uvRect[4] = {0, 0, 1, 1};
    SDL_Texture* texture = nullptr;
    // Holds for a plain colour, which has no picture to let anything through. A picture replaces
    // it with its own answer below.
    bool opaque = true;
    if (const Sprite* sprite = image.sprite().get()) {
        // A picture whose file is missing draws nothing; only an image without any picture is a plain colour.
        if (!sprite->texture || sprite->texture->file.empty()) return;
        const Texture& file = *sprite->texture;
        // Turns the sprite's pixels into fractions of its texture: x 128 and width 64 in a texture
        // 256 wide give 0.5 and 0.25. If a size is missing, the whole texture is used.
        if (file.width > 0 && file.height > 0 && sprite->rect.width > 0 && sprite->rect.height > 0) {
            uvRect[0] = sprite->rect.x / static_cast<float>(file.width);
            uvRect[1] = sprite->rect.y / static_cast<float>(file.height);
            uvRect[2] = sprite->rect.width / static_cast<float>(file.width);
            uvRect[3] = sprite->rect.height / static_cast<float>(file.height);
        }
        // How large the whole texture lands on screen, along its own axes.
        Rect picture = image.drawRect();
        // The sprite may be one part of a larger texture. Drawn 100 wide and covering a quarter of
        // it, the whole would be 400 wide, and that is the size pick() is asked for. The lengths
        // are measured after the placement, so scale counts but turning does not.
        Vec2 across = item.matrix.applyVector({picture.width / uvRect[2], 0});
        Vec2 up = item.matrix.applyVector({0, picture.height / uvRect[3]});
        TextureCache::Choice choice = mTextures.pick(file.file, greyscale, {across.length(), up.length()});
        if (!choice.texture) return;
        texture = choice.texture;
        opaque = choice.opaque;
        // A picture of a single colour needs no texture: its colour goes into the tint and the
        // mesh is filled. Its alpha goes in too, so the blend choice below takes it into account.
        if (choice.solid) {
            texture = nullptr;
            color.r *= choice.solid->r / 255.0f;
            color.g *= choice.solid->g / 255.0f;
            color.b *= choice.solid->b / 255.0f;
            color.a *= choice.solid->a / 255.0f;
        }
    }
    // Cut by its mask: drawn from a copy of the picture (a white one for a plain colour) with the mask in
    // its alpha. Without a mask picture it is drawn as it is.
    const std::optional<AlphaMask>& mask = image.alphaMask;
    if (image.effect == DrawEffect::AlphaMask && mask && mask->texture && !mask->texture->file.empty()) {
        std::filesystem::path file;
        if (texture) file = image.sprite()->texture->file;
        // A plain colour, or a picture reduced to one, has no texture part to match. The file
        // stays empty and the uv covers the whole cut copy.
        if (!texture) {
            uvRect[0] = uvRect[1] = 0;
            uvRect[2] = uvRect[3] = 1;
        }
        SDL_Texture* cut = mTextures.masked(file, greyscale, mask->texture->file,
                                            {mask->min, mask->max, mask->flip}, uvRect);
        if (!cut) return;
        texture = cut;
        // The mask lives in the copy's alpha, so drawing it unblended would fill the parts that
        // were cut away.
        opaque = false;
    }
    // Blending is skipped only if neither the picture nor the tint lets anything through, which
    // spares the renderer reading what lies beneath.
    SDL_BlendMode blend = opaque && color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    addMesh(item, texture, blend, mMesh, toSdl(color), uvRect);
    // A colour above 1 (a button lit under the mouse) brightens: the picture is added over itself once
    // more, scaled by the excess, which a colour modulation alone cannot do.
    Color excess{std::max(0.0f, color.r - 1), std::max(0.0f, color.g - 1), std::max(0.0f, color.b - 1),
                 std::min(color.a, 1.0f)};
    // At a colour of 1.5 the first pass draws at 255 and this one adds 128, together about one and
    // a half times the picture. A plain colour has no second pass and ends at full brightness.
    if (texture && (excess.r > 0 || excess.g > 0 || excess.b > 0))
        addMesh(item, texture, SDL_BLENDMODE_ADD, mMesh, toSdl(excess), uvRect);
}

void SceneRenderer::addMeshGraphic(const Item& item, MeshGraphic& graphic) {
    // The vertices carry their own colours; the canvas groups above still fade them.
    const float alpha = graphic.color.a > 0 ? graphic.effectiveAlpha() / graphic.color.a : 0;
    if (alpha <= 0) return;
    const VertexHelper& source = graphic.mesh();
    if (source.indices().empty()) return;
    // A triangle naming a corner that is not there spoils the whole mesh: nothing is drawn.
    const int corners = static_cast<int>(source.vertices().size());
    if (source.indices().size() % 3 != 0 ||
        std::any_of(source.indices().begin(), source.indices().end(),
                    [corners](int index) { return index < 0 || index >= corners; }))
        return;
    mMesh.clear();
    for (const UIVertex& vertex : source.vertices())
        mMesh.vertices.push_back({vertex.position, vertex.uv, vertex.color});
    mMesh.indices = source.indices();
    const float wholeTexture[4] = {0, 0, 1, 1};
    // Goes past addMesh() on purpose, since addUpright() would lose the vertices' colours.
    addTriangles(item, nullptr, SDL_BLENDMODE_BLEND, mMesh, toSdl({1, 1, 1, alpha}), wholeTexture);
}

// Lays the visible lines out one below the other, one texture a line. Sizes are worked out in the
// object's own space, where y counts up, and the item's matrix brings them to the screen.
void SceneRenderer::addText(const Item& item, const Text& text) {
    Color color = shaded(text);
    if (color.a <= 0 || text.fontSize <= 0) return;
    std::vector<std::string> lines = text.visibleLines();
    if (lines.empty()) return;
    // Glyphs are rendered at the size they take on screen, so they stay sharp whatever the canvas scale.
    float screenScale = item.matrix.applyVector({0, 1}).length();
    // Font size 24 on a canvas scaled by 1.5 is rendered at 36 pixels. The scale is measured along
    // the vertical axis, so a card squashed sideways keeps its full glyph height.
    int pixelSize = static_cast<int>(std::lround(static_cast<float>(text.fontSize) * screenScale));
    if (pixelSize < 1) return;
    float localPerPixel = static_cast<float>(text.fontSize) / static_cast<float>(pixelSize);
    const std::filesystem::path& font = mFonts->fileFor(text.font);
    Rect area = text.gameObject()->rect();
    float lineHeight = text.lineHeight();
    // Shares out the height the lines leave free. Two lines of 20 in an area of 100 leave 60, and
    // a fraction of 0.5 starts them 30 below the top. If the text is taller than its area the rest
    // is negative and it sticks out by the same rule.
    float top = area.yMax() - (area.height - lineHeight * static_cast<float>(lines.size())) *
                                  fractionFromTop(text.alignment);
    bool snap = axisAligned(item.matrix);
    SDL_Color tint = toSdl(color);
    const float wholeTexture[4] = {0, 0, 1, 1};
    for (size_t i = 0; i < lines.size(); ++i) {
        TextCache::Line line = mTexts.line(font, pixelSize, lines[i]);
        // A line without a texture still keeps its place, because the next one is placed by its
        // number.
        if (!line.texture) continue;
        float width = static_cast<float>(line.width) * localPerPixel;
        float height = static_cast<float>(line.height) * localPerPixel;
        float left = area.x + (area.width - width) * horizontalFraction(text.alignment);
        float slotTop = top - static_cast<float>(i) * lineHeight;
        // Centres the glyph picture in its slot: 16 high in a line height of 20 leaves 2 above and
        // 2 below.
        float bottom = slotTop - (lineHeight - height) / 2 - height;
        if (snap) {
            // Whole pixels: glyphs drawn between pixels would blur.
            Vec3 corner = item.matrix.apply({left, bottom + height, 0});
            Vec2 snapped{std::round(corner.x), std::round(corner.y)};
            // The rounding is done on the screen and then carried back, because addMesh() applies
            // the matrix again. The inverse exists, as axisAligned() accepts only positive scales.
            Vec3 back = item.matrix.inverse().apply({snapped.x, snapped.y, 0});
            left = back.x;
            bottom = back.y - height;
        }
        mMesh.clear();
        // Shown part and picture are the same rectangle, so the quad shows the whole line texture.
        mMesh.addQuad({left, bottom, width, height}, {left, bottom, width, height});
        addMesh(item, line.texture, SDL_BLENDMODE_BLEND, mMesh, tint, wholeTexture);
    }
}

void SceneRenderer::draw() {
    mDraws.submit(mRenderer);
}

// Belongs after draw(), because the commands hold textures owned by these caches. Rasters are
// keyed by the address of their source texture, so they are aged before the caches that may free
// those sources.
void SceneRenderer::endFrame() {
    mTints.endFrame();
    mRasters.endFrame();
    mTextures.endFrame();
    mTexts.endFrame();
}

}  // namespace platform::sdl
