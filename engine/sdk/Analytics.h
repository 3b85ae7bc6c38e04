#pragma once

#include <string>
#include <string_view>

namespace engine {

// The analytics SDK: custom events by id, level start and finish. The local one writes each event as
// one JSON line to kFileName in the data folder and to the log:
//   {"event":"custom","id":"EnterGame","time":12.5,"channel":"desktop"}
//   {"event":"level_start","level":"Level_1","time":30.02,"channel":"desktop"}
// (time: the game's clock, in seconds). Start records the application key and the channel that
// every later line carries; events sent before it are kept too, with an empty channel, as the real
// SDK queues them. With its own logging on (SetLogEnabled) it also logs where the lines go.
class Analytics {
public:
    static constexpr const char* kFileName = "analytics.jsonl";

    static void Start(std::string_view appKey, std::string_view channel);
    static void SetLogEnabled(bool enabled);
    static bool started();
    static bool logEnabled();

    static void CustomEvent(std::string_view id);
    static void LevelStart(std::string_view level);
    static void LevelFinish(std::string_view level);

    // The file the lines go to in the running runtime's data folder.
    static std::string FilePath();
};

}  // namespace engine
