// gearlings: the player. See `gearlings --help` and README.md.
#include <cstdio>
#include <string>
#include <vector>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "app/Options.h"
#include "app/Player.h"

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures and sounds are large blocks that come and go with scenes (some allocated on the loading threads).
  // glibc raises its mmap threshold after the first such block is freed and then keeps later ones in its heaps,
  // which seldom shrink; a fixed threshold hands every large block back to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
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
