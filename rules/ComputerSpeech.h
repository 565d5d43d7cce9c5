#pragma once

// What the round controller asks the computer's seat to say when it ends a round; the computer's seat
// shows it in its speech bubble.
class ComputerSpeech {
  public:
    virtual ~ComputerSpeech() = default;
    virtual void textGoingGin() = 0;  // "Going Gin"
    virtual void textKnocking() = 0;  // "Knocking"
};
