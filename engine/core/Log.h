#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Receives every log line. The program installs a terminal sink; tests install a capture.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

// The engine log. Lines go to every installed sink, in the order the sinks were added.
class Log {
public:
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);
    static void Write(LogLevel level, std::string_view line);

    static void AddSink(LogSink* sink);
    static void RemoveSink(LogSink* sink);
};

// Writes lines to standard output (information) and standard error (warnings and errors).
class TerminalLogSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override;
};

}  // namespace engine
