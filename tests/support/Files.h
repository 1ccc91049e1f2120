#pragma once
// Reading files back in tests.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace gearlings::testing {

// The whole file, byte for byte; empty when it cannot be read.
inline std::string ReadFile(const std::filesystem::path& aPath) {
  std::ifstream in(aPath, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace gearlings::testing
