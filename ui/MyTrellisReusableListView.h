#pragma once

#include <string>
#include <vector>

#include "MyTrellisReusableListItem.h"
#include "platform/Component.h"
#include "platform/Event.h"

namespace platform {
class ScrollRect;
}

// A long list shown with a few row objects on the scroll area of the same object: only the lines that fit
// the view plus two spare ones exist. As the content scrolls, rows that left the view are bound to the
// data indices coming in; row object p always shows the one index of the displayed range that equals p
// modulo the row count, so each row keeps its place in the content's children and only the rows whose
// index changed are refilled. Lines of `mItemFixedLine` cells run across the scroll direction.
class MyTrellisReusableListView : public platform::Component {
  public:
    static constexpr const char* kClassName = "MyTrellisReusableListView";

    // The row template's resource path; its object carries a MyTrellisReusableListItem.
    const std::string& ItemPrefab() const { return mItemPrefab; }
    void ItemPrefab(std::string path) { mItemPrefab = std::move(path); }

    void Initialize();
    void Initialize(platform::Vec2 itemSize, platform::Vec2 itemSpacing, int itemFixedLine);
    // Binds the rows to a data count (negative counts as 0). Keeping the position, a count that still
    // reaches the last shown row stays where it is; otherwise the list goes back to its top.
    void Reload(int itemQuantity, bool isTryToKeepItemsPosition);

    bool IsInitialized() const { return mIsInitialized; }
    bool IsHorizontalMode() const { return mIsHorizontalMode; }
    // The row objects, in their order under the content.
    std::vector<MyTrellisReusableListItem*> Items() const;
    int DisplayQuantity() const { return mContentRealDisplayItemQuantity; }
    int RowQuantity() const { return mContentRealItemQuantity; }
    int ItemQuantity() const { return mContentItemQuantity; }
    int HeadIndex() const { return mContentHeadIndex; }
    int TailIndex() const { return mContentTailIndex; }
    // Where the cell of a data index sits in the content: its top-left corner from the content's.
    platform::Vec2 CellOffset(int index) const;

    void visitFields(platform::FieldVisitor& fields) override;

  protected:
    void onDestroy() override;

  private:
    void OnScroll();
    // The first data index to show for the content's current scroll offset.
    int HeadForOffset() const;
    // Shows [head, head + row count) clipped to the data; refills only the rows whose index changed
    // unless `isReloadAll`.
    void Bind(int head, bool isReloadAll);
    void SizeContent();
    float Pitch() const;
    int Lines(int quantity) const;
    float ScrollOffset() const;
    void ScrollOffset(float offset);
    float ViewLength() const;

    std::string mItemPrefab;
    platform::Vec2 mItemSize{100, 100};
    platform::Vec2 mItemSpacing{0, 0};
    int mItemFixedLine = 1;
    int mContentRealDisplayItemQuantity = 0;
    int mContentRealItemQuantity = 0;
    int mContentRealHeadIndex = 0;  // the row objects showing the first and last displayed data rows
    int mContentRealTailIndex = -1;
    int mContentItemQuantity = -1;  // -1 until a count is set
    int mContentHeadIndex = 0;
    int mContentTailIndex = -1;
    platform::Ref<platform::ScrollRect> mScrollRect;
    platform::Ref<platform::GameObject> mContentParent;
    platform::Ref<platform::GameObject> mContent;
    platform::Vec2 mContentLastPosition;
    std::vector<platform::Ref<MyTrellisReusableListItem>> mContentItems;
    platform::SubscriptionToken mScrollToken = 0;
    bool mIsHorizontalMode = false;
    bool mIsInitialized = false;
};
