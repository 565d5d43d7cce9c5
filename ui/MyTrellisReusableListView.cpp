/*
 * Shows a long list with a small pool of row objects. Initialize picks the scroll direction, sizes
 * the pool to the view plus two lines and subscribes to the scroll rect; Reload sets the item
 * count and the content length. Scrolling calls OnScroll, where HeadForOffset turns the offset
 * into the first index and Bind refills just the rows whose index changed. Until Initialize has
 * succeeded, Reload and OnScroll do nothing.
 */
#include "MyTrellisReusableListView.h"

#include <algorithm>
#include <cmath>

#include "platform/Fields.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/ui/ScrollRect.h"

using platform::GameObject;
using platform::Vec2;

namespace {

void error(std::string_view text) {
    platform::log::error(platform::log::message(MyTrellisReusableListView::kClassName, "Initialize", text));
}

}  // namespace

std::vector<MyTrellisReusableListItem*> MyTrellisReusableListView::Items() const {
    std::vector<MyTrellisReusableListItem*> rows;
    for (const auto& row : mContentItems)
        if (row) rows.push_back(row.get());
    return rows;
}

void MyTrellisReusableListView::Initialize(Vec2 itemSize, Vec2 itemSpacing, int itemFixedLine) {
    mItemSize = itemSize;
    mItemSpacing = itemSpacing;
    mItemFixedLine = itemFixedLine;
    Initialize();
}

void MyTrellisReusableListView::Initialize() {
    if (mIsInitialized) return;
    if (mItemPrefab.empty()) {
        error("Please set the value for \"Item Prefab\".");
        return;
    }
    mScrollRect = getComponent<platform::ScrollRect>();
    // The token check keeps a second listener from being added when Initialize is called again
    // after a failure further down.
    if (mScrollRect && mScrollToken == 0)
        mScrollToken = mScrollRect->onValueChanged.add([this](Vec2) { OnScroll(); });
    mContent = mScrollRect ? mScrollRect->content() : nullptr;
    if (!mContent) {
        error("Could not find the reference of the content.");
        return;
    }
    // Scrolling both ways is reported, then narrowed to vertical, and the set-up goes on.
    if (mScrollRect->horizontal && mScrollRect->vertical) {
        error("This version does not support twin scroll mode.");
        mScrollRect->horizontal = false;
    }
    // Must be known before the check below, since Pitch chooses its axis by it.
    mIsHorizontalMode = mScrollRect->horizontal;
    // Without a step between lines or a cell per line nothing could be counted.
    if (Pitch() <= 0 || mItemFixedLine < 1) {
        error("The item size with its spacing must be above 0 and a line must hold at least one item.");
        return;
    }
    // The content is pinned to the start edge and stretched across the other axis, so it grows in
    // the scroll direction and offset 0 shows the first line.
    platform::RectLayout layout;
    if (mIsHorizontalMode) {
        layout.anchorMin = {0, 0};
        layout.anchorMax = {0, 1};
        layout.pivot = {0, 0.5f};
    } else {
        layout.anchorMin = {0, 1};
        layout.anchorMax = {1, 1};
        layout.pivot = {0.5f, 1};
    }
    layout.sizeDelta = {0, 0};
    mContent->setRectLayout(layout);
    mContentParent = mContent->parent();
    mContentLastPosition = mContent->anchoredPosition();

    // Rounded to whole lines: a view of 500 with a pitch of 110 gives 5. At 2 items per line that
    // makes 10 displayed items and 14 row objects, the two spare lines serving rows cut off at the
    // edges during a scroll.
    const int lines = static_cast<int>(ViewLength() / Pitch() + 0.5f);
    mContentRealDisplayItemQuantity = mItemFixedLine * lines;
    mContentRealItemQuantity = mItemFixedLine * (lines + 2);
    if (mContentItemQuantity < 0) mContentItemQuantity = mContentRealItemQuantity;

    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole name is kept.
    const std::string templateName = mItemPrefab.substr(mItemPrefab.find_last_of('/') + 1);
    std::vector<GameObject*> existing = mContent->children();
    mContentItems.clear();
    bool isEveryRowAnItem = true;
    for (int position = 0; position < mContentRealItemQuantity; ++position) {
        GameObject* row = position < static_cast<int>(existing.size())
                              ? existing[static_cast<size_t>(position)]
                              : world().instantiate(mItemPrefab, mContent.get());
        if (!row) {
            isEveryRowAnItem = false;
            break;
        }
        row->setActive(false);
        row->setName(templateName + " (" + std::to_string(position) + ")");
        auto* item = row->getComponent<MyTrellisReusableListItem>();
        if (!item) isEveryRowAnItem = false;
        mContentItems.emplace_back(item);
    }
    for (size_t extra = static_cast<size_t>(mContentRealItemQuantity); extra < existing.size(); ++extra)
        world().destroy(existing[extra]);
    // One row without the component fails the whole set-up: mIsInitialized stays false and Reload
    // ignores its calls.
    if (!isEveryRowAnItem) {
        error("Could not find component \"MyTrellisReusableListItem\" in \"Item Prefab\".");
        mContentItems.clear();
        return;
    }
    mIsInitialized = true;
}

float MyTrellisReusableListView::Pitch() const {
    return mIsHorizontalMode ? mItemSize.x + mItemSpacing.x : mItemSize.y + mItemSpacing.y;
}

// Rounds up: 11 items at 3 per line need (11 + 2) / 3 = 4 lines, and 0 items need none.
int MyTrellisReusableListView::Lines(int quantity) const {
    return (quantity + mItemFixedLine - 1) / mItemFixedLine;
}

float MyTrellisReusableListView::ViewLength() const {
    const Vec2 size = gameObject()->size();
    return mIsHorizontalMode ? size.x : size.y;
}

// Distance scrolled from the start, growing forward in both modes: the content moves left to
// negative x, or up to positive y.
float MyTrellisReusableListView::ScrollOffset() const {
    const Vec2 position = mContent->anchoredPosition();
    return mIsHorizontalMode ? -position.x : position.y;
}

void MyTrellisReusableListView::ScrollOffset(float offset) {
    Vec2 position = mContent->anchoredPosition();
    if (mIsHorizontalMode)
        position.x = -offset;
    else
        position.y = offset;
    mContent->setAnchoredPosition(position);
}

Vec2 MyTrellisReusableListView::CellOffset(int index) const {
    const int line = index / mItemFixedLine;
    const int slot = index % mItemFixedLine;
    const int column = mIsHorizontalMode ? line : slot;
    const int row = mIsHorizontalMode ? slot : line;
    return {static_cast<float>(column) * (mItemSize.x + mItemSpacing.x),
            -static_cast<float>(row) * (mItemSize.y + mItemSpacing.y)};
}

void MyTrellisReusableListView::SizeContent() {
    const float viewport = mContentParent
                               ? (mIsHorizontalMode ? mContentParent->size().x : mContentParent->size().y)
                               : ViewLength();
    const float spacing = mIsHorizontalMode ? mItemSpacing.x : mItemSpacing.y;
    // No spacing follows the last line: 4 lines at a pitch of 110 with a spacing of 10 give 430.
    // The viewport is the minimum, which also covers an empty list.
    const float length =
        std::max(viewport, Pitch() * static_cast<float>(Lines(mContentItemQuantity)) - spacing);
    Vec2 size = mContent->sizeDelta();
    if (mIsHorizontalMode)
        size.x = length;
    else
        size.y = length;
    mContent->setSizeDelta(size);
}

int MyTrellisReusableListView::HeadForOffset() const {
    const int lastFirstLine =
        std::max(0, Lines(mContentItemQuantity) - mContentRealItemQuantity / mItemFixedLine);
    const int line = static_cast<int>(std::floor(ScrollOffset() / Pitch()));
    return std::clamp(line, 0, lastFirstLine) * mItemFixedLine;
}

// Row object p stands for the index whose remainder by the pool size is p. With 7 rows and head 9,
// object 3 shows 10 and object 1 shows 15; moving the head to 10 changes only object 2, from 9 to
// 16.
void MyTrellisReusableListView::Bind(int head, bool isReloadAll) {
    const int rows = mContentRealItemQuantity;
    mContentHeadIndex = head;
    // An empty list gives -1, which Reload and OnScroll take to mean that nothing is shown.
    mContentTailIndex = std::min(head + rows, mContentItemQuantity) - 1;
    mContentRealHeadIndex = head % rows;
    mContentRealTailIndex = mContentTailIndex >= 0 ? mContentTailIndex % rows : -1;
    for (int position = 0; position < rows; ++position) {
        MyTrellisReusableListItem* row = mContentItems[static_cast<size_t>(position)].get();
        if (!row) continue;
        // The one index of [head, head + rows) that this row object stands for.
        const int index = head + ((position - head) % rows + rows) % rows;
        GameObject* object = row->gameObject();
        // A list shorter than the pool leaves row objects over, and these are switched off.
        if (index >= mContentItemQuantity) {
            object->setActive(false);
            continue;
        }
        if (!isReloadAll && object->activeSelf() && row->Index() == index) continue;
        // Index, place and activation come before OnReload, which needs the index to fill the
        // widgets.
        row->Index(index);
        platform::RectLayout layout;
        layout.anchorMin = layout.anchorMax = layout.pivot = {0, 1};
        layout.sizeDelta = mItemSize;
        layout.anchoredPosition = CellOffset(index);
        object->setRectLayout(layout);
        object->setActive(true);
        row->OnReload();
    }
}

void MyTrellisReusableListView::Reload(int itemQuantity, bool isTryToKeepItemsPosition) {
    if (!mIsInitialized) return;
    itemQuantity = std::max(0, itemQuantity);
    const bool hasShownRows = mContentTailIndex >= 0;
    // With the count unchanged the rows keep their indexes and are only refilled.
    if (isTryToKeepItemsPosition && hasShownRows && itemQuantity == mContentItemQuantity) {
        for (const auto& row : mContentItems)
            if (row && row->gameObject()->activeSelf()) row->OnReload();
        return;
    }
    const int oldQuantity = mContentItemQuantity;
    const int tail = mContentTailIndex;
    mContentItemQuantity = itemQuantity;
    SizeContent();
    const int display = mContentRealDisplayItemQuantity;
    if (isTryToKeepItemsPosition && hasShownRows && itemQuantity > display && oldQuantity > display) {
        // The last bound index still exists, so the same window can stay.
        if (tail < itemQuantity) {
            Bind(mContentHeadIndex, true);
            return;
        }
        // Going from 20 items to 19 with the tail at 19 lands here; a drop to 15 falls through and
        // starts over at the first item.
        if (itemQuantity == tail) {
            // The list now ends right before the last row shown: show its end.
            const float length = ViewLength();
            const float contentLength = mIsHorizontalMode ? mContent->size().x : mContent->size().y;
            ScrollOffset(std::max(0.0f, contentLength - length));
            Bind(HeadForOffset(), true);
            return;
        }
    }
    // Movement left over from a swipe would carry the list away from the start again.
    if (mScrollRect) mScrollRect->stopMovement();
    ScrollOffset(0);
    Bind(0, true);
}

void MyTrellisReusableListView::OnScroll() {
    // An empty list has nothing to recycle.
    if (!mIsInitialized || mContentItemQuantity <= 0 || mContentTailIndex < 0) return;
    const int head = HeadForOffset();
    // Rebinds only when the first line changes; smaller moves just shift the content.
    if (head != mContentHeadIndex) Bind(head, false);
    mContentLastPosition = mContent->anchoredPosition();
}

void MyTrellisReusableListView::onDestroy() {
    // The listener captures this object, so it must be removed before the object is gone.
    if (mScrollRect && mScrollToken) mScrollRect->onValueChanged.remove(mScrollToken);
}

void MyTrellisReusableListView::visitFields(platform::FieldVisitor& fields) {
    fields.field("mItemPrefab", mItemPrefab);
    fields.field("mItemSize", mItemSize);
    fields.field("mItemSpacing", mItemSpacing);
    fields.field("mItemFixedLine", mItemFixedLine);
}
