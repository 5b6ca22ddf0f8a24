#pragma once
// The developer log: message, warning and error lines on standard error.
// Tests can capture every line with a sink.

#include <functional>
#include <string>
#include <string_view>

namespace lp {

enum class LogLevel { Message, Warning, Error };

namespace Log {
/// Writes one line at the given level. Safe to call at any time.
void Write(LogLevel level, std::string_view text);
inline void Message(std::string_view text) { Write(LogLevel::Message, text); }
inline void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
inline void Error(std::string_view text) { Write(LogLevel::Error, text); }

using Sink = std::function<void(LogLevel, const std::string&)>;
/// Replaces the sink (an empty function restores standard error). Returns the old one.
Sink SetSink(Sink sink);
/// When true, lines are not printed to standard error (sinks still get them).
void SetQuiet(bool quiet);
}  // namespace Log

/// Captures every log line while alive; for tests.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
    int Count(std::string_view s) const;
    void Clear() { text_.clear(); }

private:
    std::string text_;
    Log::Sink previous_;
};

}  // namespace lp
