#pragma once

// Makes the seats' classes known to templates by name.
void registerPlayersComponents();
