#pragma once

// Registers the framework's components by name ("MyTrellisButton", "MyTrellisToggleButton",
// "MyTrellisBooter", "MyTrellisAttachedData") and its standard popups by ScriptName
// ("MyTrellisPopup0Button", "MyTrellisPopup1Button", "MyTrellisPopup2Buttons"). Safe to call again.
void registerUIClasses();
