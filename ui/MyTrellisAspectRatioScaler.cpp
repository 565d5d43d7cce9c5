/*
 * Works out a two-axis scale from the rounded screen ratio and sets it as the object's local
 * scale. ScaleFor finds the band by rounded points, then returns a stored scale or blends between
 * two points by their unrounded values. mScaleFrequency decides whether awake or onEnable starts
 * it.
 */
#include "MyTrellisAspectRatioScaler.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"

using platform::Vec2;

namespace {

Vec2 interpolate(float c, float fromRatio, Vec2 from, float toRatio, Vec2 to) {
    // t is 0 at fromRatio and 1 at toRatio, also when toRatio is the smaller, since both
    // differences are then negative. The two ratios must differ. Nothing clamps t here.
    const float t = (c - fromRatio) / (toRatio - fromRatio);
    return {from.x + t * (to.x - from.x), from.y + t * (to.y - from.y)};
}

}  // namespace

void MyTrellisAspectRatioScaler::awake() {
    if (mScaleFrequency == EScaleFrequency::OneTimeOnly) Scale();
}

void MyTrellisAspectRatioScaler::onEnable() {
    if (mScaleFrequency == EScaleFrequency::EverytimeActive) Scale();
}

Vec2 MyTrellisAspectRatioScaler::ScaleFor(float c) const {
    const bool fixed = mScaleType == EScaleType::Fixed;
    if (mScaleLevel == EScaleLevel::Three) {
        if (c > Rounded(mDefaultHighRatio)) {
            // Level Three blends straight from mDefaultScale to mHighestScale and skips
            // mHighScale. With the default points 1.9 gives (1.9 - 1.811) / (2.056 - 1.811), about
            // 0.36 of the way.
            if (fixed || c >= Value(mHighestRatio)) return mHighestScale;
            return interpolate(c, Value(mDefaultHighRatio), mDefaultScale, Value(mHighestRatio),
                               mHighestScale);
        }
        if (c < Rounded(mDefaultLowRatio)) {
            if (fixed || c <= Value(mLowestRatio)) return mLowestScale;
            return interpolate(c, Value(mDefaultLowRatio), mDefaultScale, Value(mLowestRatio), mLowestScale);
        }
        return mDefaultScale;
    }
    // The upper limit is inclusive: with the default points 2.0 gives t = 1, so Dynamic and Fixed
    // both end on mHighScale.
    if (c > Rounded(mDefaultHighRatio) && c <= Rounded(mHighRatio))
        return fixed ? mHighScale
                     : interpolate(c, Value(mDefaultHighRatio), mDefaultScale, Value(mHighRatio), mHighScale);
    if (c > Rounded(mHighRatio)) {
        if (fixed || c >= Rounded(mHighestRatio)) return mHighestScale;
        return interpolate(c, Value(mHighRatio), mHighScale, Value(mHighestRatio), mHighestScale);
    }
    if (c < Rounded(mDefaultLowRatio) && c >= Rounded(mLowRatio))
        return fixed ? mLowScale
                     : interpolate(c, Value(mDefaultLowRatio), mDefaultScale, Value(mLowRatio), mLowScale);
    if (c < Rounded(mLowRatio)) {
        // With the default points 1.4 gives (1.4 - 1.6) / (1.333 - 1.6), 0.75 of the way from
        // mLowScale to mLowestScale; 1.3 already gets mLowestScale.
        if (fixed || c <= Rounded(mLowestRatio)) return mLowestScale;
        return interpolate(c, Value(mLowRatio), mLowScale, Value(mLowestRatio), mLowestScale);
    }
    return mDefaultScale;
}

void MyTrellisAspectRatioScaler::Scale() {
    const float ratio = GetCurrentRatio();
    // A minimised window has no ratio to go by: the scale stays.
    if (ratio <= 0) return;
    const Vec2 scale = ScaleFor(ratio);
    gameObject()->setLocalScale({scale.x, scale.y, 0});
}

void MyTrellisAspectRatioScaler::visitFields(platform::FieldVisitor& fields) {
    visitRatioFields(fields);
    fields.field("mScaleLevel", mScaleLevel, EScaleLevel::Three, EScaleLevel::Five);
    fields.field("mScaleFrequency", mScaleFrequency, EScaleFrequency::OneTimeOnly,
                 EScaleFrequency::EverytimeActive);
    fields.field("mScaleType", mScaleType, EScaleType::Dynamic, EScaleType::Fixed);
    fields.field("mHighestScale", mHighestScale);
    fields.field("mHighScale", mHighScale);
    fields.field("mDefaultScale", mDefaultScale);
    fields.field("mLowScale", mLowScale);
    fields.field("mLowestScale", mLowestScale);
}
