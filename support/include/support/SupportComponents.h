#pragma once

// Registers the support library's components by class name ("MyPooledObject", "MyPoolManager",
// "MyCoroutinerRunner", "MySoundManager", "MyLocalizationManager", "MyLocalization", "MyInternetChecking",
// "MyReactionController", "MyCameraFollow2D"), so templates and levels can carry them. Safe to call more than
// once.
void registerSupportComponents();
