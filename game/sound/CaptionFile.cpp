#include "game/sound/CaptionFile.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iterator>
#include <pugixml.hpp>

#include "engine/core/Log.h"

namespace Tarnwick::StoryTime {

CaptionFileStatus ReadCaptionFile(const std::filesystem::path& aFile, std::string& aText) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(aFile, error)) return CaptionFileStatus::Missing;
  const uintmax_t size = std::filesystem::file_size(aFile, error);
  if (error || size > kMaxCaptionFileBytes) return CaptionFileStatus::TooLarge;
  std::ifstream stream(aFile, std::ios::binary);
  aText.assign(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
  if (!stream.good() && !stream.eof()) return CaptionFileStatus::Unreadable;
  return CaptionFileStatus::Read;
}

namespace {

bool IsDigit(char aChar) { return aChar >= '0' && aChar <= '9'; }

// A decimal number as the "en-US" format writes it: an optional sign, digits with an optional "." fraction
// (at least one digit in all) and an optional exponent. Anything else, including an empty piece, is refused.
bool ParseNumber(std::string_view aPiece, float& aOut) {
  size_t at = 0;
  if (at < aPiece.size() && (aPiece[at] == '+' || aPiece[at] == '-')) ++at;
  const size_t mantissaStart = at;
  size_t digits = 0;
  while (at < aPiece.size() && IsDigit(aPiece[at])) ++at, ++digits;
  if (at < aPiece.size() && aPiece[at] == '.') {
    ++at;
    while (at < aPiece.size() && IsDigit(aPiece[at])) ++at, ++digits;
  }
  if (digits == 0) return false;
  if (at < aPiece.size() && (aPiece[at] == 'e' || aPiece[at] == 'E')) {
    ++at;
    if (at < aPiece.size() && (aPiece[at] == '+' || aPiece[at] == '-')) ++at;
    size_t exponentDigits = 0;
    while (at < aPiece.size() && IsDigit(aPiece[at])) ++at, ++exponentDigits;
    if (exponentDigits == 0) return false;
  }
  if (at != aPiece.size()) return false;
  // from_chars takes no leading '+'; the sign is put back afterwards.
  const bool negative = aPiece[0] == '-';
  const char* first = aPiece.data() + mantissaStart;
  const char* last = aPiece.data() + aPiece.size();
  float value = 0.0f;
  const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
  if (error != std::errc() || end != last || !std::isfinite(value)) return false;
  aOut = negative ? -value : value;
  return true;
}

bool ParseTimings(std::string_view aTimings, std::vector<float>& aOut, std::string& aBadPiece) {
  aOut.assign(1, 0.0f);
  size_t start = 0;
  while (true) {
    const size_t space = aTimings.find(' ', start);
    const std::string_view piece = aTimings.substr(start, space == std::string_view::npos ? space : space - start);
    float value = 0.0f;
    if (!ParseNumber(piece, value)) {
      aBadPiece = std::string(piece);
      return false;
    }
    aOut.push_back(value);
    if (space == std::string_view::npos) return true;
    start = space + 1;
  }
}

std::vector<std::string> SplitLines(std::string_view aText) {
  std::vector<std::string> lines;
  size_t start = 0;
  while (true) {
    const size_t feed = aText.find('\n', start);
    lines.emplace_back(aText.substr(start, feed == std::string_view::npos ? feed : feed - start));
    if (feed == std::string_view::npos) return lines;
    start = feed + 1;
  }
}

// The next node in document order after aNode, and the change of depth that reaching it takes.
pugi::xml_node NextInDocument(pugi::xml_node aNode, int& aDepth) {
  if (pugi::xml_node child = aNode.first_child()) {
    ++aDepth;
    return child;
  }
  while (aNode && aNode.type() != pugi::node_document) {
    if (pugi::xml_node sibling = aNode.next_sibling()) return sibling;
    aNode = aNode.parent();
    --aDepth;
  }
  return {};
}

}  // namespace

void ReadCaptionDocument(std::string_view aText, std::string_view aSource, CaptionTables& aTables) {
  const std::string source(aSource);
  if (aText.size() > kMaxCaptionFileBytes) {
    engine::Log::Error("Captions: " + source + " is larger than " + std::to_string(kMaxCaptionFileBytes) +
                       " bytes; no captions are read from it");
    return;
  }
  // Whitespace, comments and processing instructions stay in the tree: the node right after an entry's start
  // tag is its text, whatever kind it is.
  constexpr unsigned kParse = pugi::parse_default | pugi::parse_ws_pcdata | pugi::parse_comments | pugi::parse_pi;
  pugi::xml_document document;
  const pugi::xml_parse_result parsed = document.load_buffer(aText.data(), aText.size(), kParse, pugi::encoding_utf8);
  if (!parsed) {
    // What was read before the fault is kept, as a reader going through the file would have.
    engine::Log::Error("Captions: " + source + " is not well-formed XML at byte " + std::to_string(parsed.offset) +
                       " (" + parsed.description() + "); entries after that point are not read");
  }

  int depth = 0;
  pugi::xml_node consumed;  // the text node of the last entry, when it was an element: not an entry itself
  for (pugi::xml_node node = NextInDocument(document, depth); node; node = NextInDocument(node, depth)) {
    if (depth > kMaxCaptionDepth) {
      engine::Log::Error("Captions: " + source + " nests elements deeper than " + std::to_string(kMaxCaptionDepth) +
                         " levels; entries after that point are not read");
      return;
    }
    if (node.type() != pugi::node_element || std::string_view(node.name()) != "string" || node == consumed) continue;
    const pugi::xml_attribute id = node.attribute("id");
    if (!id) continue;
    const pugi::xml_attribute speaker = node.attribute("pID");

    ClosedCaption caption;
    if (const pugi::xml_attribute timings = node.attribute("timings")) {
      std::string bad;
      if (!ParseTimings(timings.value(), caption.time, bad)) {
        engine::Log::Error("Captions: " + source + ": entry '" + id.value() + "' has the timing '" + bad +
                           "', which is not a number; this entry and those after it are not read");
        return;
      }
    } else {
      caption.time.assign(1, 0.0f);
    }
    // An entry with nothing inside has empty text; its next sibling stays an entry of its own.
    const pugi::xml_node textNode = node.first_child();
    if (textNode.type() == pugi::node_element) consumed = textNode;
    caption.text = SplitLines(textNode.value());

    aTables.ccMap.try_emplace(id.value(), std::move(caption));
    if (speaker) aTables.mugMap.try_emplace(id.value(), speaker.value());
  }
}

}  // namespace Tarnwick::StoryTime
