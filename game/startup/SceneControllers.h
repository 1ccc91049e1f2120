/*
 * Gives the parts of a scene a common place to find its buttons and screens. Three of the
 * controllers store themselves in their class's static instance in Awake, so code that reads an
 * instance has to run after that. If a second controller of the same class wakes, it takes the
 * place of the first. These classes do not reset the instance themselves, so readers should check
 * what the reference gives.
 */
#pragma once
// Per-scene holders of references that other parts of a scene reach through the class's static instance.

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Selectable.h"

class SceneControllerGeneral : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneControllerGeneral)
  static void Describe(engine::TypeBuilder<SceneControllerGeneral>& t);
  static engine::Ref<SceneControllerGeneral> instance;

  engine::Ref<engine::GameObject> buttonBackSelection;

  void Awake() override { instance = this; }
};

class SceneControllerIntro : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneControllerIntro)
  static void Describe(engine::TypeBuilder<SceneControllerIntro>& t);
  static engine::Ref<SceneControllerIntro> instance;

  engine::Ref<engine::GameObject> buttonSkip;
  engine::Ref<engine::GameObject> buttonBackSelection;

  void Awake() override { instance = this; }
  // Has no effect when called, but Describe takes its address to register the operation, so
  // removing it means changing Describe as well.
  void FocusSkip() {}
};

// The title menu's screens and their buttons, for the settings, gate and info screens that open from it.
class SceneControllerTitle : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneControllerTitle)
  static void Describe(engine::TypeBuilder<SceneControllerTitle>& t);
  static engine::Ref<SceneControllerTitle> instance;

  // All of these share one type; each name has its own line in Describe, which must be kept in
  // step with this list.
  engine::Ref<engine::GameObject> moreApps, moreApps2, keepInTouch, faceBook, activities, optionsCanvas, ageGateCanvas,
      giveFeedbackCanvas, privacyPolicyCanvas, creditsCanvas, buttonStart, buttonAgeGateSettings, buttonOptions,
      buttonBackAgeGate, buttonBackOptions, buttonBackGiveFeedback, buttonBackPrivacyPolicy, buttonBackCredits;
  engine::Ref<engine::ScrollRect> scrollRectPrivacyPolicy;

  void Awake() override { instance = this; }
  // Like the two below, an empty operation that Describe registers by name.
  void FocusHome() {}
  void FocusAgeGateSettings() {}
  void FocusOptions() {}
};

// Carries no data of its own; it gives the end scene a registered type.
class SceneControllerEndScreen : public engine::Behaviour {
 public:
  ENGINE_TYPE(SceneControllerEndScreen)
};
