#include "MenusClasses.h"

void registerMenusClasses() {}
