#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/Component.h"
#include "platform/Routine.h"

// The component on the "MyCoroutiner" object that runs the sequences, with the sequences started
// under a key. The map lives with the host, so a new scene starts with no keys.
class MyCoroutinerRunner : public platform::Component {
  public:
    std::map<std::string, platform::SequenceId, std::less<>> mDictionaryRoutine;
};

// Timed sequences for code that is not itself on screen (the fader, the loading indicator,
// asynchronous loads). A keyed sequence replaces the older one started under the same key.
class MyCoroutiner {
  public:
    static constexpr const char* kHostName = "MyCoroutiner";

    // The id of the running sequence, 0 when it could not start (no scene, or the host is inactive).
    static platform::SequenceId Start(platform::Routine routine);
    static platform::SequenceId Start(std::string key, platform::Routine routine);
    static void Stop(std::string_view key);
    // Stops every sequence on the host; the keys stay known until started again or stopped.
    static void StopAll();

    static bool IsRunning(std::string_view key);
    // The host's runner, created (with its object) when missing; nullptr without a scene.
    static MyCoroutinerRunner* Runner();
};
