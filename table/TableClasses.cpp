#include "TableClasses.h"

void registerTableClasses() {}
