#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

// How a graphic is drawn beyond its colour: buttons darken while pressed and turn grey while disabled.
enum class DrawEffect { None = 0, Darken = 1, Grayscale = 2, Blur = 3, AlphaMask = 4 };

// Base of everything a widget draws (images, texts). It also decides whether the widget catches touches.
class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;  // the touch-catching flag
    DrawEffect effect = DrawEffect::None;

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
