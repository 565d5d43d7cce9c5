/*
 * Decides how many pixels one canvas unit covers: either a constant, or the factor that fits a
 * reference resolution into the screen. Canvas asks for it through scaleFactorFor, and accepted
 * changes through the setters, as well as enabling and disabling, make the canvases on the same
 * object lay themselves out again.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {
// NaN and infinity fail here, and the lower limit of 1 keeps the divisions in scaleFactorFor away
// from zero.
bool usableSize(Vec2 size) {
    return std::isfinite(size.x) && std::isfinite(size.y) && size.x >= 1 && size.y >= 1;
}
}  // namespace

void CanvasScaler::setScaleMode(ScaleMode mode) {
    mScaleMode = mode;
    refreshCanvas();
}

void CanvasScaler::setReferenceResolution(Vec2 resolution) {
    if (!usableSize(resolution)) {
        log::error(log::message("CanvasScaler", "setReferenceResolution",
                                "Refused the reference resolution " + std::to_string(resolution.x) + " x " +
                                    std::to_string(resolution.y)));
        return;
    }
    mReferenceResolution = resolution;
    refreshCanvas();
}

void CanvasScaler::setConstantScaleFactor(float factor) {
    mConstantScaleFactor = factor;
    refreshCanvas();
}

float CanvasScaler::scaleFactorFor(Vec2 screenSize) const {
    if (mScaleMode == ScaleMode::ConstantPixelSize)
        return std::isfinite(mConstantScaleFactor) && mConstantScaleFactor > 0 ? mConstantScaleFactor : 1;
    // A template may carry a broken resolution; it must not make the canvas infinite.
    if (!usableSize(mReferenceResolution) || !usableSize(screenSize)) return 1;
    // The smaller ratio wins, so the whole reference area stays on screen: 1920 x 1080 on a 1280 x
    // 1024 screen gives min(0.667, 0.948) = 0.667.
    return std::min(screenSize.x / mReferenceResolution.x, screenSize.y / mReferenceResolution.y);
}

void CanvasScaler::refreshCanvas() {
    for (Canvas* canvas : gameObject()->getComponents<Canvas>())
        canvas->refreshLayout();
}

void CanvasScaler::onEnable() {
    refreshCanvas();
}

void CanvasScaler::onDisable() {
    refreshCanvas();
}

void CanvasScaler::visitFields(FieldVisitor& fields) {
    fields.field("scaleMode", mScaleMode, ScaleMode::ConstantPixelSize, ScaleMode::ScaleWithScreenSize);
    fields.field("referenceResolution", mReferenceResolution);
    fields.field("constantScaleFactor", mConstantScaleFactor);
}

}  // namespace platform
