#pragma once

#include "platform/ui/Graphic.h"

// A widget graphic that draws nothing and still catches touches: an invisible tap area over a picture
// or a gap between widgets.
class MyTrellisTouchZone : public platform::Graphic {};
