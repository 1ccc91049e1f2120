/*
 * Connects buttons to actions through a table of keys. Menu::InitializeMenu empties the table and
 * gives the buttons a reference back to the menu; a press then goes through
 * MenuButton::CallAction, which looks the key up in that menu's table. An override that calls the
 * base version has to do so before registering its keys, since the base clears them.
 */
#include "game/menus/Menu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(Menu, "Menu", engine::Behaviour)
ENGINE_DEFINE_TYPE(MenuButton, "MenuButton", engine::Behaviour)

void Menu::Describe(engine::TypeBuilder<Menu>& t) { t.Field("allButtons", &Menu::allButtons); }

// The call is virtual, so a derived menu's version runs here.
void Menu::Awake() { InitializeMenu(); }

void Menu::InitializeMenu() {
  allActions.clear();
  for (const auto& button : allButtons) {
    if (MenuButton* live = button.Get()) live->SetMenu(this);
  }
}

void MenuButton::Describe(engine::TypeBuilder<MenuButton>& t) {
  t.Field("menu", &MenuButton::menu);
  t.Field("sfx", &MenuButton::sfx);
  t.Operation("CallAction", &MenuButton::CallAction);
  t.Operation("PlaySound", &MenuButton::PlaySound);
}

void MenuButton::CallAction(const std::string& aKey) {
  Menu* owner = menu.Get();
  if (owner == nullptr) {
    engine::Log::Warning("MenuButton on " + gameObject()->name + " has not been assigned a menu");
    return;
  }
  // Looked up at each press, so a key registered again takes effect at once.
  const auto found = owner->allActions.find(aKey);
  if (found == owner->allActions.end()) {
    engine::Log::Warning("MenuButton on " + gameObject()->name + " tried to call nonexistent action " + aKey);
    return;
  }
  // The action may replace the table (a menu initialised again): call a copy.
  const std::function<void()> action = found->second;
  action();
}

void MenuButton::PlaySound() {
  if (!sfx) return;
  Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()->PlaySound(sfx, "SFX", false, 1.0f, true);
}
