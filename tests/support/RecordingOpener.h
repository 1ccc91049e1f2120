#pragma once
// Stands in for xdg-open in tests: remembers what would have been opened.

#include <string>
#include <vector>

#include "engine/platform/UrlOpener.h"

namespace gearlings::testing {

class RecordingOpener : public engine::UrlOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& aOpened) : opened_(aOpened) {}
  bool Open(const std::string& aUrl) override {
    opened_.push_back(aUrl);
    return true;
  }

 private:
  std::vector<std::string>& opened_;
};

}  // namespace gearlings::testing
