/*
 * Chooses a stored Layout by the rounded screen ratio and writes it onto the widget. awake starts
 * this for OneTimeOnly and onEnable for EverytimeActive; both go through Anchor, which leaves the
 * choice to Pick.
 */
#include "MyTrellisAspectRatioAnchor.h"

#include <string>

#include "platform/Fields.h"
#include "platform/GameObject.h"

void MyTrellisAspectRatioAnchor::awake() {
    if (mAnchorFrequency == EAnchorFrequency::OneTimeOnly) Anchor();
}

void MyTrellisAspectRatioAnchor::onEnable() {
    if (mAnchorFrequency == EAnchorFrequency::EverytimeActive) Anchor();
}

const MyTrellisAspectRatioAnchor::Layout& MyTrellisAspectRatioAnchor::Pick(float c) const {
    if (mAnchorLevel == EAnchorLevel::Three) {
        // Both limits belong to mDefault. With the default points at one digit they are 1.8 and
        // 1.7, so 16:9 rounds to 1.8 and keeps mDefault, while 2.0 takes mHighest and 1.6 takes
        // mLowest.
        if (c > Rounded(mDefaultHighRatio)) return mHighest;
        if (c < Rounded(mDefaultLowRatio)) return mLowest;
        return mDefault;
    }
    // On each side the outer limit is tested first, since a ratio beyond it would also pass the
    // inner test. With the default points 2.1 is mHighest, 2.0 mHigh, 1.6 mLow and 1.5 mLowest.
    if (c > Rounded(mHighRatio)) return mHighest;
    if (c > Rounded(mDefaultHighRatio)) return mHigh;
    if (c < Rounded(mLowRatio)) return mLowest;
    if (c < Rounded(mDefaultLowRatio)) return mLow;
    return mDefault;
}

void MyTrellisAspectRatioAnchor::Anchor() {
    const float ratio = GetCurrentRatio();
    // A minimised window has no ratio to go by.
    if (ratio <= 0) return;
    const Layout& layout = Pick(ratio);
    platform::GameObject* widget = gameObject();
    widget->setPivot(layout.pivot);
    widget->setAnchors(layout.anchorMin, layout.anchorMax);
    widget->setOffsetMin(layout.offsetMin);
    widget->setOffsetMax(layout.offsetMax);
}

void MyTrellisAspectRatioAnchor::visitFields(platform::FieldVisitor& fields) {
    visitRatioFields(fields);
    fields.field("mAnchorLevel", mAnchorLevel, EAnchorLevel::Three, EAnchorLevel::Five);
    fields.field("mAnchorFrequency", mAnchorFrequency, EAnchorFrequency::OneTimeOnly,
                 EAnchorFrequency::EverytimeActive);
    // Builds names such as mHighestPivot, so changing a string passed below changes the names of
    // five fields.
    auto layout = [&](const std::string& name, Layout& value) {
        fields.field(("m" + name + "Pivot").c_str(), value.pivot);
        fields.field(("m" + name + "AnchorMin").c_str(), value.anchorMin);
        fields.field(("m" + name + "AnchorMax").c_str(), value.anchorMax);
        fields.field(("m" + name + "OffsetMin").c_str(), value.offsetMin);
        fields.field(("m" + name + "OffsetMax").c_str(), value.offsetMax);
    };
    layout("Highest", mHighest);
    layout("High", mHigh);
    layout("Default", mDefault);
    layout("Low", mLow);
    layout("Lowest", mLowest);
}
