#pragma once

#include <string>
#include <vector>

namespace platform {
class Resources;
}

// The files the game names by path (its configuration, level, templates, pictures, sounds, materials
// and font), each with the extensions it may have. The templates of screens, popups and HUDs are the
// ones the UI configuration names, when it reads.
struct NamedResource {
    std::string path;
    std::vector<std::string> extensions;
};
std::vector<NamedResource> namedResources(platform::Resources& resources);

// The templates the game cannot do without: every screen's (from the UI configuration) and the card's.
// A popup's template that fails leaves only that popup out.
std::vector<std::string> essentialTemplates(platform::Resources& resources);

// Logs one warning per named file the resources lack, "[Boot] checkResources(): Could not find file
// ..."; a folder that lacks every file named in it (a build without the generated art) gets one line.
// Returns the paths missing.
std::vector<std::string> reportMissingResources(platform::Resources& resources);
