#pragma once

namespace platform {
class World;
}

// The player's profile and the online-service managers live side by side and know each other only
// through two narrow interfaces: the profile's countdowns take their lengths from the remote
// configuration, and the interstitial gate reads and restarts the profile's countdown. This joins the
// world's pair; the boot calls it for every world it makes.
void joinProfileAndServices(platform::World& world);

// The desktop window's mode and the profile's remembered window: the mode starts as the profile kept it
// (the window opens there), and every change the window or the settings make is kept for the next start.
void joinWindowAndProfile(platform::World& world);
