/*
 * Turns each analytics event into one JSON line, writes it to the log and appends it to a file in
 * the data folder. The session state behind it (started, logging, key, channel) is per runtime;
 * Send takes the channel from it but doesn't require Start to have been called.
 */
#include "engine/sdk/Analytics.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/FileSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

// The SDK starts afresh in each runtime, as in each launch of the app.
struct Session {
    uint64_t serial = 0;
    bool started = false;
    bool logEnabled = false;
    std::string appKey;
    std::string channel;
};

Session& Current() {
    static Session session;
    const uint64_t serial = Runtime::Current().serial();
    // Replaces the whole session on the first access in a new runtime, so Start and SetLogEnabled
    // have to be called again there.
    if (session.serial != serial) {
        session = Session{};
        session.serial = serial;
    }
    return session;
}

void Send(const char* event, const char* key, std::string_view value) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line[key] = value;
    line["time"] = Time::timeAsDouble();
    line["channel"] = Current().channel;
    // Indent -1 keeps the event on one line, and `replace` turns invalid UTF-8 into U+FFFD where
    // the default handler would throw.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::Info("Analytics: " + text);
    std::string error;
    if (!FileSystem::AppendText(Analytics::FilePath(), text + "\n", &error))
        Log::Warning("Analytics: the event was not written: " + error);
}

}  // namespace

void Analytics::Start(std::string_view appKey, std::string_view channel) {
    Session& session = Current();
    session.started = true;
    session.appKey = appKey;
    session.channel = channel;
    // Logged only if SetLogEnabled(true) came before Start.
    if (session.logEnabled)
        Log::Info("Analytics: started for channel \"" + session.channel + "\", events to " + FilePath());
}

void Analytics::SetLogEnabled(bool enabled) { Current().logEnabled = enabled; }
bool Analytics::started() { return Current().started; }
bool Analytics::logEnabled() { return Current().logEnabled; }

void Analytics::CustomEvent(std::string_view id) { Send("custom", "id", id); }
void Analytics::LevelStart(std::string_view level) { Send("level_start", "level", level); }
void Analytics::LevelFinish(std::string_view level) { Send("level_finish", "level", level); }

std::string Analytics::FilePath() { return FileSystem::Combine(Application::persistentDataPath(), kFileName); }

}  // namespace engine
