/*
 * Converts an animation clip between JSON and its four keyframe curves. Reading is forgiving: a
 * malformed part is logged with the state's name and skipped, and the rest of the clip still
 * loads. Both directions use entries of a time followed by values; on reading, a lambda per curve
 * decides how many values it accepts and fills in the rest. Writing gives back the long form, so a
 * shorthand entry does not return as it was typed.
 */
#include "platform/motion/AnimationClip.h"

#include <string>

#include <nlohmann/json.hpp>

#include "platform/JsonNumber.h"
#include "platform/Log.h"

namespace platform {

using nlohmann::json;

namespace {

void complain(std::string_view stateName, const std::string& text) {
    log::warning(log::message("Animator", "ReadStates", "State \"" + std::string(stateName) + "\": " + text));
}

// A keyframe is [time, values...]; `widen` turns the values given into the curve's value.
template <class T, class Widen>
AnimationCurve<T> readCurve(const json& data, const char* name, std::string_view stateName, Widen widen) {
    AnimationCurve<T> curve;
    auto it = data.find(name);
    if (it == data.end()) return curve;
    if (!it->is_array()) {
        complain(stateName, std::string("\"") + name + "\" is not a list of keyframes");
        return curve;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        const json& key = (*it)[i];
        std::vector<float> numbers;
        // At least one value must follow the time. The loop below stops at the first bad element,
        // so `numbers` may end up short or empty.
        bool wellFormed = key.is_array() && key.size() >= 2;
        for (size_t j = 0; wellFormed && j < key.size(); ++j) {
            wellFormed = key[j].is_number() && numberFits<float>(key[j]);
            if (wellFormed) numbers.push_back(key[j].get<float>());
        }
        T value{};
        // The order of this test matters: `numbers` can be empty for a malformed key, and `begin()
        // + 1` would then be invalid.
        if (!wellFormed || !widen(std::vector<float>(numbers.begin() + 1, numbers.end()), value)) {
            complain(stateName,
                     "keyframe " + std::to_string(i) + " of \"" + name + "\" is not [time, values...]");
            continue;
        }
        curve.keys.push_back({numbers.front(), value});
    }
    // Keys may be listed in any order. Those with equal times keep their listed order: [1, 5], [0,
    // 2], [1, 7] becomes 0→2, 1→5, 1→7.
    std::stable_sort(curve.keys.begin(), curve.keys.end(),
                     [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
    return curve;
}

template <class T, class Narrow>
json writeCurve(const AnimationCurve<T>& curve, Narrow narrow) {
    json keys = json::array();
    for (const Keyframe<T>& key : curve.keys) {
        json entry = json::array({key.time});
        for (float number : narrow(key.value))
            entry.push_back(number);
        keys.push_back(std::move(entry));
    }
    return keys;
}

std::vector<float> allThree(Vec3 value) {
    return {value.x, value.y, value.z};
}

}  // namespace

AnimationClip AnimationClip::fromJson(const json& data, std::string_view stateName) {
    AnimationClip clip;
    if (!data.is_object()) {
        complain(stateName, "is not an object");
        return clip;
    }
    // A single number scales all three axes alike, so [0.5, 2] means (2, 2, 2) at time 0.5. Two
    // numbers are rejected.
    clip.scale = readCurve<Vec3>(data, "scale", stateName, [](const std::vector<float>& n, Vec3& out) {
        if (n.size() == 1)
            out = {n[0], n[0], n[0]};
        else if (n.size() == 3)
            out = {n[0], n[1], n[2]};
        else
            return false;
        return true;
    });
    clip.positionOffset =
        readCurve<Vec3>(data, "position", stateName, [](const std::vector<float>& n, Vec3& out) {
            if (n.size() == 2)
                out = {n[0], n[1], 0};
            else if (n.size() == 3)
                out = {n[0], n[1], n[2]};
            else
                return false;
            return true;
        });
    // A single number goes to z: [1, 90] means (0, 0, 90) at time 1.
    clip.rotation = readCurve<Vec3>(data, "rotation", stateName, [](const std::vector<float>& n, Vec3& out) {
        if (n.size() == 1)
            out = {0, 0, n[0]};
        else if (n.size() == 3)
            out = {n[0], n[1], n[2]};
        else
            return false;
        return true;
    });
    clip.alpha = readCurve<float>(data, "alpha", stateName, [](const std::vector<float>& n, float& out) {
        if (n.size() != 1) return false;
        out = n[0];
        return true;
    });

    // The default is the latest end time of the four curves, so ends of 0.5 and 1.2 give 1.2. It
    // is set first so that a bad "length" below falls back to it, while a good one replaces it
    // even if it is shorter than the curves.
    clip.length = std::max({clip.scale.endTime(), clip.positionOffset.endTime(), clip.rotation.endTime(),
                            clip.alpha.endTime(), 0.0f});
    if (auto it = data.find("length"); it != data.end()) {
        if (it->is_number() && numberFits<float>(*it) && it->get<float>() >= 0)
            clip.length = it->get<float>();
        else
            complain(stateName, "\"length\" must be a number of seconds, not below 0");
    }
    if (auto it = data.find("loop"); it != data.end()) {
        if (it->is_boolean())
            clip.loop = it->get<bool>();
        else
            complain(stateName, "\"loop\" must be true or false");
    }
    return clip;
}

// The length is written even when it was derived from the curves, so it is explicit when read
// again: a later key added to that JSON no longer extends the clip. Empty curves are left out,
// which `readCurve` turns back into empty curves.
json AnimationClip::toJson() const {
    json data = {{"length", length}, {"loop", loop}};
    if (!scale.empty()) data["scale"] = writeCurve(scale, allThree);
    if (!positionOffset.empty()) data["position"] = writeCurve(positionOffset, allThree);
    if (!rotation.empty()) data["rotation"] = writeCurve(rotation, allThree);
    if (!alpha.empty()) data["alpha"] = writeCurve(alpha, [](float a) { return std::vector<float>{a}; });
    return data;
}

}  // namespace platform
