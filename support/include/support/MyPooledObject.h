#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Fields.h"

// The marker on every pooled object: the path of the pool it belongs to, so it can go back without
// its holder knowing where it came from.
class MyPooledObject : public platform::Component {
  public:
    const std::string& Pool() const { return mPool; }
    void SetPool(std::string pool) { mPool = std::move(pool); }

    void visitFields(platform::FieldVisitor& visitor) override { visitor.field("mPool", mPool); }

  private:
    std::string mPool;
};

// Components of pooled objects that keep state outside their template fields (callbacks, values set
// by code) clear it here. The pool calls it when it hands a returned object out again, after putting
// every template field, name, flag and placement back as a fresh clone has them.
class MyPoolable {
  public:
    virtual ~MyPoolable() = default;
    virtual void OnPoolReuse() = 0;
};
