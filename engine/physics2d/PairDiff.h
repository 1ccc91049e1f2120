#pragma once
// Internal to the physics modules: the pairs of colliders touching this frame against those of the last frame.
// A pair is any record with the instance ids idA < idB of its two colliders; lists are kept sorted by them.

#include <algorithm>
#include <tuple>
#include <vector>

namespace engine {

template <class P>
auto PairIds(const P& aPair) {
  return std::tie(aPair.idA, aPair.idB);
}

template <class P>
void SortPairs(std::vector<P>& aPairs) {
  std::sort(aPairs.begin(), aPairs.end(), [](const P& aX, const P& aY) { return PairIds(aX) < PairIds(aY); });
}

// Walks two sorted lists once, in id order: aEnded(old) for a pair only in aOld, aBegun(now) for a pair only in
// aNow, aKept(old, now) for a pair in both. The callbacks may move from the items they are given.
template <class Old, class New, class Ended, class Begun, class Kept>
void DiffPairs(std::vector<Old>& aOld, std::vector<New>& aNow, Ended&& aEnded, Begun&& aBegun, Kept&& aKept) {
  size_t i = 0, j = 0;
  while (i < aOld.size() || j < aNow.size()) {
    if (j == aNow.size() || (i < aOld.size() && PairIds(aOld[i]) < PairIds(aNow[j]))) {
      aEnded(aOld[i++]);
    } else if (i == aOld.size() || PairIds(aNow[j]) < PairIds(aOld[i])) {
      aBegun(aNow[j++]);
    } else {
      aKept(aOld[i++], aNow[j++]);
    }
  }
}

}  // namespace engine
