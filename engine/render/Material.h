#pragma once
// Drawing settings of a renderer: a tint and named float properties. The sprite look reads "_FlashAmount":
// white blended over the sprite by that amount (0 none, 1 a white silhouette).

#include <memory>
#include <string>
#include <unordered_map>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Material : public Asset {
 public:
  Color color = Color::white();

  void SetFloat(const std::string& aName, float aValue) { floats_[aName] = aValue; }
  // 0 for a property never set.
  float GetFloat(const std::string& aName) const;
  bool HasProperty(const std::string& aName) const;

  // A new material with the same settings.
  std::shared_ptr<Material> Clone() const;
  // The material every sprite renderer shares until it asks for its own copy.
  static const std::shared_ptr<Material>& DefaultSprite();

 private:
  std::unordered_map<std::string, float> floats_;
};

}  // namespace engine
