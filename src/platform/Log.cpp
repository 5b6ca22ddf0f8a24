/*
 * Sends each line to the installed sink, then to standard error unless quiet. The sink and the
 * quiet flag are shared by the whole process.
 */
#include "platform/Log.h"

#include <cstdio>

namespace lp {
namespace {
Log::Sink g_sink;
bool g_quiet = false;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    std::string line(text);
    if (g_sink) g_sink(level, line);
    if (g_quiet) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, line.c_str());
}

Log::Sink Log::SetSink(Sink sink) {
    Sink old = std::move(g_sink);
    g_sink = std::move(sink);
    return old;
}

void Log::SetQuiet(bool quiet) { g_quiet = quiet; }

LogCapture::LogCapture() {
    // The sink holds `this`, so the destructor must put the previous one back; nested captures
    // have to end in reverse order.
    previous_ = Log::SetSink([this](LogLevel, const std::string& line) {
        text_ += line;
        text_ += '\n';
    });
}

LogCapture::~LogCapture() { Log::SetSink(std::move(previous_)); }

int LogCapture::Count(std::string_view s) const {
    // An empty search text would match without moving pos, and the loop would not end.
    if (s.empty()) return 0;
    int n = 0;
    for (size_t pos = text_.find(s); pos != std::string::npos; pos = text_.find(s, pos + s.size())) ++n;
    return n;
}

}  // namespace lp
