#pragma once
// Checks on addresses that come from content or the network before anything acts on them.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

// Longest address accepted anywhere; longer ones are refused rather than cut.
inline constexpr size_t kMaxUrlLength = 2048;

// Empty when aUrl is an absolute address whose scheme (compared without case) is one of aSchemes, made only of
// visible ASCII characters that an address may hold unescaped, at most kMaxUrlLength long, and, for http and
// https, naming a host. Otherwise a short reason for the log.
std::string FindUrlProblem(std::string_view aUrl, std::initializer_list<std::string_view> aSchemes);

// The address cut to a readable length with control characters shown as '?', for log messages.
std::string UrlForLog(std::string_view aUrl);

}  // namespace engine
