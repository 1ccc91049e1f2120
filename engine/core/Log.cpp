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

LogState& State() {
  static LogState state;
  return state;
}

std::string EscapeLineBreaks(std::string_view aText) {
  std::string out;
  out.reserve(aText.size());
  for (char c : aText) {
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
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
    const std::string escaped = EscapeLineBreaks(aMessage);
    std::fprintf(state.file, "%llu\t%.*s\t%s\n", static_cast<unsigned long long>(state.frame), int(level.size()),
                 level.data(), escaped.c_str());
    std::fflush(state.file);
  }
  for (LogCapture* capture : state.captures) {
    capture->entries_.push_back(LogEntry{state.frame, aLevel, std::string(aMessage)});
  }
}

bool Log::OpenFile(const std::string& aPath) {
  CloseFile();
  State().file = std::fopen(aPath.c_str(), "w");
  return State().file != nullptr;
}

void Log::CloseFile() {
  if (State().file != nullptr) {
    std::fclose(State().file);
    State().file = nullptr;
  }
}

void Log::SetStderrEnabled(bool aEnabled) { State().stderrEnabled = aEnabled; }
void Log::SetFrame(uint64_t aFrame) { State().frame = aFrame; }

LogCapture::LogCapture() { State().captures.push_back(this); }

LogCapture::~LogCapture() {
  auto& captures = State().captures;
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
