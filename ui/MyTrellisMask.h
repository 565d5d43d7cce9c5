#pragma once

#include <memory>
#include <string>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/ui/Graphic.h"

// Cuts its widget's graphic by a mask texture laid over a mask rectangle (the widget's own by default):
// every frame it works out where that rectangle lies on the widget and gives the graphic the alpha-mask
// effect with those values. All masks write the same values to the one shared mask material too, so
// that holds what the last mask wrote, while each graphic keeps its own.
class MyTrellisMask : public platform::Component {
  public:
    static constexpr const char* kClassName = "MyTrellisMask";

    void MaskTexture(std::shared_ptr<const platform::Texture> texture) { mMaskTexture = std::move(texture); }
    platform::GameObject* MaskRect() const { return mMaskRect.get(); }
    void MaskRect(platform::GameObject* rect) { mMaskRect = rect; }
    bool IsFlipAlpha() const { return mIsFlipAlpha; }
    void IsFlipAlpha(bool isFlip) { mIsFlipAlpha = isFlip; }

    // The shared material's values in the current world: those of the mask updated last.
    static const platform::AlphaMask* SharedValues();

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void start() override;
    void lateUpdate(float deltaTime) override;

  private:
    std::string mMaskTexturePath;  // read from the template; loaded at start
    std::shared_ptr<const platform::Texture> mMaskTexture;
    platform::Ref<platform::GameObject> mMaskRect;
    bool mIsFlipAlpha = false;
    platform::Ref<platform::Graphic> mGraphic;
    std::shared_ptr<const platform::Material> mMaterial;
};
