#pragma once
// A small keyed-action menu: buttons call actions by key ("StartStory"), and the menu holds what each key does.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class MenuButton;

class Menu : public engine::Behaviour {
 public:
  ENGINE_TYPE(Menu)
  static void Describe(engine::TypeBuilder<Menu>& t);

  std::unordered_map<std::string, std::function<void()>> allActions;
  std::vector<engine::Ref<MenuButton>> allButtons;

  // Runs InitializeMenu.
  void Awake() override;
  // Makes allActions empty and gives every button this menu; derived menus then register their keys.
  virtual void InitializeMenu();
};

class MenuButton : public engine::Behaviour {
 public:
  ENGINE_TYPE(MenuButton)
  static void Describe(engine::TypeBuilder<MenuButton>& t);

  engine::Ref<Menu> menu;
  std::shared_ptr<engine::AudioClip> sfx;

  // Runs the menu's action of that key; warns when there is no menu or no such key.
  void CallAction(const std::string& aKey);
  void SetMenu(Menu* aMenu) { menu = aMenu; }
  // Plays sfx once on the channel "SFX", when there is one.
  void PlaySound();
};
