#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform::utf8 {

// Splits text into its characters (code points), each as its own UTF-8 string. Malformed bytes
// (stray continuation bytes, overlong forms, surrogates, truncated sequences) are dropped.
std::vector<std::string> characters(std::string_view text);

// The same text with malformed bytes dropped.
std::string sanitize(std::string_view text);

// Number of characters of well-formed text.
size_t length(std::string_view text);

// Removes the last character of well-formed text; false when it was empty.
bool popBack(std::string& text);

}  // namespace platform::utf8
