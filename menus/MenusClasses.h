#pragma once

// Makes the menus' screen, dialog and panel classes known to templates and the screen manager by name.
void registerMenusClasses();
