/*
 * Translates identifiers between enum values, their names and JSON. The tables hold the names in
 * enum order and two templates do the work for every enum: nameIn indexes a table by value, and
 * readIn turns a number or a name back into a value. The public functions only pair an enum with
 * its table.
 */
#include "TrellisIDs.h"

#include <array>

#include <nlohmann/json.hpp>

namespace {

// A name's position is its enum value, so order and length must follow the header: "Exit" sits at
// index 6, as EBaseState::Exit does.
constexpr std::array<std::string_view, 8> kBaseStates = {"Idle",    "LoadAssetBundle", "Init", "Enter",
                                                         "Visible", "Update",          "Exit", "Invisible"};
constexpr std::array<std::string_view, 1> kStageScenes = {"MainStageScene"};
constexpr std::array<std::string_view, 3> kScenes = {"MenuScene", "GameScene", "LoadingScene"};
// The size is written out, so a new popup needs it raised as well; a size larger than the list
// would leave empty names at the end.
constexpr std::array<std::string_view, 11> kPopups = {
    "Dialog0ButtonPopup",   "Dialog1ButtonPopup", "Dialog2ButtonsPopup", "DialogEsc",
    "DialogChooseGameType", "DialogSetting",      "DialogCantPlay",      "DialogHowToPlay",
    "DialogBonus",          "DialogRating",       "DialogExit"};

// A value outside the table gives "?". The views point at string literals and stay valid for the
// whole run.
template <size_t N>
std::string_view nameIn(const std::array<std::string_view, N>& names, int value) {
    return value >= 0 && static_cast<size_t>(value) < N ? names[static_cast<size_t>(value)]
                                                        : std::string_view("?");
}

// For scenes both 1 and "GameScene" give ESceneID::GameScene, while 3 gives nothing. Names must
// match exactly, including case, and a fractional number such as 1.0 is not accepted.
template <class E, size_t N>
std::optional<E> readIn(const std::array<std::string_view, N>& names, const nlohmann::json& value) {
    if (value.is_number_integer()) {
        int number = value.get<int>();
        if (number >= 0 && static_cast<size_t>(number) < N) return static_cast<E>(number);
        return std::nullopt;
    }
    if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        for (size_t i = 0; i < N; ++i)
            if (names[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace

std::string_view EBaseStateName(EBaseState state) {
    return nameIn(kBaseStates, static_cast<int>(state));
}
std::string_view EStageSceneIDName(EStageSceneID id) {
    return nameIn(kStageScenes, static_cast<int>(id));
}
std::string_view ESceneIDName(ESceneID id) {
    return nameIn(kScenes, static_cast<int>(id));
}
std::string_view EPopupIDName(EPopupID id) {
    return nameIn(kPopups, static_cast<int>(id));
}

std::optional<EStageSceneID> readStageSceneID(const nlohmann::json& value) {
    return readIn<EStageSceneID>(kStageScenes, value);
}
std::optional<ESceneID> readSceneID(const nlohmann::json& value) {
    return readIn<ESceneID>(kScenes, value);
}
std::optional<EPopupID> readPopupID(const nlohmann::json& value) {
    return readIn<EPopupID>(kPopups, value);
}
