#pragma once
// The built-in interface texts: language key ("english", ..., and the unused "") to text key to text.

#include <string>
#include <string_view>
#include <unordered_map>

using UiTextTable = std::unordered_map<std::string, std::unordered_map<std::string, std::string>>;

UiTextTable BuildUiTextTable();
