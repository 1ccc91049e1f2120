#pragma once
// Shared data loaded from content/ (sprites, clips, controllers, scripts). Assets are reference-counted:
// whoever uses one holds a shared_ptr; the asset cache releases those that only it still holds.

#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class Asset : public Object {
 public:
  // Path relative to the content folder, without extension ("Sprites/vessik"); empty for assets made at run time.
  std::string assetPath;
};

using AssetPtr = std::shared_ptr<Asset>;

}  // namespace engine
