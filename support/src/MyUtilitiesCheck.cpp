// Validation by pattern and file digests.
#include <nettle/md5.h>
#include <nettle/sha1.h>

#include <fstream>
#include <regex>

#include "platform/Log.h"
#include "support/MyUtilities.h"

// ---- validation ------------------------------------------------------------------------------------

namespace {
// Longer texts are refused unchecked: no valid name, address or colour is this long, and the regular
// expression engine recurses once per character.
constexpr size_t kLongestCheckedText = 2048;

// Null matches nothing, and the length is tested before the expression engine sees the text.
// regex_match needs the whole text to fit, not just a part of it.
bool matches(const std::string* text, const std::regex& pattern) {
    return text && text->size() <= kLongestCheckedText && std::regex_match(*text, pattern);
}

// Patterns whose lengths come from the caller; bad lengths (negative, or min above max) match nothing.
bool matchesWithLengths(const std::string* text, const std::string& head, int minLength, int maxLength,
                        const std::string& tail, const char* method) {
    // The count is attached to whatever ends head, so head must end in the one item to be
    // repeated. Lengths 3 and 16 turn the user name pattern into "^[a-z0-9_-]{3,16}$".
    if (!text) return false;
    if (minLength < 0 || maxLength < minLength) {
        platform::log::error(platform::log::message(
            "MyUtilities", method,
            "Bad length range " + std::to_string(minLength) + ".." + std::to_string(maxLength)));
        return false;
    }
    // Compiled anew on each call because the lengths are part of the pattern; the fixed patterns
    // below are static and compiled once.
    std::regex pattern(head + "{" + std::to_string(minLength) + "," + std::to_string(maxLength) + "}" + tail);
    return matches(text, pattern);
}
}  // namespace

bool MyUtilities::CheckUsername(const std::string* name, int minLength, int maxLength) {
    return matchesWithLengths(name, "^[a-z0-9_-]", minLength, maxLength, "$", "CheckUsername");
}

bool MyUtilities::CheckPassword(const std::string* text, int minLength, int maxLength) {
    // Word characters and "-!@#$%^&*"; the hyphen is written last so it stands for itself.
    return matchesWithLengths(text, "^[\\w!@#$%^&*-]", minLength, maxLength, "$", "CheckPassword");
}

bool MyUtilities::CheckStrongPassword(const std::string* text, int minLength, int maxLength) {
    // The head opens a group that the tail closes, and the count applies to the final dot alone.
    // The lookaheads consume nothing, so they check once, from the start, for an upper-case
    // letter, a lower-case letter, a digit and a symbol. Even with a minimum of 1, a match
    // therefore has at least four characters.
    return matchesWithLengths(text, "((?=.*[A-Z])(?=.*[a-z])(?=.*\\d)(?=.*[-!@#$%^&*]).", minLength,
                              maxLength, ")$", "CheckStrongPassword");
}

bool MyUtilities::CheckEmail(const std::string* text) {
    // Upper-case letters do not match. The last part allows dots within its 2 to 6 characters.
    static const std::regex pattern("^([a-z0-9_\\.-]+)@([\\da-z\\.-]+)\\.([a-z\\.]{2,6})$");
    return matches(text, pattern);
}

bool MyUtilities::CheckIP(const std::string* text) {
    // Four numbers from 0 to 255 without leading zeros, so 256 and 01 both fail.
    static const std::regex pattern(
        "^(([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])\\.){3}"
        "([0-9]|[1-9][0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])$");
    return matches(text, pattern);
}

// The scheme is optional and the host lower-case. Neither a colon after the host nor a question
// mark is in any class, so a port or a query makes the text fail.
bool MyUtilities::CheckURL(const std::string* text) {
    // The path part is one starred class: a starred group of a starred class matches the same texts
    // and backtracks without end on a long miss.
    static const std::regex pattern(
        "^(https?:\\/\\/)?([\\da-z\\.-]+)\\.([a-z\\.]{2,6})([\\/\\w \\.-]*)\\/?$");
    return matches(text, pattern);
}

bool MyUtilities::CheckHexColor(const std::string* text) {
    // Six or three digits, with or without the hash sign; a form with alpha digits is refused.
    static const std::regex pattern("^#?([A-Fa-f0-9]{6}|[A-Fa-f0-9]{3})$");
    return matches(text, pattern);
}

// ---- file digests ----------------------------------------------------------------------------------

namespace {
// Runs any digest with the init, update and finish functions passed in. The file is read in blocks
// of 64 KiB, so memory use does not grow with its size. An empty file still has a digest; no value
// means that the file could not be read.
template <class Context, size_t DigestSize>
std::optional<std::vector<std::uint8_t>> digestFile(const std::filesystem::path& path, void (*init)(Context*),
                                                    void (*update)(Context*, size_t, const std::uint8_t*),
                                                    void (*finish)(Context*, size_t, std::uint8_t*)) {
    std::error_code error;
    // The overload with an error code reports a missing path as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    Context context;
    init(&context);
    char buffer[64 * 1024];
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last read usually comes up short and sets the stream's fail state, yet its bytes
        // still belong to the digest; gcount tells how many there are.
        if (in.gcount() > 0)
            update(&context, static_cast<size_t>(in.gcount()), reinterpret_cast<const std::uint8_t*>(buffer));
    }
    // Reaching the end is the normal way out of the loop. A real read error drops the digest,
    // which would cover only part of the file.
    if (in.bad()) return std::nullopt;
    std::vector<std::uint8_t> digest(DigestSize);
    finish(&context, digest.size(), digest.data());
    return digest;
}

std::optional<std::vector<std::uint8_t>> md5Of(const std::filesystem::path& path) {
    return digestFile<md5_ctx, MD5_DIGEST_SIZE>(path, nettle_md5_init, nettle_md5_update, nettle_md5_digest);
}

std::optional<std::vector<std::uint8_t>> sha1Of(const std::filesystem::path& path) {
    return digestFile<sha1_ctx, SHA1_DIGEST_SIZE>(path, nettle_sha1_init, nettle_sha1_update,
                                                  nettle_sha1_digest);
}

// Each byte becomes two upper-case digits, high half first: 10 and 255 give "0AFF", or "0A-FF"
// when separated. A missing digest stays missing.
std::optional<std::string> hexText(const std::optional<std::vector<std::uint8_t>>& digest, bool separated) {
    if (!digest) return std::nullopt;
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::uint8_t byte : *digest) {
        if (separated && !text.empty()) text += '-';
        text += kDigits[byte >> 4];
        text += kDigits[byte & 0xF];
    }
    return text;
}
}  // namespace

// The 16 bytes of an MD5 digest give 47 characters with hyphens and 32 without; the 20 bytes of
// SHA-1 give 59 and 40.
std::optional<std::string> MyUtilities::HashMD5(const std::filesystem::path& path) {
    return hexText(md5Of(path), true);
}

std::optional<std::string> MyUtilities::HashSHA1(const std::filesystem::path& path) {
    return hexText(sha1Of(path), true);
}

std::optional<std::string> MyUtilities::HashMD5Hex(const std::filesystem::path& path) {
    return hexText(md5Of(path), false);
}

std::optional<std::string> MyUtilities::HashSHA1Hex(const std::filesystem::path& path) {
    return hexText(sha1Of(path), false);
}
