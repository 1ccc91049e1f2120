#pragma once
// The engine's log: every message goes to standard error as "[level] message", to the TSV file set
// with Log::OpenFile, and to any LogCapture alive (tests read those).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

std::string_view ToString(LogLevel aLevel);

struct LogEntry {
  uint64_t frame = 0;  // stepped frames so far when it was logged (0 before the first frame)
  LogLevel level = LogLevel::Info;
  std::string message;
};

class Log {
 public:
  static void Info(std::string_view aMessage);
  static void Warning(std::string_view aMessage);
  static void Error(std::string_view aMessage);
  static void Write(LogLevel aLevel, std::string_view aMessage);

  // Also writes lines "FRAME<TAB>LEVEL<TAB>MESSAGE" (line breaks as \n) to this file; false if it cannot be opened.
  static bool OpenFile(const std::string& aPath);
  static void CloseFile();
  // Standard error output can be silenced (benchmarks); the file and captures still get everything.
  static void SetStderrEnabled(bool aEnabled);
  // The frame number stamped on entries; the runtime sets it as it steps.
  static void SetFrame(uint64_t aFrame);
};

// Collects every entry logged while it lives (tests).
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& Entries() const { return entries_; }
  // Entries of that level whose message contains the text.
  std::vector<LogEntry> Find(LogLevel aLevel, std::string_view aContains = {}) const;
  size_t Count(LogLevel aLevel, std::string_view aContains = {}) const { return Find(aLevel, aContains).size(); }
  bool Has(std::string_view aContains) const;
  void Clear() { entries_.clear(); }

 private:
  friend class Log;
  std::vector<LogEntry> entries_;
};

}  // namespace engine
