/*
 * Checks caption files against the audio clips and the places that play them, and puts what it
 * finds into report_. ReadFile has to come first for each file: it adds the parsed tables to
 * files_, which the two checks then read without changing. CheckEntries looks at each caption's
 * clip, timing and reading speed, while CheckVoiceUses goes the other way, from a played clip to
 * its caption. A finding does not stop the checks, so one pass can report several problems of the
 * same entry.
 */
#include "app/lint/CaptionChecks.h"

#include <algorithm>
#include <cstdio>

namespace gearlings::lint {
namespace {

std::string Seconds(double aSeconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", aSeconds);
  return text;
}

bool IsSpace(char aChar) { return aChar == ' ' || aChar == '\t' || aChar == '\r' || aChar == '\n'; }

}  // namespace

// Counts code points, not bytes: "né" is three bytes in UTF-8 and gives 2. A combining accent
// counts as a character of its own.
size_t CountCharacters(std::string_view aText) {
  // Every byte except UTF-8 continuation bytes (10xxxxxx) starts a character.
  return static_cast<size_t>(std::count_if(
      aText.begin(), aText.end(), [](char aChar) { return (static_cast<unsigned char>(aChar) & 0xC0u) != 0x80u; }));
}

// A word starts where a non-space follows a space or the beginning, so runs of spaces add nothing:
// "Oh,  no!" gives 2. A dash standing alone counts as a word.
size_t CountWords(std::string_view aText) {
  size_t words = 0;
  bool inWord = false;
  for (char c : aText) {
    if (IsSpace(c)) {
      inWord = false;
    } else if (!inWord) {
      inWord = true;
      ++words;
    }
  }
  return words;
}

void CaptionChecks::ReadFile(const std::string& aFile, const std::filesystem::path& aPath) {
  std::string text;
  switch (Tarnwick::StoryTime::ReadCaptionFile(aPath, text)) {
    case Tarnwick::StoryTime::CaptionFileStatus::Read:
      break;
    case Tarnwick::StoryTime::CaptionFileStatus::Missing:
    case Tarnwick::StoryTime::CaptionFileStatus::Unreadable:
      report_.Error(aFile, "", "cannot be read");
      return;
    case Tarnwick::StoryTime::CaptionFileStatus::TooLarge:
      report_.Error(aFile, "",
                    "larger than " + std::to_string(Tarnwick::StoryTime::kMaxCaptionFileBytes) +
                        " bytes or cannot be measured; the app reads no captions from it");
      return;
  }
  // Reached only when the text was read, so a file that failed above leaves no entry in files_ and
  // the later checks pass over it.
  File& file = files_.emplace_back();
  file.name = aFile;
  Tarnwick::StoryTime::ReadCaptionDocument(text, aFile, file.tables);
}

void CaptionChecks::CheckEntries(const std::unordered_map<std::string, float>& aClipLengths) {
  for (const File& file : files_) {
    // The tables are hash maps: report in a fixed order.
    std::vector<const std::string*> ids;
    // The pointers refer to keys inside the map, which stays unchanged while they are in use.
    for (const auto& [id, caption] : file.tables.ccMap) ids.push_back(&id);
    std::sort(ids.begin(), ids.end(), [](const std::string* a, const std::string* b) { return *a < *b; });
    for (const std::string* id : ids) CheckEntry(file.name, *id, file.tables.ccMap.at(*id), aClipLengths);
  }
}

void CaptionChecks::CheckEntry(const std::string& aFile, const std::string& aId,
                               const Tarnwick::StoryTime::ClosedCaption& aCaption,
                               const std::unordered_map<std::string, float>& aClipLengths) {
  const std::string place = "string id='" + aId + "'";
  const auto clip = aClipLengths.find(aId);
  // The checks go on without a clip; those that need its length are skipped through known below.
  if (clip == aClipLengths.end()) {
    report_.Error(aFile, place,
                  "no clip named '" + aId + "' exists under the content folder (Audio/" + aId +
                      ".ogg or .wav), so this caption is never shown");
  }
  const size_t lines = aCaption.text.size();
  const size_t times = aCaption.time.size();
  if (lines == 1 && aCaption.text[0].empty()) report_.Warning(aFile, place, "the entry has no text");
  if (lines > times) {
    report_.Error(aFile, place,
                  "has " + std::to_string(lines) + " lines but " + std::to_string(times) +
                      " start times (0 and one per \"timings\" number): lines after line " + std::to_string(times) +
                      " are never shown");
  } else if (times > lines) {
    // times is greater than lines here and so at least 1, which keeps times - 1 from wrapping
    // around.
    report_.Warning(aFile, place,
                    "has " + std::to_string(times - 1) + " \"timings\" numbers for " + std::to_string(lines) +
                        " lines; the extra ones are ignored");
  }
  const size_t shown = std::min(lines, times);
  for (size_t k = 0; k < shown; ++k) {
    const std::string linePlace = place + " line " + std::to_string(k + 1);
    const std::string& text = aCaption.text[k];
    const size_t characters = CountCharacters(text);
    if (characters > kMaxCaptionLineCharacters) {
      report_.Warning(aFile, linePlace,
                      std::to_string(characters) + " characters; keep caption lines to about " +
                          std::to_string(kMaxCaptionLineCharacters) + " for young readers");
    }
    const double start = aCaption.time[k];
    if (k > 0 && start <= aCaption.time[k - 1]) {
      report_.Error(aFile, linePlace,
                    "starts at " + Seconds(start) + ", not after line " + std::to_string(k) + " (" +
                        Seconds(aCaption.time[k - 1]) + "), so the lines show out of order");
      continue;
    }
    const bool known = clip != aClipLengths.end();
    if (known && start >= clip->second) {
      report_.Warning(aFile, linePlace,
                      "starts at " + Seconds(start) + ", after the clip ends (" + Seconds(clip->second) + ")");
      continue;
    }
    // A line stays until the next one starts; the last until the clip ends.
    const double end = k + 1 < shown ? aCaption.time[k + 1] : (known ? clip->second : 0.0);
    const size_t words = CountWords(text);
    // Also keeps the division below from a zero or negative duration.
    if (end <= start || words == 0) continue;
    // Six words shown from 2 s to 4 s give 6 * 60 / 2 = 180 words a minute.
    const double perMinute = static_cast<double>(words) * 60.0 / (end - start);
    if (perMinute > kMaxCaptionWordsPerMinute) {
      report_.Warning(aFile, linePlace,
                      std::to_string(words) + " words in " + Seconds(end - start) + " is " +
                          std::to_string(static_cast<int>(perMinute + 0.5)) +
                          " words a minute; keep captions to "
                          "about " +
                          std::to_string(static_cast<int>(kMaxCaptionWordsPerMinute)) + " for young readers");
    }
  }
}

// With no file read, each use gives one error; otherwise a use gives one error for each file that
// lacks its clip, so a caption present in one language's file does not excuse another.
void CaptionChecks::CheckVoiceUses(const std::vector<VoiceUse>& aUses) {
  for (const VoiceUse& use : aUses) {
    if (files_.empty()) {
      report_.Error(use.file, use.place,
                    "plays '" + use.clip +
                        "' on the narration channel, but there is no caption file "
                        "(Resources/strings.xml)");
      continue;
    }
    for (const File& file : files_) {
      if (!file.tables.ccMap.contains(use.clip)) {
        report_.Error(
            use.file, use.place,
            "plays '" + use.clip + "' on the narration channel, but " + file.name + " has no caption entry for it");
      }
    }
  }
}

}  // namespace gearlings::lint
