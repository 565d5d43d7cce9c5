/*
 * A frame's draw commands are collected, trimmed, hashed and finally played into an SDL renderer
 * in list order. Triangle commands hold only ranges into the shared vertex and index arrays, while
 * copies and fills carry their own rectangles. Splitting works on the newest command, so it
 * belongs right after that command is added. Dropping hidden parts looks ahead through the list,
 * so it needs the whole frame, and it gains from the unblended pieces that splitting makes.
 */
#include "DrawList.h"

#include <cmath>
#include <cstring>

namespace platform::sdl {

namespace {
// FNV-1a over raw bytes.
void mix(std::uint64_t& hash, const void* data, size_t size) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        // The xor comes before the multiply, and each byte goes through the running hash, so the
        // order of the draws counts as well as their content.
        hash ^= bytes[i];
        hash *= 0x100000001b3ULL;
    }
}

bool onWholePixels(const SDL_FRect& rect) {
    return rect.x == std::floor(rect.x) && rect.y == std::floor(rect.y) && rect.w == std::floor(rect.w) &&
           rect.h == std::floor(rect.h);
}

bool sameClip(const SDL_Rect& a, bool aClipped, const SDL_Rect& b, bool bClipped) {
    // Without clipping the rectangles are ignored, as they may hold leftover values.
    return aClipped == bClipped && (!aClipped || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h));
}
}  // namespace

bool DrawCommand::isPlainCopy() const {
    // With these conditions one texture pixel lands on one target pixel, so cutting whole pixels
    // off the target means cutting the same number off the source. The tint is not looked at.
    return kind == Kind::Copy && flip == SDL_FLIP_NONE && target.w == static_cast<float>(source.w) &&
           target.h == static_cast<float>(source.h) && onWholePixels(target);
}

void DrawList::clear() {
    // The three lists are emptied together because commands refer to vertices and indices by
    // position.
    mCommands.clear();
    mVertices.clear();
    mIndices.clear();
}

DrawCommand& DrawList::add(DrawCommand::Kind kind, SDL_Texture* texture, SDL_BlendMode blend, bool clipped,
                           const SDL_Rect& clip) {
    // The caller fills in the remaining fields through the returned reference, which holds only
    // until the next add, as the vector may move when it grows.
    DrawCommand& command = mCommands.emplace_back();
    command.kind = kind;
    command.texture = texture;
    command.blend = blend;
    command.clipped = clipped;
    command.clip = clip;
    return command;
}

std::uint64_t DrawList::fingerprint(Vec2 targetSize) const {
    // Field by field: padding bytes would make equal frames look different.
    std::uint64_t hash = 0xcbf29ce484222325ULL;
    auto add = [&hash](const auto& value) { mix(hash, &value, sizeof value); };
    add(targetSize.x);
    add(targetSize.y);
    for (const DrawCommand& draw : mCommands) {
        add(draw.kind);
        // The texture counts by its address, not by its pixels.
        add(draw.texture);
        add(draw.blend);
        add(draw.clipped);
        // A clip rectangle that is not in force changes nothing on screen, so it stays out of the
        // hash.
        if (draw.clipped) {
            add(draw.clip.x);
            add(draw.clip.y);
            add(draw.clip.w);
            add(draw.clip.h);
        }
        // Triangles add only their counts here; their corners and indices are hashed for the whole
        // frame after the loop.
        if (draw.kind == DrawCommand::Kind::Triangles) {
            add(draw.vertexCount);
            add(draw.indexCount);
            continue;
        }
        add(draw.source.x);
        add(draw.source.y);
        add(draw.source.w);
        add(draw.source.h);
        add(draw.target.x);
        add(draw.target.y);
        add(draw.target.w);
        add(draw.target.h);
        add(draw.flip);
        add(draw.color.r);
        add(draw.color.g);
        add(draw.color.b);
        add(draw.color.a);
    }
    for (const SDL_Vertex& vertex : mVertices) {
        add(vertex.position.x);
        add(vertex.position.y);
        add(vertex.color.r);
        add(vertex.color.g);
        add(vertex.color.b);
        add(vertex.color.a);
        add(vertex.tex_coord.x);
        add(vertex.tex_coord.y);
    }
    // Plain ints have no padding between them, so they can be hashed as one block.
    mix(hash, mIndices.data(), mIndices.size() * sizeof(int));
    return hash;
}

void DrawList::splitAroundOpaqueCore(const SDL_Rect& core) {
    if (mCommands.empty()) return;
    // Taken by value, because the original is popped before the pieces are made from it.
    DrawCommand copy = mCommands.back();
    SDL_Rect inside{};
    // `core` is in texture pixels, like the source. When it misses the source, or the command is
    // not a blended plain copy, the command stays as it was.
    if (copy.blend != SDL_BLENDMODE_BLEND || !copy.isPlainCopy() ||
        !SDL_IntersectRect(&core, &copy.source, &inside))
        return;
    // The opaque core unblended; around it, blended, the rows above and below and the sides between.
    mCommands.pop_back();
    auto part = [&](int x, int y, int width, int height, SDL_BlendMode blend) {
        // A core that touches an edge leaves no strip on that side, so fewer than five pieces come
        // out.
        if (width <= 0 || height <= 0) return;
        DrawCommand piece = copy;
        piece.blend = blend;
        piece.source = {x, y, width, height};
        // Each piece moves on the target by as much as it moved in the texture, so together they
        // fill the old target exactly.
        piece.target = {copy.target.x + static_cast<float>(x - copy.source.x),
                        copy.target.y + static_cast<float>(y - copy.source.y), static_cast<float>(width),
                        static_cast<float>(height)};
        mCommands.push_back(piece);
    };
    const SDL_Rect& all = copy.source;
    // For a 100x140 source and a core of 80x120 at (10, 10), the pieces are 100x10 above, 10x120
    // left, 80x120 unblended, 10x120 right and 100x10 below. None overlap, so no pixel is blended
    // twice.
    part(all.x, all.y, all.w, inside.y - all.y, SDL_BLENDMODE_BLEND);
    part(all.x, inside.y, inside.x - all.x, inside.h, SDL_BLENDMODE_BLEND);
    part(inside.x, inside.y, inside.w, inside.h, SDL_BLENDMODE_NONE);
    part(inside.x + inside.w, inside.y, all.x + all.w - inside.x - inside.w, inside.h, SDL_BLENDMODE_BLEND);
    part(all.x, inside.y + inside.h, all.w, all.y + all.h - inside.y - inside.h, SDL_BLENDMODE_BLEND);
}

void DrawList::dropHiddenParts() {
    constexpr size_t kLookahead = 8;  // a card's own face and the next card's face come within it
    constexpr size_t kMostPieces = 8;
    std::vector<DrawCommand> kept;
    kept.reserve(mCommands.size());
    std::vector<DrawCommand> pieces, next;
    for (size_t i = 0; i < mCommands.size(); ++i) {
        const DrawCommand& draw = mCommands[i];
        // Anything else is kept whole: triangles and scaled or mirrored copies cannot be cut by
        // whole pixels, and unblended commands must stay complete because they serve as covers for
        // earlier ones.
        if (draw.blend != SDL_BLENDMODE_BLEND ||
            !(draw.isPlainCopy() || draw.kind == DrawCommand::Kind::Fill)) {
            kept.push_back(draw);
            continue;
        }
        pieces.assign(1, draw);
        // Only later commands can cover this one. The search ends early once nothing of it is
        // left, and then the command vanishes from the list.
        for (size_t j = i + 1; j < mCommands.size() && j <= i + kLookahead && !pieces.empty(); ++j) {
            const DrawCommand& cover = mCommands[j];
            // Only an unblended copy of opaque pixels on whole pixels hides what lies under it for certain.
            if (cover.kind != DrawCommand::Kind::Copy || cover.blend != SDL_BLENDMODE_NONE ||
                !onWholePixels(cover.target) || !sameClip(cover.clip, cover.clipped, draw.clip, draw.clipped))
                continue;
            SDL_FRect hidden = cover.target;
            next.clear();
            for (const DrawCommand& piece : pieces) {
                SDL_FRect overlap{};
                if (!SDL_IntersectFRect(&piece.target, &hidden, &overlap)) {
                    next.push_back(piece);
                    continue;
                }
                // What is left of the piece around the overlap: above, below, left, right.
                auto keep = [&](float x, float y, float width, float height) {
                    // Empty strips are dropped here. A 100x100 piece at (0, 0) under a cover at
                    // (20, 30) that reaches past its right and lower edges keeps 100x30 above and
                    // 20x70 at the left; the other two strips have no size.
                    if (width <= 0 || height <= 0) return;
                    DrawCommand part = piece;
                    part.target = {x, y, width, height};
                    // The casts lose nothing, since a plain copy and its cover both lie on whole
                    // pixels. A fill has no source to move.
                    if (part.kind == DrawCommand::Kind::Copy)
                        part.source = {piece.source.x + static_cast<int>(x - piece.target.x),
                                       piece.source.y + static_cast<int>(y - piece.target.y),
                                       static_cast<int>(width), static_cast<int>(height)};
                    next.push_back(part);
                };
                const SDL_FRect& all = piece.target;
                keep(all.x, all.y, all.w, overlap.y - all.y);
                keep(all.x, overlap.y + overlap.h, all.w, all.y + all.h - overlap.y - overlap.h);
                keep(all.x, overlap.y, overlap.x - all.x, overlap.h);
                keep(overlap.x + overlap.w, overlap.y, all.x + all.w - overlap.x - overlap.w, overlap.h);
            }
            // Too many small pieces would cost more calls than they save. Leaving before the swap
            // keeps the pieces from the previous cover, which still show everything visible.
            if (next.size() > kMostPieces) break;
            pieces.swap(next);
        }
        // The pieces take the place of their command, so the drawing order is unchanged.
        kept.insert(kept.end(), pieces.begin(), pieces.end());
    }
    mCommands.swap(kept);
}

void DrawList::submit(SDL_Renderer* renderer) const {
    // The renderer starts unclipped, to agree with the `clipped` and `clip` values tracked below.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    bool clipped = false;
    SDL_Rect clip{};
    for (const DrawCommand& draw : mCommands) {
        // The clip is sent only when it changes. SDL_Rect is four ints without padding, so
        // comparing its bytes is exact.
        if (draw.clipped != clipped || (clipped && std::memcmp(&draw.clip, &clip, sizeof clip) != 0)) {
            clipped = draw.clipped;
            clip = draw.clip;
            SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
        }
        switch (draw.kind) {
            case DrawCommand::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer, draw.blend);
                SDL_SetRenderDrawColor(renderer, draw.color.r, draw.color.g, draw.color.b, draw.color.a);
                SDL_RenderFillRectF(renderer, &draw.target);
                break;
            case DrawCommand::Kind::Copy:
                // Blend mode and tint stay on the texture between calls, so each copy sets its
                // own.
                SDL_SetTextureBlendMode(draw.texture, draw.blend);
                SDL_SetTextureColorMod(draw.texture, draw.color.r, draw.color.g, draw.color.b);
                SDL_SetTextureAlphaMod(draw.texture, draw.color.a);
                if (draw.flip == SDL_FLIP_NONE)
                    SDL_RenderCopyF(renderer, draw.texture, &draw.source, &draw.target);
                else
                    SDL_RenderCopyExF(renderer, draw.texture, &draw.source, &draw.target, 0, nullptr,
                                      draw.flip);
                break;
            case DrawCommand::Kind::Triangles:
                if (draw.texture) {
                    // Vertex colours tint the triangles; a copy's tint must not linger on the texture.
                    SDL_SetTextureBlendMode(draw.texture, draw.blend);
                    SDL_SetTextureColorMod(draw.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(draw.texture, 255);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, draw.blend);
                }
                // The vertex pointer starts at the draw's first vertex, so its indices count from
                // there: with firstVertex 8, index 2 means vertex 10 of the list.
                SDL_RenderGeometry(renderer, draw.texture, &mVertices[static_cast<size_t>(draw.firstVertex)],
                                   draw.vertexCount, &mIndices[static_cast<size_t>(draw.firstIndex)],
                                   draw.indexCount);
                break;
        }
    }
    // Later drawing on this renderer should not inherit the last command's clip.
    SDL_RenderSetClipRect(renderer, nullptr);
}

}  // namespace platform::sdl
