#pragma once

// Registers every component class of the engine and the game by name, so templates, levels and the
// screen configuration can name them. Safe to call more than once.
void registerAllClasses();
