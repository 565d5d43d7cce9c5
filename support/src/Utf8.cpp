/*
 * Cuts UTF-8 text into pieces, turns a piece into a code point and a code point into bytes, and
 * classifies or lowers single code points. The splitter and the decoder share one rule for the
 * length a lead byte announces, so the decoder recognises a piece that was cut short by its size.
 * Nothing here keeps state.
 */
#include "Utf8.h"

namespace utf8 {

namespace {
// A stray continuation byte or a lead such as 0xFF counts as length 1, so the splitter still moves
// on by one byte.
size_t sequenceLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 1;
}
bool isContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
}  // namespace

// The pieces are views into the caller's buffer, which must outlive them. Empty text gives an
// empty list.
std::vector<std::string_view> characters(std::string_view text) {
    std::vector<std::string_view> pieces;
    size_t at = 0;
    while (at < text.size()) {
        size_t length = sequenceLength(static_cast<unsigned char>(text[at]));
        size_t end = at + 1;
        // Stopping at the first byte that is no continuation keeps a broken sequence from
        // swallowing the next character: E2 82 41 gives the pieces E2 82 and 41, although E2
        // announces three bytes.
        while (end < at + length && end < text.size() &&
               isContinuation(static_cast<unsigned char>(text[end])))
            ++end;
        pieces.push_back(text.substr(at, end - at));
        at = end;
    }
    return pieces;
}

char32_t decode(std::string_view piece) {
    constexpr char32_t kReplacement = 0xFFFD;
    if (piece.empty()) return kReplacement;
    auto lead = static_cast<unsigned char>(piece[0]);
    size_t length = sequenceLength(lead);
    // Catches both a truncated sequence and a view that holds more than one character.
    if (piece.size() != length) return kReplacement;
    if (length == 1) return lead < 0x80 ? lead : kReplacement;
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for lengths 2, 3 and 4. For C3 A9
    // it leaves 3, and the loop then makes 3 * 64 + 0x29 = 0xE9.
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i)
        value = (value << 6) | (static_cast<unsigned char>(piece[i]) & 0x3F);
    return value;
}

std::string encode(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        // The three bytes carry 4, 6 and 6 bits: 0x20AC becomes E2 82 AC.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

bool isWhitespace(char32_t c) {
    return c == ' ' || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

char32_t toLower(char32_t c) {
    if (c < 0x80) return c >= 'A' && c <= 'Z' ? c + 0x20 : c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 0x20;
    // Must come before the paired range below, which contains 0x130 and would turn it into 0x131,
    // the dotless i.
    if (c == 0x130) return 'i';
    if (c == 0x178) return 0xFF;
    // Latin Extended-A: pairs of capital then small, shifted by one in two ranges.
    if (c >= 0x100 && c <= 0x137) return c % 2 == 0 ? c + 1 : c;
    // Here the capitals are odd, so 0x139 gives 0x13A; from 0x14A they are even again. 0x138 and
    // 0x149 lie between the ranges and stay unchanged.
    if (c >= 0x139 && c <= 0x148) return c % 2 == 1 ? c + 1 : c;
    if (c >= 0x14A && c <= 0x177) return c % 2 == 0 ? c + 1 : c;
    if (c >= 0x179 && c <= 0x17E) return c % 2 == 1 ? c + 1 : c;
    if (c == 0x1A0 || c == 0x1AF) return c + 1;  // the Vietnamese horned O and U
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;
    if (c >= 0x460 && c <= 0x481) return c % 2 == 0 ? c + 1 : c;
    if (c >= 0x48A && c <= 0x4BF) return c % 2 == 0 ? c + 1 : c;
    if (c >= 0x1E00 && c <= 0x1E95) return c % 2 == 0 ? c + 1 : c;
    if (c >= 0x1EA0 && c <= 0x1EFF) return c % 2 == 0 ? c + 1 : c;
    if (c == 0x2126) return 0x3C9;  // the Ohm sign is omega
    if (c == 0x212A) return 'k';    // the Kelvin sign
    if (c == 0x212B) return 0xE5;   // the Angstrom sign
    return c;
}

}  // namespace utf8
