#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/Component.h"

namespace platform {

// Creates components by class name, so templates and configuration can name them.
class ComponentRegistry {
  public:
    using Factory = std::function<std::unique_ptr<Component>()>;

    static ComponentRegistry& instance();

    template <class T>
    void add(std::string name) {
        addFactory(std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); });
    }
    void addFactory(std::string name, std::type_index type, Factory factory);

    std::unique_ptr<Component> create(std::string_view name) const;
    bool contains(std::string_view name) const;
    // The registered name of a class, or "" when unregistered.
    std::string nameOf(const Component& component) const;

  private:
    std::map<std::string, Factory, std::less<>> mFactories;
    std::unordered_map<std::type_index, std::string> mNames;
};

// Registers the engine's own component classes, so templates can name them (safe to call again).
void registerPlatformComponents();

}  // namespace platform
