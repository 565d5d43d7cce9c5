#pragma once

// The game's two fixed numbers: the knock limit of Gin with knocking and the finish point the game
// screen hands the controller.
struct GamePlayConst {
    static inline int KNOCK_POINT = 10;
    static inline int POINT_TO_WIN = 100;
};
