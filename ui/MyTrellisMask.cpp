/*
 * Turns the position and size of a mask rectangle into fractions of the widget's size, which the
 * alpha-mask effect works with. start() settles the texture, the material and the graphic's
 * effect; lateUpdate() then computes the values anew each frame and stores them both per world and
 * on the graphic.
 */
#include "MyTrellisMask.h"

#include "platform/Fields.h"
#include "platform/World.h"
#include "support/MyResourceManager.h"

namespace {

// The one alpha-mask material's values in a world.
struct SharedMaskValues {
    std::optional<platform::AlphaMask> values;
};

}  // namespace

// Null without a current world or before a mask has written there. The pointer leads to the shared
// entry itself, so its contents change with the next mask's update.
const platform::AlphaMask* MyTrellisMask::SharedValues() {
    platform::World* world = platform::World::current();
    auto* shared = world ? world->findInstance<SharedMaskValues>() : nullptr;
    return shared && shared->values ? &*shared->values : nullptr;
}

void MyTrellisMask::start() {
    // A texture set before start wins over the path from the template.
    if (!mMaskTexture && !mMaskTexturePath.empty())
        mMaskTexture = world().resources().loadTexture(mMaskTexturePath);
    mMaterial = MyResourceManager::GetMaterialAlphaMask();
    mGraphic = getComponent<platform::Graphic>();
    if (mGraphic) mGraphic->effect = mMaterial ? mMaterial->effect : platform::DrawEffect::AlphaMask;
}

void MyTrellisMask::lateUpdate(float) {
    platform::GameObject* widget = gameObject();
    platform::GameObject* mask = mMaskRect ? mMaskRect.get() : widget;
    const platform::Vec2 size = widget->size();
    // A widget without area would give no sensible fractions: this frame keeps the last ones.
    if (size.x == 0 || size.y == 0) return;
    const platform::Vec2 maskSize = mask->size();
    const platform::Vec2 centre = mask->rect().center();
    // Going through world space lets the mask rectangle sit anywhere in the hierarchy, not just
    // below the widget.
    const platform::Vec3 world = mask->worldMatrix().apply(platform::Vec3{centre.x, centre.y, 0});
    // The mask's centre measured from the widget's lower-left corner.
    const platform::Vec2 at =
        widget->worldToLocal({world.x, world.y}) - platform::Vec2{widget->rect().x, widget->rect().y};
    platform::AlphaMask values;
    values.texture = mMaskTexture;
    // For a 200x100 widget and a centred 100x50 mask, the centre is at (100, 50), so min is (0.25,
    // 0.25), max (0.75, 0.75) and alphaUV (0.5, 0.5).
    values.min = {(at.x - maskSize.x / 2) / size.x, (at.y - maskSize.y / 2) / size.y};
    values.max = {(at.x + maskSize.x / 2) / size.x, (at.y + maskSize.y / 2) / size.y};
    values.alphaUV = {maskSize.x / size.x, maskSize.y / size.y};
    values.flip = mIsFlipAlpha;
    this->world().instance<SharedMaskValues>().values = values;
    if (mGraphic) mGraphic->alphaMask = values;
}

void MyTrellisMask::visitFields(platform::FieldVisitor& fields) {
    fields.field("mMaskTexture", mMaskTexturePath);
    fields.field("mMaskRect", mMaskRect);
    fields.field("mIsFlipAlpha", mIsFlipAlpha);
}
