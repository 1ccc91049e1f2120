#pragma once
// Checks of the caption files (Resources/strings.xml and strings_<Language>.xml): every entry captions a clip
// that exists, its lines are short and slow enough for children to read, and every clip a script plays on the
// narration channel has an entry in each file.

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/lint/LintReport.h"
#include "app/lint/StoryChecks.h"
#include "game/sound/CaptionFile.h"

namespace gearlings::lint {

// Subtitle practice for young readers: about 40 characters a line and 180 words a minute at most.
inline constexpr size_t kMaxCaptionLineCharacters = 40;
inline constexpr double kMaxCaptionWordsPerMinute = 180.0;

// Characters of UTF-8 text (code points, not bytes).
size_t CountCharacters(std::string_view aText);
size_t CountWords(std::string_view aText);

class CaptionChecks {
 public:
  explicit CaptionChecks(LintReport& aReport) : report_(aReport) {}

  // Reads a caption file with the sound module's reader (its messages go to the log) and keeps its tables.
  void ReadFile(const std::string& aFile, const std::filesystem::path& aPath);
  // The entries of every file read, against the clips under the content folder (name -> length in seconds).
  void CheckEntries(const std::unordered_map<std::string, float>& aClipLengths);
  // Every clip played on "vo" needs an entry in every caption file.
  void CheckVoiceUses(const std::vector<VoiceUse>& aUses);

 private:
  void CheckEntry(const std::string& aFile, const std::string& aId, const Tarnwick::StoryTime::ClosedCaption& aCaption,
                  const std::unordered_map<std::string, float>& aClipLengths);

  struct File {
    std::string name;
    Tarnwick::StoryTime::CaptionTables tables;
  };
  LintReport& report_;
  std::vector<File> files_;
};

}  // namespace gearlings::lint
