#pragma once

// Registers the card game's component classes by name, so templates can name them (safe to call again).
void registerRulesComponents();
