/*
 * Plays a round's reckoning as a timed sequence of texts and reports when it is over. setValue
 * stores the numbers, fills the texts and sets mIsPending; begin then picks the tie or point
 * coroutine, called directly or through onEnable when the panel was hidden. The sequences, the
 * skip one included, end in finish, which mIsPending lets through once per reckoning.
 */
#include "PanelTextShowPoint.h"

#include <cstdlib>

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/motion/Tween.h"

namespace table {

using platform::Routine;
using platform::WaitForSeconds;

void PanelTextShowPoint::setValue(int playerPoint, int compPoint, const std::string& typeWin, int bonus,
                                  bool isPlayerWin) {
    mPLayerPoint = playerPoint;
    mCompPoint = compPoint;
    mTypeWin = typeWin;
    mBonus = bonus;
    mIsPlayerWin = isPlayerWin;
    // Earlier tweens are killed and the texts hidden before new words go in, so the old show
    // cannot move or reveal them.
    resetValue();
    if (mTxtPlayerPoint) mTxtPlayerPoint->text = std::to_string(playerPoint);
    if (mTxtCompPoint) mTxtCompPoint->text = std::to_string(compPoint);
    if (mTxtTypeWin) mTxtTypeWin->text = typeWin;
    if (mTxtBonus) mTxtBonus->text = "+" + std::to_string(bonus) + " bonus";
    // This is the full total; point() replaces it with the bare difference first. With 12 against
    // 30 and a bonus of 25 it reads "+43" here, then "+18" and "+43" again during the show.
    if (mTxtTotalPoint) mTxtTotalPoint->text = "+" + std::to_string(difference() + bonus);
    if (mBtnSkip) mBtnSkip->gameObject()->setActive(true);
    // All three must be zero. Equal counts above zero, or a bonus, take the point sequence
    // instead.
    mIsTie = playerPoint == 0 && compPoint == 0 && bonus == 0;
    // Must be set before the panel is activated, because onEnable starts the show only when it
    // finds this flag.
    mIsPending = true;
    // The controller may have shown the panel already; the show starts with these values either way.
    if (gameObject()->activeInHierarchy())
        begin();
    else
        gameObject()->setActive(true);
}

void PanelTextShowPoint::resetValue() {
    struct Start {
        const platform::Ref<platform::Text>& text;
        platform::Vec3 position;
    };
    for (const Start& start : {Start{mTxtPlayerPoint, {0, -30, 0}}, Start{mTxtCompPoint, {0, 30, 0}},
                               Start{mTxtTypeWin, {-300, 0, 0}}, Start{mTxtBonus, {300, 0, 0}},
                               Start{mTxtTotalPoint, {0, 0, 0}}}) {
        if (!start.text) continue;
        platform::GameObject* object = start.text->gameObject();
        // A tween still running would pull the text away from the start position set below.
        platform::tween::kill(object);
        object->setActive(false);
        object->setLocalPosition(start.position);
    }
}

void PanelTextShowPoint::awake() {
    if (MyTrellisButton* skip = mBtnSkip.get())
        skip->OnEventPointerClick().assign([this](platform::PointerEventData&) { onClickSkip(); });
}

void PanelTextShowPoint::onEnable() {
    if (mIsPending) begin();
}

void PanelTextShowPoint::onDisable() {
    // Also reached through finish(), where the flag is already false. Hidden from outside in
    // mid-show, the panel will not replay the old reckoning when it is next enabled.
    mIsPending = false;
}

void PanelTextShowPoint::begin() {
    // A new reckoning can arrive while an earlier sequence is waiting; left running, that one
    // would change the same texts and end the new show early.
    stopAllCoroutines();
    if (mIsTie)
        startCoroutine(tie(), kTieSequence);
    else
        startCoroutine(point(), kPointSequence);
}

void PanelTextShowPoint::onClickSkip() {
    if (!mIsPending) return;
    stopCoroutine(kPointSequence);
    startCoroutine(skip(), kSkipSequence);
}

// Times from the start: kind at 0.2 s, both counts at 1.2, their move at 3.2, the difference at
// 4.0. Without a bonus the total flies at 5.5 and the show ends at 7.0; with one, the bonus
// appears at 5.5, joins the total at 6.5, and the flight runs from 8.0 to 9.5.
Routine PanelTextShowPoint::point() {
    co_await WaitForSeconds{0.2f};
    show(mTxtTypeWin, true);
    co_await WaitForSeconds{1.0f};
    show(mTxtPlayerPoint, true);
    show(mTxtCompPoint, true);
    co_await WaitForSeconds{2.0f};
    for (const auto* text : {&mTxtPlayerPoint, &mTxtCompPoint})
        if (*text) platform::tween::moveLocalY((*text)->gameObject(), 0, 1.0f);
    // Shorter than the 1.0 s move, so the counts vanish just before they meet at y 0.
    co_await WaitForSeconds{0.8f};
    show(mTxtPlayerPoint, false);
    show(mTxtCompPoint, false);
    if (mTxtTotalPoint) mTxtTotalPoint->text = "+" + std::to_string(difference());
    show(mTxtTotalPoint, true);
    co_await WaitForSeconds{1.5f};
    if (mBonus > 0) {
        show(mTxtBonus, true);
        if (mTxtBonus) platform::tween::moveLocalX(mTxtBonus->gameObject(), 0, 2.5f);
        co_await WaitForSeconds{1.0f};
        show(mTxtBonus, false);
        if (mTxtTotalPoint) mTxtTotalPoint->text = "+" + std::to_string(difference() + mBonus);
        co_await WaitForSeconds{1.5f};
    }
    // From here only the closing flight is left, so there is nothing more to cut short.
    if (mBtnSkip) mBtnSkip->gameObject()->setActive(false);
    if (mTxtTotalPoint)
        platform::tween::moveWorldY(mTxtTotalPoint->gameObject(),
                                    anchorY(mIsPlayerWin ? mBotAnchor : mTopAnchor), 2.0f);
    co_await WaitForSeconds{1.5f};
    show(mTxtTotalPoint, false);
    finish();
}

Routine PanelTextShowPoint::tie() {
    co_await WaitForSeconds{0.2f};
    show(mTxtTypeWin, true);
    co_await WaitForSeconds{1.0f};
    for (const auto* text : {&mTxtPlayerPoint, &mTxtCompPoint})
        if (*text) (*text)->text = "+0";
    show(mTxtPlayerPoint, true);
    show(mTxtCompPoint, true);
    co_await WaitForSeconds{1.5f};
    if (mBtnSkip) mBtnSkip->gameObject()->setActive(false);
    if (mTxtPlayerPoint)
        platform::tween::moveWorldY(mTxtPlayerPoint->gameObject(), anchorY(mBotAnchor), 2.0f);
    if (mTxtCompPoint) platform::tween::moveWorldY(mTxtCompPoint->gameObject(), anchorY(mTopAnchor), 2.0f);
    co_await WaitForSeconds{1.5f};
    show(mTxtPlayerPoint, false);
    show(mTxtCompPoint, false);
    finish();
}

Routine PanelTextShowPoint::skip() {
    if (mBtnSkip) mBtnSkip->gameObject()->setActive(false);
    co_await WaitForSeconds{0.5f};
    // Stops the tweens and recentres the total, so its flight starts from the middle however far
    // the show had come.
    resetValue();
    if (mIsTie) {
        // Hidden, as the show leaves them.
        if (mTxtPlayerPoint)
            platform::tween::moveWorldY(mTxtPlayerPoint->gameObject(), anchorY(mBotAnchor), 2.0f);
        if (mTxtCompPoint)
            platform::tween::moveWorldY(mTxtCompPoint->gameObject(), anchorY(mTopAnchor), 2.0f);
    } else if (mTxtTotalPoint) {
        // The click may have come while the text still held the difference without the bonus.
        mTxtTotalPoint->text = "+" + std::to_string(difference() + mBonus);
        show(mTxtTotalPoint, true);
        platform::tween::moveWorldY(mTxtTotalPoint->gameObject(),
                                    anchorY(mIsPlayerWin ? mBotAnchor : mTopAnchor), 2.0f);
    }
    co_await WaitForSeconds{1.5f};
    show(mTxtTotalPoint, false);
    show(mTxtPlayerPoint, false);
    show(mTxtCompPoint, false);
    finish();
}

void PanelTextShowPoint::finish() {
    if (!mIsPending) return;
    // Cleared before the handler runs: a setValue call inside it sets the flag again, and the
    // check below then keeps the panel open for that new show.
    mIsPending = false;
    // The handler may hand the next reckoning over; it is copied so that replacing it is safe.
    if (auto done = OnShowPointDone) done();
    if (!mIsPending) gameObject()->setActive(false);
}

// The sign is dropped, so the side the total flies to comes from mIsPlayerWin and not from this
// result.
int PanelTextShowPoint::difference() const {
    return std::abs(mPLayerPoint - mCompPoint);
}

void PanelTextShowPoint::show(const platform::Ref<platform::Text>& text, bool shown) {
    if (text) text->gameObject()->setActive(shown);
}

// A world height, to match moveWorldY. Without an anchor the text heads for the panel's own
// height.
float PanelTextShowPoint::anchorY(const platform::Ref<platform::GameObject>& anchor) const {
    return anchor ? anchor->position().y : gameObject()->position().y;
}

void PanelTextShowPoint::visitFields(platform::FieldVisitor& fields) {
    fields.field("mTxtPlayerPoint", mTxtPlayerPoint);
    fields.field("mTxtCompPoint", mTxtCompPoint);
    fields.field("mTxtTypeWin", mTxtTypeWin);
    fields.field("mTxtBonus", mTxtBonus);
    fields.field("mTxtTotalPoint", mTxtTotalPoint);
    fields.field("mBtnSkip", mBtnSkip);
    fields.field("mTopAnchor", mTopAnchor);
    fields.field("mBotAnchor", mBotAnchor);
}

}  // namespace table
