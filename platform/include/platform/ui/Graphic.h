#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// How a graphic is drawn beyond its colour: buttons darken while pressed and turn grey while disabled.
enum class DrawEffect { None = 0, Darken = 1, Grayscale = 2, Blur = 3, AlphaMask = 4 };

struct Texture;

// A cut-out taken from a texture's alpha in place of a shader: the graphic's alpha is multiplied by the
// mask texture's alpha stretched over [min, max] (fractions of the graphic's rectangle, 0 at its lower
// left); outside that area the graphic is hidden. Flipped, the mask's alpha counts as 1 - alpha and the
// outside is shown. Without a texture the graphic is drawn unmasked.
struct AlphaMask {
    std::shared_ptr<const Texture> texture;
    Vec2 min{0, 0};
    Vec2 max{1, 1};
    Vec2 alphaUV{1, 1};  // the mask's size as a share of the graphic's
    bool flip = false;
    bool operator==(const AlphaMask&) const = default;
};

// Base of everything a widget draws (images, texts). It also decides whether the widget catches touches.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;  // the touch-catching flag
    DrawEffect effect = DrawEffect::None;
    // This graphic's own mask values, so that graphics sharing one mask material are each cut by their own.
    std::optional<AlphaMask> alphaMask;

    // Colour alpha times the alpha of every canvas group above.
    float effectiveAlpha() const;
    // Active, enabled, touch-catching, and no canvas group above blocks touches.
    bool catchesTouches() const;

    // The tint a widget's state lays over the colour (a pressed button darkens). It fades by the frame
    // clock, so nothing has to run per frame; a duration of 0 switches at once.
    Color tint() const;
    void crossFadeTint(Color target, float duration);
    // What the renderer draws: colour times tint, with the alpha of the canvas groups above.
    Color drawColor() const;

    void visitFields(FieldVisitor& fields) override;

  private:
    Color mTintFrom = Color::white();
    Color mTintTo = Color::white();
    double mTintStart = 0;
    float mTintDuration = 0;
};

// Fades and blocks a whole subtree at once.
class CanvasGroup : public Component {
  public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void visitFields(FieldVisitor& fields) override;
};

}  // namespace platform
