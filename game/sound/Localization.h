#pragma once
// Interface texts in the device's language. Localization gives a UI text label the text of its key when the label
// starts; LocalizationTMP does the same for a text mesh with a small table of its own; SpriteLocalization and
// SpriteLocalization2 show a picture per language on a UI image or a sprite renderer, every frame. English,
// French, German, Spanish and Portuguese are supported; every other language gets English (the pictures keep the
// one they were authored with).

#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"
#include "game/sound/LocalizationTable.h"

// The language key of a system language as the platform names it ("Spanish" gives "spanish"); "english" for
// every language without texts of its own.
std::string LanguageKey(const std::string& aSystemLanguage);

class Localization : public engine::Behaviour {
 public:
  ENGINE_TYPE(Localization)
  static void Describe(engine::TypeBuilder<Localization>& t);

  std::string id;
  // The language key in force; "french" until the first label starts.
  static std::string CurrentLanguage;
  static const UiTextTable& Translations();

  // Chooses the language and writes this label's text.
  void Start() override;
  // Sets the label's text to that of aId; a key the table lacks leaves it as it was, with a warning.
  static void LocalizeText(engine::Text* aTxt, const std::string& aId);
  // The text of aId in CurrentLanguage, or none.
  static std::optional<std::string> ResolveStringValue(const std::string& aId);
};

class LocalizationTMP : public engine::Behaviour {
 public:
  ENGINE_TYPE(LocalizationTMP)
  static void Describe(engine::TypeBuilder<LocalizationTMP>& t);

  std::string id;
  static std::string CurrentLanguage;
  static const UiTextTable& Translations();

  void Start() override;
  static void LocalizeText(engine::TextMesh* aTxt, const std::string& aId);
  static std::optional<std::string> ResolveStringValue(const std::string& aId);
};

class SpriteLocalization : public engine::Behaviour {
 public:
  ENGINE_TYPE(SpriteLocalization)
  static void Describe(engine::TypeBuilder<SpriteLocalization>& t);

  engine::Ref<engine::Image> image;
  std::shared_ptr<engine::Sprite> sprite_en, sprite_fr, sprite_de, sprite_es, sprite_pt;

  void Update() override;
};

class SpriteLocalization2 : public engine::Behaviour {
 public:
  ENGINE_TYPE(SpriteLocalization2)
  static void Describe(engine::TypeBuilder<SpriteLocalization2>& t);

  engine::Ref<engine::SpriteRenderer> spriteRenderer;
  std::shared_ptr<engine::Sprite> sprite_en, sprite_fr, sprite_de, sprite_es, sprite_pt;

  void Update() override;
};
