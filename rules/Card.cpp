#include "Card.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/World.h"
#include "platform/motion/Tween.h"
#include "platform/ui/EventTargets.h"
#include "profile/DesktopProfile.h"
#include "profile/SpriteManager.h"
#include "support/MyResourceManager.h"

using platform::GameObject;
using platform::Image;
using platform::PointerEventData;
using platform::Sprite;

Card::Card() {
    // The colours are there from the start, so a card coloured before its first frame still shows its
    // meld instead of logging a wrong index.
    for (std::string_view text : kMeldColors) {
        platform::Color color;
        platform::parseHtmlColor(text, color);
        mListColor.push_back(color);
    }
}

Card::~Card() {
    unsubscribeFromStyles();
}

void Card::start() {
    findParts();
}

void Card::onDisable() {
    // A card put away in the middle of a drag never hears that drag's release.
    mIsPointDownCard = false;
    raise(false);
}

void Card::onDestroy() {
    unsubscribeFromStyles();
}

void Card::findParts() {
    GameObject* object = gameObject();
    mRectTransform = object;
    auto imageOf = [object](const char* name) -> Image* {
        GameObject* child = object->findChild(name);
        return child ? child->getComponent<Image>() : nullptr;
    };
    mUiImage = imageOf("imgMain");
    mUIImageOutline = imageOf("imgOutline");
    mHightLight = imageOf("img_hightlight");
    mMeldCue = imageOf("imgMeldCue");
    // Until pictures are chosen, the card shows its template's.
    if (mUiImage) {
        if (!mMainSprite) mMainSprite = mUiImage->sprite();
        if (!mBackSprite) mBackSprite = mUiImage->sprite();
    }
}

void Card::init(CardName cardName, CardType cardType) {
    findParts();
    _CardName = cardName;
    _CardType = cardType;
    NumberCardName = static_cast<int>(cardName);
    NumberCardType = static_cast<int>(cardType);
    _CardValue = NumberCardName < 10 ? NumberCardName : 10;
    initImage();
    subscribeToStyles();
    // The back shows although the flag reads "face up": the deck builder turns every new card face down
    // right after.
    if (mUiImage) mUiImage->setSprite(mBackSprite);
    IsShowCard = true;
    IsInGroup = -1;
    CardGroup = 0;
    gameObject()->setLocalEulerAngles({0, 0, 0});
    if (mUiImage) mUiImage->color = platform::Color::white();
}

void Card::initImage() {
    // A card with no picture to show (the analysis command's) leaves the profile and the pictures alone.
    if (!mUiImage) return;
    PlayerInfo* profile = PlayerInfo::Instance();
    SpriteManager* sprites = SpriteManager::Instance();
    if (!profile || !sprites) return;
    if (_CardName != CardName::NONE && _CardType != CardType::NONE)
        for (int faceSet = 1; faceSet <= SpriteManager::kItemCount; ++faceSet)
            if (profile->isChoose(TypeItem::CARD_FACE, faceSet)) {
                const auto& faces = sprites->ListCardFaces(_CardType);
                size_t index = static_cast<size_t>(SpriteManager::faceIndex(faceSet, _CardName));
                if (index < faces.size()) mMainSprite = faces[index];
                if (IsShowCard && mUiImage) mUiImage->setSprite(mMainSprite);
                break;
            }
    for (int back = 1; back <= SpriteManager::kItemCount; ++back)
        if (profile->isChoose(TypeItem::CARD_BACK, back)) {
            const auto& backs = sprites->ListCardBack();
            if (static_cast<size_t>(back) <= backs.size()) mBackSprite = backs[static_cast<size_t>(back - 1)];
            if (!IsShowCard && mUiImage) mUiImage->setSprite(mBackSprite);
            break;
        }
}

void Card::subscribeToStyles() {
    if (!mUiImage) return;
    PlayerInfo* profile = PlayerInfo::Instance();
    if (!profile || (mChooseItemToken != 0 && mProfile.get() == profile)) return;  // once per card object
    unsubscribeFromStyles();
    mProfile = profile;
    if (DesktopProfile* desktop = DesktopProfile::Instance()) {
        mDesktop = desktop;
        // The cue comes and goes with the switch, on the colours shown now.
        mMeldCuesToken = desktop->OnChangeMeldCues.add([self = platform::Ref<Card>(this)](bool) {
            if (Card* card = self.get())
                card->changeColor(card->shownColor().value_or(platform::Color::white()));
        });
    }
    // Whatever is chosen, the card re-reads both styles.
    mChooseItemToken = profile->OnChooseItem.add([self = platform::Ref<Card>(this)](TypeItem, int) {
        if (Card* card = self.get()) {
            card->initImage();
            card->showCardName(card->IsShowCard);
        }
    });
}

void Card::unsubscribeFromStyles() {
    if (PlayerInfo* profile = mProfile.get()) profile->OnChooseItem.remove(mChooseItemToken);
    mProfile.reset();
    mChooseItemToken = 0;
    if (DesktopProfile* desktop = mDesktop.get()) desktop->OnChangeMeldCues.remove(mMeldCuesToken);
    mDesktop.reset();
    mMeldCuesToken = 0;
}

void Card::showCardName(bool isShow) {
    IsShowCard = isShow;
    if (!canPickUp()) raise(false);
    if (!mUiImage) return;
    if (isShow) {
        mUiImage->setSprite(mMainSprite);
    } else {
        mUiImage->setSprite(mBackSprite);
        setHightlight(false);
    }
}

void Card::refresh() {
    setCanDrag(false);
    mIsRoundOver = false;
    OnEventPointDown.reset();
    OnEventDrag.reset();
    OnEventPointUp.reset();
    IsInGroup = -1;
    CardGroup = 0;
    setHightlight(false);
}

void Card::setHightlight(bool isHightLight) {
    if (!isHightLight) {
        changeColor(platform::Color::white());
        return;
    }
    if (IsInGroup < 0 || IsInGroup >= static_cast<int>(mListColor.size())) {
        platform::log::error(code() + " Wrong value IsInGroup");
        return;
    }
    changeColor(mListColor[IsInGroup]);
}

void Card::changeColor(platform::Color color) {
    if (!mHightLight) return;
    GameObject* overlay = mHightLight->gameObject();
    if (color == platform::Color::white()) {
        overlay->setActive(false);
        showMeldCue(-1);
        return;
    }
    overlay->setActive(true);
    mHightLight->color = color;
    auto found = std::find(mListColor.begin(), mListColor.end(), color);
    showMeldCue(found == mListColor.end() ? -1 : static_cast<int>(found - mListColor.begin()));
}

void Card::showMeldCue(int colourIndex) {
    if (!mMeldCue) return;
    const DesktopProfile* desktop = DesktopProfile::Instance();
    bool shown = colourIndex >= 0 && colourIndex < static_cast<int>(kMeldCueSprites.size()) && desktop &&
                 desktop->MeldCues();
    mMeldCue->gameObject()->setActive(shown);
    mMeldCueShown = shown ? colourIndex : -1;
    if (shown)
        mMeldCue->setSprite(MyResourceManager::LoadSprite(
            std::string(kMeldCueSprites[static_cast<size_t>(colourIndex)]), true));
}

std::optional<int> Card::shownMeldCue() const {
    if (mMeldCue && mMeldCue->gameObject()->activeSelf() && mMeldCueShown >= 0) return mMeldCueShown;
    return std::nullopt;
}

void Card::setCanDrag(bool canDrag) {
    mCanDrag = canDrag;
    if (!canPickUp()) raise(false);
}

void Card::setRoundOver(bool isOver) {
    mIsRoundOver = isOver;
    if (!canPickUp()) raise(false);
}

void Card::raise(bool isRaised) {
    if (isRaised == mRaised || !gameObject()) return;
    mRaised = isRaised;
    const float rise = isRaised ? kHoverRise : -kHoverRise;
    for (GameObject* part : gameObject()->children())
        part->setAnchoredPosition(part->anchoredPosition() + platform::Vec2{0, rise});
}

void Card::onPointerEnter(PointerEventData& event) {
    if (event.hovering && canPickUp() && !mIsPointDownCard) raise(true);
}

void Card::onPointerExit(PointerEventData&) {
    raise(false);
}

platform::CursorKind Card::cursorShape() const {
    return canPickUp() ? platform::CursorKind::Hand : platform::CursorKind::Arrow;
}

void Card::hightlightForPlayer(bool isHightLight) {
    IsHightLightPlayer = isHightLight;
    if (mUIImageOutline) mUIImageOutline->gameObject()->setActive(isHightLight);
}

void Card::forceStopMove() {
    platform::tween::kill(gameObject());
}

void Card::moveLocalTo(platform::Vec3 end, float time) {
    platform::tween::moveLocal(gameObject(), end, time);
}

void Card::rotateLocalTo(platform::Vec3 end, float time) {
    platform::tween::rotateLocal(gameObject(), end, time);
}

void Card::scaleTo(platform::Vec3 end, float time) {
    platform::tween::scale(gameObject(), end, time);
}

GameObject* Card::RectTrans() const {
    return mRectTransform ? mRectTransform.get() : gameObject();
}

std::optional<platform::Color> Card::shownColor() const {
    if (mHightLight && mHightLight->gameObject()->activeSelf()) return mHightLight->color;
    return std::nullopt;
}

const std::string& Card::shownSpritePath() const {
    static const std::string none;
    return mUiImage ? mUiImage->spritePath() : none;
}

void Card::moveToPointer(const PointerEventData& event) {
    const float depth = gameObject()->position().z;
    platform::tween::moveWorld(gameObject(), {event.position.x, event.position.y, depth}, 0);
}

void Card::onPointerDown(PointerEventData& event) {
    raise(false);  // picked up, the card follows the pointer instead
    // The press is told whatever mCanDrag says: the seat answers a press on a card it may not take.
    OnEventPointDown(this, event);
    if (!isActiveAndEnabled()) return;  // the handler put the card away
    if (mCanDrag && event.pressRaycast == gameObject()) {
        mIsPointDownCard = true;
        moveToPointer(event);
    }
}

void Card::onDrag(PointerEventData& event) {
    if (!mIsPointDownCard) return;
    OnEventDrag(this, event);
    moveToPointer(event);
}

void Card::onPointerUp(PointerEventData& event) {
    if (!mIsPointDownCard) return;
    // Cleared first: the handler sees the drag as ended.
    mIsPointDownCard = false;
    OnEventPointUp(this, event);
}

void Card::onPointerClick(PointerEventData& event) {
    // A card the seat or the controller listens to has answered the press itself; a drag is no tap.
    if (OnEventPointDown || event.dragging) return;
    GameObject* table = platform::nearestHandler<platform::PointerClickHandler>(gameObject()->parent());
    platform::sendTo<platform::PointerClickHandler>(
        table, [&event](platform::PointerClickHandler& handler) { handler.onPointerClick(event); });
}

void Card::onTriggerEnter(GameObject* other) {
    if (other && other->tag() == kRecycleAreaTag) IsTriggerRecycle = true;
}

void Card::onTriggerExit(GameObject* other) {
    if (other && other->tag() == kRecycleAreaTag) IsTriggerRecycle = false;
}

void Card::OnPoolReuse() {
    // Tweens keep running on a returned card; they must not pull the reused one about.
    forceStopMove();
    raise(false);
    refresh();
    _CardName = CardName::NONE;
    _CardType = CardType::NONE;
    _CardValue = 0;
    NumberCardName = 0;
    NumberCardType = 0;
    IsShowCard = false;
    IsHightLightPlayer = false;
    IsTriggerRecycle = false;
    mIsPointDownCard = false;
    // The pool has put the template's pictures back; they are the card's again until init.
    mMainSprite.reset();
    mBackSprite.reset();
    findParts();
}
