/*
 * Sends each message to standard error, the open log file and the live captures, in that order.
 * Write does the work, reading one shared state that also holds the frame number stamped on file
 * lines and captured entries. Captures put themselves into that state when constructed and take
 * themselves out when destroyed, so they see just what is logged in between.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

struct LogState {
  FILE* file = nullptr;
  bool stderrEnabled = true;
  uint64_t frame = 0;
  std::vector<LogCapture*> captures;
};

// Built on first use, so logging also works from constructors of other static objects, whatever
// their order.
LogState& State() {
  static LogState state;
  return state;
}

// One message per line of the log file: line breaks, tabs and other control characters are written as escapes,
// and the backslash itself doubled, so that the message reads back as it was.
std::string EscapeForLine(std::string_view aText) {
  std::string out;
  out.reserve(aText.size());
  for (char c : aText) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '\\': out += "\\\\"; break;
      default:
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative there
        // and be escaped as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
          // Room for the backslash, the x, two hex digits and the closing zero: byte 0x1b becomes
          // \x1b.
          char escape[5];
          std::snprintf(escape, sizeof escape, "\\x%02x", static_cast<unsigned char>(c));
          out += escape;
        } else {
          out += c;
        }
    }
  }
  return out;
}

}  // namespace

std::string_view ToString(LogLevel aLevel) {
  switch (aLevel) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::Info(std::string_view aMessage) { Write(LogLevel::Info, aMessage); }
void Log::Warning(std::string_view aMessage) { Write(LogLevel::Warning, aMessage); }
void Log::Error(std::string_view aMessage) { Write(LogLevel::Error, aMessage); }

void Log::Write(LogLevel aLevel, std::string_view aMessage) {
  LogState& state = State();
  const std::string_view level = ToString(aLevel);
  if (state.stderrEnabled) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(aMessage.size()), aMessage.data());
  }
  if (state.file != nullptr) {
    const std::string escaped = EscapeForLine(aMessage);
    std::fprintf(state.file, "%llu\t%.*s\t%s\n", static_cast<unsigned long long>(state.frame), int(level.size()),
                 level.data(), escaped.c_str());
    // Flushed per message, so lines already logged survive a crash of the process.
    std::fflush(state.file);
  }
  for (LogCapture* capture : state.captures) {
    capture->entries_.push_back(LogEntry{state.frame, aLevel, std::string(aMessage)});
  }
}

bool Log::OpenFile(const std::string& aPath) {
  // Closing first means a failed open leaves no file set, and Write then skips the file output.
  CloseFile();
  State().file = std::fopen(aPath.c_str(), "w");
  return State().file != nullptr;
}

void Log::CloseFile() {
  if (State().file != nullptr) {
    std::fclose(State().file);
    // Cleared so that Write does not use the closed stream and a second close does nothing.
    State().file = nullptr;
  }
}

void Log::SetStderrEnabled(bool aEnabled) { State().stderrEnabled = aEnabled; }
void Log::SetFrame(uint64_t aFrame) { State().frame = aFrame; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = State().captures;
  // Removed by address, so captures may end in any order.
  captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

std::vector<LogEntry> LogCapture::Find(LogLevel aLevel, std::string_view aContains) const {
  std::vector<LogEntry> found;
  for (const LogEntry& entry : entries_) {
    if (entry.level == aLevel && entry.message.find(aContains) != std::string::npos) found.push_back(entry);
  }
  return found;
}

bool LogCapture::Has(std::string_view aContains) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.message.find(aContains) != std::string::npos; });
}

}  // namespace engine
