#pragma once
// The credits page of the settings; its end (a button or the end of its scrolling) returns to the settings page.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class Credits : public engine::Behaviour {
 public:
  ENGINE_TYPE(Credits)
  static void Describe(engine::TypeBuilder<Credits>& t);

  // Back to the settings page's menu; hides the credits.
  void EndCredits();
};

// A button that leads out of the app and so goes through the parental gate; it only names the gate.
class AgeRestrictedButton : public engine::Behaviour {
 public:
  ENGINE_TYPE(AgeRestrictedButton)
  static void Describe(engine::TypeBuilder<AgeRestrictedButton>& t);
  engine::Ref<class AgeGate> ageGate;
};
