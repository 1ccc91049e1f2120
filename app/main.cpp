// gearlings: the player. See `gearlings --help` and README.md.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Options.h"
#include "app/Player.h"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  const auto options = gearlings::ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "gearlings: %s\n%s", error.c_str(), gearlings::UsageText().c_str());
    return 2;
  }
  if (options->help) {
    std::fputs(gearlings::UsageText().c_str(), stdout);
    return 0;
  }
  return gearlings::RunPlayer(*options);
}
