/*
 * Shows a horizontal strip of pages and brings one of them to the centre of the viewport. Page
 * positions are measured in viewport space, then converted to an anchored x for the content, which
 * is what moves. A drag shifts the content between its first and last page positions, and its
 * release picks a page and hands it to snapTo, which either jumps or starts a glide that update
 * carries on.
 */
#include "platform/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/ui/LayoutSystem.h"
#include "platform/ui/RectUtility.h"

namespace platform {

GameObject* PagedScrollView::viewport() const {
    if (GameObject* set = mViewport.get()) return set;
    return gameObject();
}

// Page numbers index this filtered list, not the raw children: hiding the first child makes the
// second one page 0.
std::vector<GameObject*> PagedScrollView::pages() const {
    std::vector<GameObject*> result;
    if (GameObject* content = mContent.get())
        for (GameObject* child : content->children())
            if (child->activeSelf() && child->hasRect() && !child->isDestroying()) result.push_back(child);
    return result;
}

float PagedScrollView::distanceToPage(int page) const {
    auto all = pages();
    if (page < 0 || page >= static_cast<int>(all.size())) return 0;
    GameObject* view = viewport();
    // Positive means the page must move right. With the view centred at 200 and the page at 500,
    // the result is -300.
    return view->rect().center().x - boundsIn(*all[page], *view).center().x;
}

int PagedScrollView::nearestPage() const {
    int count = pageCount(), nearest = 0;
    float best = 0;
    for (int page = 0; page < count; ++page) {
        float distance = std::fabs(distanceToPage(page));
        // The strict comparison gives a tie to the lower page.
        if (page == 0 || distance < best) {
            best = distance;
            nearest = page;
        }
    }
    return nearest;
}

// The content's anchored x that would centre a page, taken from where it is now.
namespace {
float anchoredXFor(const GameObject& content, const GameObject& view, float distance) {
    // The distance is measured in the view, but anchored positions live in the space of the
    // content's parent, so scale or rotation between them has to be converted.
    return content.anchoredPosition().x + transformVector({distance, 0}, view, content.parent()).x;
}
}  // namespace

void PagedScrollView::placeContentX(float x) {
    GameObject* content = mContent.get();
    if (!content) return;
    content->setAnchoredPosition({x, content->anchoredPosition().y});
}

void PagedScrollView::snapTo(int page, bool animate) {
    GameObject* content = mContent.get();
    int count = pageCount();
    if (!content || count == 0) return;
    page = std::clamp(page, 0, count - 1);
    float target = anchoredXFor(*content, *viewport(), distanceToPage(page));
    if (animate && snapDuration > 0) {
        mSnapping = true;
        mSnapFromX = content->anchoredPosition().x;
        mSnapToX = target;
        mSnapElapsed = 0;
    } else {
        mSnapping = false;
        placeContentX(target);
    }
    // The page changes when the glide starts, not when it arrives; snapping back to the current
    // page reports nothing.
    if (page != mPage) {
        mPage = page;
        onPageChanged(mPage);
    }
}

void PagedScrollView::setPage(int page, bool animate) {
    // Page bounds are read from current rects, so pending layout has to be settled first.
    layoutSubtree(*viewport());
    snapTo(page, animate);
}

void PagedScrollView::onBeginDrag(PointerEventData& event) {
    GameObject* content = mContent.get();
    if (!isActiveAndEnabled() || !content || pageCount() == 0) return;
    // Stops a running glide, which would otherwise pull the content away from the pointer.
    mSnapping = false;
    mDragging = true;
    mDragStartPage = mPage;
    mPointerStartX = viewport()->worldToLocal(event.position).x;
    mContentStartX = content->anchoredPosition().x;
    // Both limits are anchored positions, so they stay valid while the drag moves the content. The
    // last page usually has the smaller x, which is why onDrag orders them before clamping.
    mFirstPageX = anchoredXFor(*content, *viewport(), distanceToPage(0));
    mLastPageX = anchoredXFor(*content, *viewport(), distanceToPage(pageCount() - 1));
}

void PagedScrollView::onDrag(PointerEventData& event) {
    GameObject* content = mContent.get();
    if (!mDragging || !content) return;
    float pointerDelta = viewport()->worldToLocal(event.position).x - mPointerStartX;
    float x = mContentStartX + transformVector({pointerDelta, 0}, *viewport(), content->parent()).x;
    // The strip stops at its first and last pages.
    placeContentX(std::clamp(x, std::min(mFirstPageX, mLastPageX), std::max(mFirstPageX, mLastPageX)));
}

void PagedScrollView::onEndDrag(PointerEventData& event) {
    if (!mDragging) return;
    mDragging = false;
    // With a threshold of 0.1 and a view 400 wide, a move of 40 is enough to turn a page; moving
    // left, a negative delta, goes to the next one.
    float pointerDelta = viewport()->worldToLocal(event.position).x - mPointerStartX;
    int target = nearestPage();
    // A short swipe still turns one page in its direction.
    if (target == mDragStartPage && std::fabs(pointerDelta) >= swipeThreshold * viewport()->size().x)
        target += pointerDelta < 0 ? 1 : -1;
    // The swipe may have pushed the target to -1 or to the page count; snapTo clamps it back to an
    // end page.
    snapTo(target, true);
}

void PagedScrollView::update(float deltaTime) {
    if (!mSnapping) return;
    mSnapElapsed += deltaTime;
    float t = std::min(1.0f, mSnapElapsed / snapDuration);
    // Halfway through the time, t = 0.5 gives 0.75 of the distance.
    float eased = 1 - (1 - t) * (1 - t);  // quick start, gentle arrival
    placeContentX(mSnapFromX + (mSnapToX - mSnapFromX) * eased);
    if (t >= 1) mSnapping = false;
}

void PagedScrollView::onDisable() {
    // A glide cut short ends on its page, so the view never stays between two pages.
    if (mSnapping) placeContentX(mSnapToX);
    mSnapping = false;
    mDragging = false;
}

void PagedScrollView::visitFields(FieldVisitor& fields) {
    fields.field("content", mContent);
    fields.field("viewport", mViewport);
    fields.field("snapDuration", snapDuration);
    fields.field("swipeThreshold", swipeThreshold);
}

}  // namespace platform
