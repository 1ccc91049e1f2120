#pragma once
// The caption file: one XML document per language that maps sound clip names to their caption lines, the times
// the lines appear and the speaker. Reading never trusts the file: its size and nesting depth are bounded, and
// whatever is malformed is logged and ends the reading with the entries read so far.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Tarnwick::StoryTime {

// The caption lines of one clip. Line i shows from time[i] seconds after the play starts; time[0] is 0.
struct ClosedCaption {
  std::vector<float> time;
  std::vector<std::string> text;
};

struct CaptionTables {
  std::unordered_map<std::string, ClosedCaption> ccMap;  // clip name -> lines
  std::unordered_map<std::string, std::string> mugMap;   // clip name -> speaker
};

// Larger caption files are refused; the real ones are a few kilobytes.
inline constexpr size_t kMaxCaptionFileBytes = 4u << 20;
// Elements nested deeper than this end the reading.
inline constexpr int kMaxCaptionDepth = 64;

// Narration channels: plays on them hold the speaker's portrait before the clip ends.
inline bool IsVoiceOverChannel(std::string_view aChannel) { return aChannel == "vo" || aChannel == "VO"; }

enum class CaptionFileStatus { Read, Missing, TooLarge, Unreadable };
// Reads a caption file whole into aText; one larger than kMaxCaptionFileBytes (or that cannot be measured) is
// refused unread. The caller reports the problem its own way.
CaptionFileStatus ReadCaptionFile(const std::filesystem::path& aFile, std::string& aText);

// Adds the entries of the caption document aText to aTables: every element named "string" at any depth, "id"
// (required) naming the clip, "pID" the speaker, "timings" the start times of the second and later lines; the
// first entry for a clip name wins. A timing that is not a number, a document nested too deep or bytes that are
// not well-formed XML stop the reading there with an error naming aSource.
void ReadCaptionDocument(std::string_view aText, std::string_view aSource, CaptionTables& aTables);

}  // namespace Tarnwick::StoryTime
