/*
 * Registers the types behind the grown-ups' screens: first the State enum of HowToPlay, then the
 * components, by asking for their static types. It has no run-once guard itself; RegisterMenuTypes
 * calls it from a block that runs once.
 */
#include "game/menus/GrownUpsTypes.h"

#include "engine/data/TypeRegistry.h"
#include "game/menus/AgeGate.h"
#include "game/menus/BackButtonController.h"
#include "game/menus/Credits.h"
#include "game/menus/HowToPlay.h"
#include "game/menus/MoreApps.h"
#include "game/menus/Settings.h"
#include "game/menus/SoundSwitchButton.h"

void RegisterGrownUpsTypes() {
  // The numbers repeat those of HowToPlay::State and must change with them.
  engine::TypeRegistry::Get().RegisterEnum<HowToPlay::State>("HowToPlay.State",
                                                            {{"Continuing", 0}, {"Closing", 1}, {"None", 2}});
  (void)AgeGate::StaticType();
  (void)Settings::StaticType();
  (void)Credits::StaticType();
  (void)AgeRestrictedButton::StaticType();
  (void)HowToPlay::StaticType();
  (void)MoreAppsEntry::StaticType();
  (void)MoreApps::StaticType();
  (void)SoundSwitchButton::StaticType();
  (void)BackButtonController::StaticType();
}
