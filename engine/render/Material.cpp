/*
 * Looks up and copies a material's settings, and holds the one default sprite material.
 */
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& aName) const {
  // Searching, unlike operator[], adds no entry, so a read never changes what HasProperty answers.
  auto it = floats_.find(aName);
  return it == floats_.end() ? 0.0f : it->second;
}

bool Material::HasProperty(const std::string& aName) const {
  // The sprite look always exposes its flash amount.
  return aName == "_FlashAmount" || floats_.count(aName) != 0;
}

std::shared_ptr<Material> Material::Clone() const {
  auto copy = std::make_shared<Material>();
  copy->name = name;
  copy->color = color;
  // Copies the map, so later changes to either material leave the other alone.
  copy->floats_ = floats_;
  return copy;
}

const std::shared_ptr<Material>& Material::DefaultSprite() {
  static const std::shared_ptr<Material> material = [] {
    auto m = std::make_shared<Material>();
    m->name = "Sprites-Default";
    return m;
  }();
  return material;
}

}  // namespace engine
