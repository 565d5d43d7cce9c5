#pragma once

#include <optional>

#include "platform/Event.h"
#include "platform/Object.h"
#include "platform/WindowMode.h"

// The comforts of the desktop the player set, kept in the same store as the rest of the profile: where
// the window stood and how big it was, whether it was fullscreen, and whether melds carry a cue beside
// their colour. Like PlayerInfo it keeps no copy (every read goes to the current world's store) and
// belongs to the world: world.instance<DesktopProfile>().
class DesktopProfile : public platform::Object {
  public:
    static constexpr const char* kKeyWindowX = "WindowX";
    static constexpr const char* kKeyWindowY = "WindowY";
    static constexpr const char* kKeyWindowWidth = "WindowWidth";
    static constexpr const char* kKeyWindowHeight = "WindowHeight";
    static constexpr const char* kKeyFullscreen = "Fullscreen";
    static constexpr const char* kKeyMeldCues = "MeldCues";
    // A remembered size outside these bounds is not one a window had: it is forgotten.
    static constexpr int kSmallestSide = 200;
    static constexpr int kLargestSide = 16384;
    static constexpr int kFarthestPosition = 100000;

    // The current world's, made on first use; nullptr without a world.
    static DesktopProfile* Instance();

    platform::Event<bool> OnChangeMeldCues;

    // None when no placement was kept, or a part of it is missing or out of all reason.
    std::optional<platform::WindowPlacement> WindowPlacement() const;
    void WindowPlacement(const platform::WindowPlacement& placement);
    bool Fullscreen() const;  // off when absent; any value but 0 and 1 reads as off
    void Fullscreen(bool fullscreen);
    bool MeldCues() const;         // off when absent, as Fullscreen
    void MeldCues(bool meldCues);  // then OnChangeMeldCues when it changed
};
