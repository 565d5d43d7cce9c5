#pragma once

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/World.h"

// How numbers are written: the group separator, the decimal separator and the group sizes (as in
// std::numpunct: "\3" groups by thousands, "\3\2" by thousand then hundreds).
struct MyNumberFormat {
    std::string groupSeparator = ",";
    std::string decimalSeparator = ".";
    std::string grouping = "\3";

    // The format of the user's locale, or the invariant one (",", ".") when the locale groups nothing.
    static const MyNumberFormat& Platform();
};

// The shared toolbox: object lookup, anchoring tables, shuffles and sorting, formatting, text,
// validation, hashing, conversions and a little geometry. Failures are logged and answered with an
// empty result; nothing throws.
class MyUtilities {
  public:
    enum class EAnchorPreset {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
        VerticalStretchLeft = 9,
        VerticalStretchCenter = 10,
        VerticalStretchRight = 11,
        HorizontalStretchTop = 12,
        HorizontalStretchMiddle = 13,
        HorizontalStretchBottom = 14,
        DualStretch = 15,
    };
    enum class EAnchorPivot {
        TopLeft = 0,
        TopCenter = 1,
        TopRight = 2,
        MiddleLeft = 3,
        MiddleCenter = 4,
        MiddleRight = 5,
        BottomLeft = 6,
        BottomCenter = 7,
        BottomRight = 8,
    };
    enum class ETimeFormat { Flexibility = 0, DD_HH_MM_SS = 1, HH_MM_SS = 2, MM_SS = 3 };
    enum class EUnitCurrency { Thousands = 0, Millions = 1, Billions = 2, Trillions = 3, Quadrillions = 4 };
    enum class EUnitTime { Second = 0, Minute = 1, Hour = 2, Day = 3 };

    // ---- object lookup (names compared exactly; inactive objects count) ----
    static platform::GameObject* FindObjectInRoot(std::string_view name);
    static platform::GameObject* FindObjectInFirstLayer(const platform::GameObject* root,
                                                        std::string_view name);
    // Depth first: a child with the name wins over anything below it.
    static platform::GameObject* FindObjectInAllLayers(const platform::GameObject* root,
                                                       std::string_view name);
    // "a/b/c" below root; a leading "/" is ignored and a part that matches no child is skipped.
    static platform::GameObject* FindObject(const platform::GameObject* root, std::string_view path);
    static std::vector<platform::GameObject*> FindActiveChildObjects(const platform::GameObject* root);

    // ---- anchoring: fractions of the parent, x then y ----
    static platform::Vec2 AnchorMin(EAnchorPreset preset);
    static platform::Vec2 AnchorMax(EAnchorPreset preset);
    static platform::Vec2 Pivot(EAnchorPivot pivot);

    // Anchor forms on a widget's rectangle (given one when the object had none). The anchored position
    // and size stay unless a form sets them.
    static void Anchor(platform::GameObject& rect, EAnchorPreset preset);
    static void Anchor(platform::GameObject& rect, EAnchorPivot pivot);
    static void Anchor(platform::GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot);
    // ... and the pivot's offset from the anchors.
    static void Anchor(platform::GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot, float offsetX,
                       float offsetY);
    // ... and the rectangle's own size, whatever part of the parent the anchors span.
    static void Anchor(platform::GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot, float offsetX,
                       float offsetY, float width, float height);
    // ... or its edges: the lower-left corner's offset from the lower-left anchor and the upper-right
    // corner's from the upper-right anchor.
    static void Anchor(platform::GameObject& rect, EAnchorPreset preset, EAnchorPivot pivot,
                       platform::Vec2 minOffset, platform::Vec2 maxOffset);
    // The edges form for any object: nothing for none or an object without a rectangle.
    static void Anchor(platform::GameObject* object, EAnchorPreset preset, EAnchorPivot pivot,
                       platform::Vec2 minOffset, platform::Vec2 maxOffset);

    // ---- shuffles, swaps, sorting ----
    // The light shuffle: only even positions draw a partner, from the whole list.
    template <class T>
    static std::vector<T>& Shuffle(std::vector<T>& list);
    template <class T, size_t N>
    static std::array<T, N>& Shuffle(std::array<T, N>& array);

    static void Swap(int& a, int& b) { std::swap(a, b); }
    template <class T>
    static void Swap(std::vector<T>& list, size_t first, size_t second) {
        if (first < list.size() && second < list.size()) std::swap(list[first], list[second]);
    }
    template <class T>
    static void Swap(T& a, T& b) {
        std::swap(a, b);
    }
    // Exchanges the two objects' world positions.
    static void Swap(platform::GameObject* a, platform::GameObject* b);
    // Ascending, in place, the first element of each range as the pivot.
    static void Quicksort(std::vector<int>& numbers);

    // ---- number and time formatting ----
    static std::string AddThousandSeparator(std::int64_t number);
    static std::string AddThousandSeparator(float number, bool isDecimalPoint = false);
    static std::string AddThousandSeparator(std::int64_t number, const MyNumberFormat& format);
    static std::string AddThousandSeparator(float number, bool isDecimalPoint, const MyNumberFormat& format);
    static std::string ConvertSecondsToTimeString(int seconds, ETimeFormat format = ETimeFormat::Flexibility);

    // ---- localised number and time texts (labels translated by the localization manager) ----
    // The number in the largest unit not above it nor above the highest allowed, cut (not rounded) to
    // three decimals without trailing zeros, then the unit's label: 1 500 is "1.5" + the thousand label.
    static std::string ConvertNumberToFullCurrencyString(
        std::uint64_t number, EUnitCurrency highestUnitCurrency = EUnitCurrency::Billions,
        std::string_view decimalMark = ".", std::string_view keyThousand = "_TEXT_THOUSAND",
        std::string_view keyMillion = "_TEXT_MILLION", std::string_view keyBillion = "_TEXT_BILLION",
        std::string_view keyTrillion = "_TEXT_TRILLION",
        std::string_view keyQuadrillion = "_TEXT_QUARALLION");
    static std::string ConvertNumberToShortCurrencyString(
        std::uint64_t number, EUnitCurrency highestUnitCurrency = EUnitCurrency::Billions,
        std::string_view decimalMark = ".", std::string_view keyThousand = "_TEXT_SHORT_THOUSAND",
        std::string_view keyMillion = "_TEXT_SHORT_MILLION",
        std::string_view keyBillion = "_TEXT_SHORT_BILLION",
        std::string_view keyTrillion = "_TEXT_SHORT_TRILLION",
        std::string_view keyQuadrillion = "_TEXT_SHORT_QUARALLION");

    // The label keys of the time texts: singular and plural of days, hours, minutes and seconds.
    struct TimeKeys {
        std::string_view day, days, hour, hours, minute, minutes, second, seconds;
    };
    static constexpr TimeKeys kFullTimeKeys{"_TEXT_DAY",    "_TEXT_DAYS",    "_TEXT_HOUR",   "_TEXT_HOURS",
                                            "_TEXT_MINUTE", "_TEXT_MINUTES", "_TEXT_SECOND", "_TEXT_SECONDS"};
    static constexpr TimeKeys kShortTimeKeys{
        "_TEXT_SHORT_DAY",    "_TEXT_SHORT_DAYS",    "_TEXT_SHORT_HOUR",   "_TEXT_SHORT_HOURS",
        "_TEXT_SHORT_MINUTE", "_TEXT_SHORT_MINUTES", "_TEXT_SHORT_SECOND", "_TEXT_SHORT_SECONDS"};
    // From the highest allowed unit down to seconds, at most maxUnitQuantity unit positions once the
    // text has begun; the highest unit carries the whole amount (3 700 s in seconds: "3700 seconds"),
    // the ones below it are components. Zeros are left out unless asked for.
    static std::string ConvertTimeSpanToFullTimeString(std::chrono::seconds timeSpan,
                                                       EUnitTime highestUnitTime = EUnitTime::Second,
                                                       int maxUnitQuantity = 2, bool isShowZeroValue = false,
                                                       const TimeKeys& keys = kFullTimeKeys);
    static std::string ConvertTimeSpanToShortTimeString(std::chrono::seconds timeSpan,
                                                        EUnitTime highestUnitTime = EUnitTime::Second,
                                                        int maxUnitQuantity = 2, bool isShowZeroValue = false,
                                                        const TimeKeys& keys = kShortTimeKeys);
    // Every unit from days down to the smallest; told whether to show zeros (which sets this form apart).
    // A smallest unit above days gives "".
    static std::string ConvertTimeSpanToFullTimeString(std::chrono::seconds timeSpan,
                                                       EUnitTime smallestUnitTime, bool isShowZeroValue,
                                                       const TimeKeys& keys = kFullTimeKeys);
    static std::string ConvertTimeSpanToShortTimeString(std::chrono::seconds timeSpan,
                                                        EUnitTime smallestUnitTime, bool isShowZeroValue,
                                                        const TimeKeys& keys = kShortTimeKeys);

    // ---- text (UTF-8; lengths count characters) ----
    static std::string LimitStringLength(const std::string* text, size_t length,
                                         std::string_view suffix = "...");
    static std::string LimitStringLength(const std::string& text, size_t length,
                                         std::string_view suffix = "...") {
        return LimitStringLength(&text, length, suffix);
    }
    static std::string NormalizeWhitespaces(std::string_view text);
    static std::string RemoveWhitespaces(std::string_view text);
    static std::string RemoveQuotationMarks(std::string_view text);
    static std::string ConvertAccentedStringToAsciiString(std::string_view text,
                                                          bool isVietnameseOnly = false);
    // Each "{key}" becomes its value, or "[key_missing]". Inserted values are not scanned again, and an
    // unterminated "{key" at the end is replaced once.
    static std::string ReplaceTextMacros(std::string_view input,
                                         const std::map<std::string, std::string>& macros,
                                         char charBeginMacro = '{', char charEndMacro = '}');

    // "null" for none, "[]" for empty, otherwise "[a,b]"; booleans read "True" and "False".
    static std::string ToString(const std::vector<bool>* list);
    static std::string ToString(const std::vector<int>* list);
    static std::string ToString(const std::vector<std::vector<int>>* list);
    static std::string ToString(const std::vector<bool>& list) { return ToString(&list); }
    static std::string ToString(const std::vector<int>& list) { return ToString(&list); }
    static std::string ToString(const std::vector<std::vector<int>>& list) { return ToString(&list); }

    // ---- validation (the whole text must match; none is false) ----
    static bool CheckUsername(const std::string* name, int minLength = 3, int maxLength = 16);
    static bool CheckPassword(const std::string* text, int minLength = 6, int maxLength = 20);
    static bool CheckStrongPassword(const std::string* text, int minLength = 6, int maxLength = 20);
    static bool CheckEmail(const std::string* text);
    static bool CheckIP(const std::string* text);
    static bool CheckURL(const std::string* text);
    static bool CheckHexColor(const std::string* text);
    static bool CheckUsername(const std::string& name, int minLength = 3, int maxLength = 16) {
        return CheckUsername(&name, minLength, maxLength);
    }
    static bool CheckPassword(const std::string& text, int minLength = 6, int maxLength = 20) {
        return CheckPassword(&text, minLength, maxLength);
    }
    static bool CheckStrongPassword(const std::string& text, int minLength = 6, int maxLength = 20) {
        return CheckStrongPassword(&text, minLength, maxLength);
    }
    static bool CheckEmail(const std::string& text) { return CheckEmail(&text); }
    static bool CheckIP(const std::string& text) { return CheckIP(&text); }
    static bool CheckURL(const std::string& text) { return CheckURL(&text); }
    static bool CheckHexColor(const std::string& text) { return CheckHexColor(&text); }

    // ---- file digests: none when the file cannot be read ----
    static std::optional<std::string> HashMD5(const std::filesystem::path& path);      // "9E-10-7D-..."
    static std::optional<std::string> HashSHA1(const std::filesystem::path& path);     // "A9-99-3E-..."
    static std::optional<std::string> HashMD5Hex(const std::filesystem::path& path);   // "9E107D..."
    static std::optional<std::string> HashSHA1Hex(const std::filesystem::path& path);  // "A9993E..."

    // ---- conversions: a piece that does not parse fails the whole conversion (logged) ----
    static std::optional<std::vector<std::uint8_t>> ConvertStringToByteArray(std::string_view content,
                                                                             char splitChar);
    static std::optional<std::vector<std::int8_t>> ConvertStringToSByteArray(std::string_view content,
                                                                             char splitChar);
    static std::optional<std::vector<std::int16_t>> ConvertStringToShortArray(std::string_view content,
                                                                              char splitChar);
    static std::optional<std::vector<std::uint16_t>> ConvertStringToUShortArray(std::string_view content,
                                                                                char splitChar);
    static std::optional<std::vector<int>> ConvertStringToIntArray(std::string_view content, char splitChar);
    static std::optional<std::vector<unsigned>> ConvertStringToUIntArray(std::string_view content,
                                                                         char splitChar);
    static std::optional<std::vector<float>> ConvertStringToFloatArray(std::string_view content,
                                                                       char splitChar);
    static std::optional<std::vector<double>> ConvertStringToDoubleArray(std::string_view content,
                                                                         char splitChar);
    static std::optional<platform::Vec2> ConvertStringToVector2(std::string_view content, char splitChar);
    static std::optional<platform::Vec3> ConvertStringToVector3(std::string_view content, char splitChar);
    static std::optional<std::vector<platform::Vec2>> ConvertStringToArrayVector2(std::string_view content,
                                                                                  char splitChar,
                                                                                  char splitChar2);
    static std::optional<std::vector<platform::Vec3>> ConvertStringToVector3Array(std::string_view content,
                                                                                  char splitChar,
                                                                                  char splitChar2);
    static std::string ConvertIntArrayToString(const std::vector<int>& content, char mergeChar);
    static std::string ConvertFloatArrayToString(const std::vector<float>& content, char mergeChar);

    // Lists and maps of loosely typed values (as JSON gives them); a JSON null is none.
    static std::optional<std::vector<bool>> ConvertListObjectToBoolArray(const nlohmann::json& list);
    static std::optional<std::vector<int>> ConvertListObjectToIntArray(const nlohmann::json& list);
    static std::optional<std::vector<float>> ConvertListObjectToFloatArray(const nlohmann::json& list);
    static std::optional<std::vector<double>> ConvertListObjectToDoubleArray(const nlohmann::json& list);
    static std::optional<std::vector<std::string>> ConvertListObjectToStringArray(const nlohmann::json& list);
    static std::optional<std::map<int, int>> ConvertDictStringObjectToDictIntInt(const nlohmann::json& dict);
    static std::optional<std::map<std::string, int>> ConvertDictStringObjectToDictStringInt(
        const nlohmann::json& dict);
    // The i-th pair of the map (in its key order) goes to index i of both arrays.
    static bool ConvertDictStringObjectTo2IntArrays(const nlohmann::json& dict,
                                                    std::optional<std::vector<int>>& keys,
                                                    std::optional<std::vector<int>>& values);
    static std::istringstream ConvertStringToStream(std::string_view content);

    // ---- threads and geometry ----
    // Runs the job and then the callback on a new thread; the callback must not touch scene objects.
    // The thread is joined when the handle goes away.
    [[nodiscard]] static std::jthread StartThread(std::function<void()> doJob,
                                                  std::function<void()> callback = {});
    // Points on an edge count as inside; vertices in clockwise order (y up).
    static bool CheckTriangleContainsPoint(platform::Vec2 left, platform::Vec2 mid, platform::Vec2 right,
                                           platform::Vec2 point);
    static bool CheckQuadrilateralContainsPoint(platform::Vec2 upperLeft, platform::Vec2 upperRight,
                                                platform::Vec2 lowerRight, platform::Vec2 lowerLeft,
                                                platform::Vec2 point);
    // Moves current toward target as a critically damped spring that reaches it in about smoothTime
    // seconds (at least 0.0001), never overshooting; velocity is kept between calls. A frame without
    // time moves nothing.
    static float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                            float deltaTime, float maxSpeed = std::numeric_limits<float>::infinity());
    // Angles in degrees, applied about z, then x, then y.
    static platform::Vec3 RotatePointAroundPivot(platform::Vec3 point, platform::Vec3 pivot,
                                                 platform::Vec3 eulerDegrees);

    // ---- screenshots, in the app's data folder ----
    static std::filesystem::path PersistentDataPath();
    // The file for a screenshot name; none for names with a path separator or "..", and for the data
    // folder's own files (the preference store and its companions, "ads.json", "remote_config.json").
    static std::optional<std::filesystem::path> ScreenshotPath(std::string_view fileName);
    // False (logged) for a rejected name, when there is no rendered screen to read, or when the picture
    // cannot be written (the file already there is then left as it was). A link at the name is replaced
    // by the picture, never written through.
    static bool CaptureScreenshot(std::string_view fileName);
    // The PNG bytes of a saved screenshot, or none.
    static std::optional<std::vector<std::uint8_t>> GetScreenshot(std::string_view fileName);

    // Debug drawing is not shown in this game; these accept the calls and do nothing.
    static void DrawDebugLine(platform::Vec3, platform::Vec3, platform::Color = platform::Color::white(),
                              float duration = 10) {
        (void)duration;
    }
    static void DrawDebugCircle(platform::Vec3, float, platform::Color = platform::Color::white(),
                                float duration = 10) {
        (void)duration;
    }
    static void DrawDebugArc(platform::Vec3, float, float, float, platform::Color = platform::Color::white(),
                             float duration = 10) {
        (void)duration;
    }
    static void TestMacro() {}
};

template <class T>
std::vector<T>& MyUtilities::Shuffle(std::vector<T>& list) {
    platform::World* world = platform::World::current();
    if (!world) return list;
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; i += 2)
        std::swap(list[i], list[world->random().range(0, count)]);
    return list;
}

template <class T, size_t N>
std::array<T, N>& MyUtilities::Shuffle(std::array<T, N>& array) {
    platform::World* world = platform::World::current();
    if (!world) return array;
    const int count = static_cast<int>(N);
    for (int i = 0; i < count; i += 2)
        std::swap(array[i], array[world->random().range(0, count)]);
    return array;
}
