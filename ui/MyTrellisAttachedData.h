#pragma once

#include <any>

#include "platform/Component.h"

// Lets an object carry one value of any kind (a list row its record, a button its item).
class MyTrellisAttachedData : public platform::Component {
  public:
    std::any Data;
};
