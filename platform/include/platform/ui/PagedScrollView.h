#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/ui/PointerEvents.h"

namespace platform {

// A horizontal strip of pages (the content's active children) seen through a viewport one at a time.
// A swipe turns to the next or previous page and the strip glides until that page is centred; the
// page index, from 0, is reported on every change.
class PagedScrollView : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
  public:
    float snapDuration = 0.25f;   // seconds the glide to a page takes
    float swipeThreshold = 0.1f;  // share of the viewport's width a swipe must travel to turn a page

    Event<int> onPageChanged;

    GameObject* content() const { return mContent.get(); }
    void setContent(GameObject* content) { mContent = content; }
    // The viewport set in the layout, else the view's own object.
    GameObject* viewport() const;
    void setViewport(GameObject* viewport) { mViewport = viewport; }

    int pageCount() const { return static_cast<int>(pages().size()); }
    int currentPage() const { return mPage; }
    // Turns to the page (clamped to the pages there are), gliding unless `animate` is off; reports the
    // page when it differs from the current one. Lays the content out first.
    void setPage(int page, bool animate = true);
    void nextPage() { setPage(mPage + 1); }
    void previousPage() { setPage(mPage - 1); }
    bool isSnapping() const { return mSnapping; }

    void onBeginDrag(PointerEventData& event) override;
    void onDrag(PointerEventData& event) override;
    void onEndDrag(PointerEventData& event) override;

    void visitFields(FieldVisitor& fields) override;

  protected:
    void update(float deltaTime) override;
    void onDisable() override;

  private:
    std::vector<GameObject*> pages() const;
    // How far the content must move along x, in the viewport's space, to centre the page.
    float distanceToPage(int page) const;
    int nearestPage() const;
    void snapTo(int page, bool animate);
    void placeContentX(float x);

    Ref<GameObject> mContent;
    Ref<GameObject> mViewport;
    int mPage = 0;
    bool mDragging = false;
    int mDragStartPage = 0;
    float mPointerStartX = 0;
    float mContentStartX = 0;  // anchored x at the start of the drag
    float mFirstPageX = 0, mLastPageX = 0;
    bool mSnapping = false;
    float mSnapFromX = 0, mSnapToX = 0, mSnapElapsed = 0;
};

}  // namespace platform
