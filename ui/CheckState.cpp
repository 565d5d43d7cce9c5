/*
 * Runs OnResume on unpause, if one is set; pausing is ignored.
 */
#include "CheckState.h"

void CheckState::onApplicationPause(bool paused) {
    if (!paused && OnResume) OnResume();
}
