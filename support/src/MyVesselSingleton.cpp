/*
 * Turns a std::type_info into a short class name: demangled where that works, then stripped of its
 * leading qualifiers.
 */
#include "support/MyVesselSingleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

std::string MyClassNameOf(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // Keep the last name of a qualified one, ignoring template arguments.
    size_t end = name.find('<');
    // Starting at the "<" makes "a::Foo<b::C>" give "Foo<b::C>", not "C>".
    size_t colon = name.rfind("::", end);
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}
