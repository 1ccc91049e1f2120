/*
 * Puts texts and pictures for the system's language on the components of a game object. The two
 * label classes do this once, in Start: they turn the system language into a table key, store it
 * in their static CurrentLanguage, look up their id and write the result to the label. The two
 * picture classes do it at every Update and choose a sprite directly by the system's language
 * name. An unknown language gives labels English but leaves pictures as they are.
 */
#include "game/sound/Localization.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/sound/StoryTimeSoundManager.h"

ENGINE_DEFINE_TYPE(Localization, "Localization", engine::Behaviour)
ENGINE_DEFINE_TYPE(LocalizationTMP, "LocalizationTMP", engine::Behaviour)
ENGINE_DEFINE_TYPE(SpriteLocalization, "SpriteLocalization", engine::Behaviour)
ENGINE_DEFINE_TYPE(SpriteLocalization2, "SpriteLocalization2", engine::Behaviour)

std::string Localization::CurrentLanguage = "french";
// Each label class has its own current language, and Start refreshes only that of its own class.
// Until the first Start, lookups use French.
std::string LocalizationTMP::CurrentLanguage = "french";

namespace {

struct Supported {
  const char* systemName;
  const char* key;
};
// The order is part of the data: BuildMeshTable pairs the text at position i with the language at
// position i. A new language also needs a text in each row there and a branch in SpriteFor.
constexpr std::array<Supported, 5> kSupported{{{"English", "english"},
                                               {"French", "french"},
                                               {"German", "german"},
                                               {"Spanish", "spanish"},
                                               {"Portuguese", "portuguese"}}};

std::string SystemLanguageKey() { return LanguageKey(Tarnwick::StoryTime::StoryTimeSoundManager::GetSystemLanguage()); }

// Gives no value when either the language or the id is missing, which keeps a missing entry
// distinct from one whose text is empty. Using find also means that a failed lookup adds nothing
// to the table.
std::optional<std::string> Resolve(const UiTextTable& aTable, const std::string& aLanguage, const std::string& aId) {
  const auto language = aTable.find(aLanguage);
  if (language == aTable.end()) return std::nullopt;
  const auto text = language->second.find(aId);
  if (text == language->second.end()) return std::nullopt;
  return text->second;
}

template <class Label>
void WriteText(Label* aLabel, const std::optional<std::string>& aText, const std::string& aId) {
  // Checked before the text, because the warning below reads the label's game object.
  if (aLabel == nullptr) return;
  if (!aText) {
    // The label keeps the text it already had.
    engine::Log::Warning("No interface text for the key '" + aId + "' on " + aLabel->gameObject()->name);
    return;
  }
  aLabel->text = *aText;
}

// The picture of the system language, or null for a language without pictures.
template <class Owner>
std::shared_ptr<engine::Sprite> SpriteFor(const Owner& aOwner, const std::string& aSystemLanguage) {
  // These are system names, not table keys. A language that Supports accepts but that has no
  // branch here would end up clearing the picture.
  if (aSystemLanguage == "English") return aOwner.sprite_en;
  if (aSystemLanguage == "French") return aOwner.sprite_fr;
  if (aSystemLanguage == "German") return aOwner.sprite_de;
  if (aSystemLanguage == "Spanish") return aOwner.sprite_es;
  if (aSystemLanguage == "Portuguese") return aOwner.sprite_pt;
  return nullptr;
}

// Shared by both picture classes; Owner must have these five members under exactly these names.
template <class Owner>
void DescribeSprites(engine::TypeBuilder<Owner>& t) {
  t.Field("sprite_en", &Owner::sprite_en);
  t.Field("sprite_fr", &Owner::sprite_fr);
  t.Field("sprite_de", &Owner::sprite_de);
  t.Field("sprite_es", &Owner::sprite_es);
  t.Field("sprite_pt", &Owner::sprite_pt);
}

// Lets the picture classes leave the existing sprite alone for other languages, where LanguageKey
// would fall back to English.
bool Supports(const std::string& aSystemLanguage) {
  for (const Supported& language : kSupported) {
    if (aSystemLanguage == language.systemName) return true;
  }
  return false;
}

// The mesh table: the found-him banner (same key as in the label table) and the card game's two instructions.
UiTextTable BuildMeshTable() {
  struct Row {
    const char* key;
    std::array<const char*, 5> texts;
  };
  // The texts of a row follow the order of kSupported: English, French, German, Spanish,
  // Portuguese.
  static constexpr Row kRows[] = {
      {"BEB404409F67BF1D997A212014A5BBDA",
       {"\n You found Zorbit! \n", "\n Tu as trouvé Zorbit\u00a0! \n", "\n Du hast Zorbit gefunden! \n",
        "\n ¡Has encontrado a Zorbit! \n", "\n Você encontrou o Zorbit!! \n"}},
      {"8C2E4A6B0D1F43579B8A7C6D5E4F3A2B",
       {"Match 2 of the same card \n characters to clear them!",
        "Match 2 de la même carte \n caractères pour les effacer!",
        "Match 2 der gleichen Karte Zeichen, \n um sie zu löschen!",
        "Coincidir 2 de la misma tarjeta \n personajes para eliminarlos!",
        "Combine 2 do mesmo cartão \n personagens para eliminá-los!"}},
      {"5B7D9F1A3C5E47698ACE0B2D4F6A8C0E",
       {"Find the Zorbit card!", "Trouvez la carte Zorbit!", "Finden Sie die Zorbit-Karte!",
        "¡Encuentra la tarjeta Zorbit!", "Encontre o cartão Zorbit!"}},
  };
  UiTextTable table;
  for (const Row& row : kRows) {
    // For i = 1 this stores the second text of the row under "french".
    for (size_t i = 0; i < kSupported.size(); ++i) table[kSupported[i].key][row.key] = row.texts[i];
    table[""][row.key] = row.texts[0];
  }
  return table;
}

}  // namespace

// The match is exact and expects a system name: "French" gives "french", but "Italian" gives
// "english", and so does "french", which is already a key.
std::string LanguageKey(const std::string& aSystemLanguage) {
  for (const Supported& language : kSupported) {
    if (aSystemLanguage == language.systemName) return language.key;
  }
  return "english";
}

// ---------------------------------------------------------------------------------------------------------------
// Labels

void Localization::Describe(engine::TypeBuilder<Localization>& t) { t.Field("id", &Localization::id); }

const UiTextTable& Localization::Translations() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. It is indexed by language, so a change of CurrentLanguage needs no rebuild.
  static const UiTextTable table = BuildUiTextTable();
  return table;
}

void Localization::Start() {
  // Must come before LocalizeText, whose lookup reads CurrentLanguage. A later change of language
  // does not reach a label that has already started.
  CurrentLanguage = SystemLanguageKey();
  LocalizeText(GetComponent<engine::Text>(), id);
}

void Localization::LocalizeText(engine::Text* aTxt, const std::string& aId) {
  WriteText(aTxt, ResolveStringValue(aId), aId);
}

std::optional<std::string> Localization::ResolveStringValue(const std::string& aId) {
  return Resolve(Translations(), CurrentLanguage, aId);
}

void LocalizationTMP::Describe(engine::TypeBuilder<LocalizationTMP>& t) { t.Field("id", &LocalizationTMP::id); }

const UiTextTable& LocalizationTMP::Translations() {
  // Separate from the table of Localization, so an id found only there gives a warning here and no
  // text.
  static const UiTextTable table = BuildMeshTable();
  return table;
}

void LocalizationTMP::Start() {
  CurrentLanguage = SystemLanguageKey();
  LocalizeText(GetComponent<engine::TextMesh>(), id);
}

void LocalizationTMP::LocalizeText(engine::TextMesh* aTxt, const std::string& aId) {
  WriteText(aTxt, ResolveStringValue(aId), aId);
}

std::optional<std::string> LocalizationTMP::ResolveStringValue(const std::string& aId) {
  return Resolve(Translations(), CurrentLanguage, aId);
}

// ---------------------------------------------------------------------------------------------------------------
// Pictures

void SpriteLocalization::Describe(engine::TypeBuilder<SpriteLocalization>& t) {
  t.Field("image", &SpriteLocalization::image);
  DescribeSprites(t);
}

void SpriteLocalization::Update() {
  // The search is repeated at each update, so its result replaces whatever the image field was set
  // to.
  image = gameObject()->GetComponentInChildren<engine::Image>(true);
  engine::Image* target = image.Get();
  const std::string language = Tarnwick::StoryTime::StoryTimeSoundManager::GetSystemLanguage();
  if (target == nullptr || !Supports(language)) return;
  engine::Log::Info("This system is in " + language + ". ");
  // When the sprite for this language was never assigned, this leaves the image without one.
  target->sprite = SpriteFor(*this, language);
}

void SpriteLocalization2::Describe(engine::TypeBuilder<SpriteLocalization2>& t) {
  t.Field("spriteRenderer", &SpriteLocalization2::spriteRenderer);
  DescribeSprites(t);
}

void SpriteLocalization2::Update() {
  // Unlike SpriteLocalization, this asks for the component on its own object and does not search
  // the children.
  spriteRenderer = GetComponent<engine::SpriteRenderer>();
  engine::SpriteRenderer* target = spriteRenderer.Get();
  const std::string language = Tarnwick::StoryTime::StoryTimeSoundManager::GetSystemLanguage();
  if (target == nullptr || !Supports(language)) return;
  // Written again at each update, so a sprite set by other code lasts only until the next one
  // while the language is supported.
  target->sprite = SpriteFor(*this, language);
}
