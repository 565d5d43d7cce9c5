#pragma once

#include <string>

struct ScreenStateRun;

// Test screens for the pictures: galleries of the framework's and the support library's pieces, placed on
// the booted game's canvas, and the game screen with its overlays up. None of them is a game state.

// The galleries' own components (the long list's row), so their templates load like any other.
void registerGalleryClasses();

// "Prefabs/Test/WidgetGallery": the drawn widgets, the mask, a touch zone, drop slots and a long list.
bool reachWidgetGallery(ScreenStateRun& run, std::string& error);
// The card table mid-round with a toast, the running text and the tips indicator, raised by the manager.
bool reachOverlays(ScreenStateRun& run, std::string& error);
// "Prefabs/Test/SupportGallery": translated labels, number and time texts, paths, the word filter and a
// camera following a marker.
bool reachSupportGallery(ScreenStateRun& run, std::string& error);
