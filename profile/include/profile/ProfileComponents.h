#pragma once

// Registers the profile's component classes by name, so templates can name them (safe to call again).
void registerProfileComponents();
