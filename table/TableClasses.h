#pragma once

// Makes the card table's screen and panel classes known to templates and the screen manager by name.
void registerTableClasses();
