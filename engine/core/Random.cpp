/*
 * Draws from one shared generator, so each result depends on the seed and on the draws made before
 * it.
 */
#include "engine/core/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  // The fixed seed makes runs that skip InitState repeat the same sequence.
  static std::mt19937_64 generator(0x6765617273ULL);
  return generator;
}
}  // namespace

void Random::InitState(uint64_t aSeed) { Generator().seed(aSeed); }

int Random::Range(int aMin, int aMax) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (aMax <= aMin) return aMin;
  return std::uniform_int_distribution<int>(aMin, aMax - 1)(Generator());
}

int Random::RangeInclusive(int aMin, int aMax) {
  if (aMax <= aMin) return aMin;
  return std::uniform_int_distribution<int>(aMin, aMax)(Generator());
}

float Random::value() {
  // 2^24 + 1 equally likely steps from 0 to 1 inclusive: both ends can be drawn.
  constexpr uint64_t kSteps = 1u << 24;
  const uint64_t step = std::uniform_int_distribution<uint64_t>(0, kSteps)(Generator());
  return static_cast<float>(static_cast<double>(step) / static_cast<double>(kSteps));
}

float Random::Range(float aMin, float aMax) { return aMin + (aMax - aMin) * value(); }

}  // namespace engine
