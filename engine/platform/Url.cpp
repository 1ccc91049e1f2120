/*
 * Judges addresses purely as text, without looking up or contacting anything. FindUrlProblem
 * checks length, characters, scheme and then what follows the scheme, and returns the first reason
 * it meets, so later checks can rely on earlier ones. UrlForLog passes no judgement and also takes
 * an address that was refused.
 */
#include "engine/platform/Url.h"

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr size_t kLoggedUrlLength = 120;

bool IsSchemeChar(char aChar) {
  return std::isalnum(static_cast<unsigned char>(aChar)) != 0 || aChar == '+' || aChar == '-' || aChar == '.';
}

// Visible ASCII minus the characters an address must percent-encode (space, quotes, angle brackets, braces, ...).
bool IsAllowedUrlChar(char aChar) {
  const auto c = static_cast<unsigned char>(aChar);
  // Bytes of a raw UTF-8 sequence are 0x80 or more, so they are refused here too.
  if (c <= 0x20 || c >= 0x7f) return false;
  return std::string_view("\"<>\\^`{|}").find(aChar) == std::string_view::npos;
}

bool EqualsIgnoringCase(std::string_view aLeft, std::string_view aRight) {
  // The sizes are compared first because std::equal reads as many characters from aRight as aLeft
  // has.
  return aLeft.size() == aRight.size() && std::equal(aLeft.begin(), aLeft.end(), aRight.begin(), [](char a, char b) {
           return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
         });
}

}  // namespace

std::string FindUrlProblem(std::string_view aUrl, std::initializer_list<std::string_view> aSchemes) {
  if (aUrl.empty()) return "empty address";
  if (aUrl.size() > kMaxUrlLength) return "address longer than " + std::to_string(kMaxUrlLength) + " characters";
  if (!std::all_of(aUrl.begin(), aUrl.end(), IsAllowedUrlChar)) {
    return "address holds a space, control or other character that must be escaped";
  }
  // The scheme must start with a letter, so nothing that begins with '-' can pass for a program option.
  if (std::isalpha(static_cast<unsigned char>(aUrl.front())) == 0) return "address has no scheme";
  const size_t colon = aUrl.find(':');
  // The scheme ends at the first colon, so "a/b:c" fails on its '/'.
  if (colon == std::string_view::npos || !std::all_of(aUrl.begin(), aUrl.begin() + colon, IsSchemeChar)) {
    return "address has no scheme";
  }
  const std::string_view scheme = aUrl.substr(0, colon);
  const bool allowed =
      std::any_of(aSchemes.begin(), aSchemes.end(), [&](std::string_view s) { return EqualsIgnoringCase(s, scheme); });
  if (!allowed) return "scheme '" + std::string(scheme) + "' is not allowed";
  const std::string_view rest = aUrl.substr(colon + 1);
  if (EqualsIgnoringCase(scheme, "http") || EqualsIgnoringCase(scheme, "https")) {
    // The shortest accepted rest is "//a"; "///x" fails because its host would be empty. The size
    // test must come first, since rest[2] is read after it.
    if (rest.size() < 3 || rest.substr(0, 2) != "//" ||
        std::string_view("/?#").find(rest[2]) != std::string_view::npos) {
      return "address names no host";
    }
  } else if (rest.empty()) {
    return "address is empty after its scheme";
  }
  return {};
}

std::string UrlForLog(std::string_view aUrl) {
  std::string shown(aUrl.substr(0, kLoggedUrlLength));
  std::replace_if(
      shown.begin(), shown.end(), [](char c) { return std::iscntrl(static_cast<unsigned char>(c)) != 0; }, '?');
  // A 130-character address is logged as its first 120 characters plus the dots.
  if (aUrl.size() > kLoggedUrlLength) shown += "...";
  return shown;
}

}  // namespace engine
