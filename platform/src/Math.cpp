/*
 * Converts colors to and from hex text and does the arithmetic of 2D affine transforms. A
 * transform keeps a 2x2 matrix with columns (a, b) and (c, d) plus a translation; fromTRS builds
 * one, operator* chains two and inverse undoes one. Depth is only ever added or negated, never
 * rotated or scaled.
 */
#include "platform/Math.h"

#include <algorithm>
#include <cstdio>

namespace platform {

int hexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool parseHtmlColor(std::string_view text, Color& out) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    if (text.size() != 6 && text.size() != 8) return false;
    // Alpha starts at 1, so six digits give an opaque color. "#FF8000" becomes 1, 128/255, 0, 1.
    // `out` is written only once every digit has been accepted.
    float channels[4] = {1, 1, 1, 1};
    for (size_t i = 0; i < text.size() / 2; ++i) {
        int high = hexDigitValue(text[2 * i]);
        int low = hexDigitValue(text[2 * i + 1]);
        if (high < 0 || low < 0) return false;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

std::string toHtmlColor(const Color& color) {
    // Clamping keeps each channel at two digits: 0.5 gives 127.5, rounded to 128 and printed as
    // 80.
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    // Room for '#', eight digits and the closing null.
    char buffer[10];
    std::snprintf(buffer, sizeof buffer, "#%02X%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b),
                  byte(color.a));
    return buffer;
}

Affine2D Affine2D::fromTRS(Vec3 position, float rotationZDegrees, Vec3 scale) {
    float radians = rotationZDegrees * kDegToRad;
    float cosine = std::cos(radians), sine = std::sin(radians);
    Affine2D m;
    // Scale applies before rotation: at 90 degrees with scale.x 2, the x axis maps to about (0,
    // 2).
    m.a = cosine * scale.x;
    m.b = sine * scale.x;
    m.c = -sine * scale.y;
    m.d = cosine * scale.y;
    m.tx = position.x;
    m.ty = position.y;
    m.tz = position.z;
    return m;
}

Affine2D Affine2D::operator*(const Affine2D& inner) const {
    Affine2D m;
    // The inner transform applies first, then this one, so the order of the operands matters.
    m.a = a * inner.a + c * inner.b;
    m.b = b * inner.a + d * inner.b;
    m.c = a * inner.c + c * inner.d;
    m.d = b * inner.c + d * inner.d;
    m.tx = a * inner.tx + c * inner.ty + tx;
    m.ty = b * inner.tx + d * inner.ty + ty;
    m.tz = inner.tz + tz;
    return m;
}

Affine2D Affine2D::inverse() const {
    float determinant = a * d - b * c;
    Affine2D m;
    if (std::fabs(determinant) < 1e-12f) {
        // A zero scale has no inverse; undo the translation only, so callers never divide by zero.
        m.tx = -tx;
        m.ty = -ty;
        m.tz = -tz;
        return m;
    }
    float inv = 1.0f / determinant;
    m.a = d * inv;
    m.b = -b * inv;
    m.c = -c * inv;
    m.d = a * inv;
    // The translation goes through the inverted matrix, so m.a to m.d must be set first. A scale
    // of 2 with tx 6 gives m.a 0.5 and tx -3.
    m.tx = -(m.a * tx + m.c * ty);
    m.ty = -(m.b * tx + m.d * ty);
    m.tz = -tz;
    return m;
}

}  // namespace platform
