#pragma once

#include "platform/Component.h"

// A row of a reusable list: it shows the data row `Index` and fills its widgets from it in OnReload,
// which the list calls whenever it binds the row to an index.
class MyTrellisReusableListItem : public platform::Component {
  public:
    int Index() const { return mIndex; }
    void Index(int index) { mIndex = index; }
    virtual void OnReload() = 0;

  private:
    int mIndex = 0;
};
