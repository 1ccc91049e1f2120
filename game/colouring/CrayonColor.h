#pragma once
// One crayon of the crayon box: raised while it is the chosen colour, at rest otherwise. In a canvas the crayon's
// local position is its anchored position (and the transform's depth); elsewhere its transform's local position.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class CrayonColor : public engine::Behaviour {
 public:
  ENGINE_TYPE(CrayonColor)
  static void Describe(engine::TypeBuilder<CrayonColor>& t);

  bool isActive = false;
  engine::Color colour = engine::Color::white();
  float yPos = 0.0f;           // local height when raised
  engine::Vector3 tempPos{0};  // resting local position, recorded when the crayon starts

  void Start() override;
  // Raises the crayon to (tempPos.x, yPos, tempPos.z).
  void SelectColor();
  // Lowers the crayon back to tempPos.
  void Reset();

 private:
  engine::Vector3 LocalPosition() const;
  void SetLocalPosition(const engine::Vector3& aPosition);
};
