// The interface texts: labels and text meshes take the text of their key in the device's language (English for
// any language without texts of its own), a key the table lacks leaves the label alone with a warning, every
// language holds the same keys, and the per-language pictures follow the language or stay as authored.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"
#include "game/sound/Localization.h"
#include "game/sound/SoundTypes.h"

namespace {

constexpr double kDt = 1.0 / 60.0;
// Ids of the texts compared below. The expected wording for each language stands in the cases of
// LabelsShowTheDeviceLanguage, so a change to one of these entries in the table has to be made
// there too.
constexpr const char* kStartStory = "3D2377B0B22BF0D389F948839DE9109C";
constexpr const char* kSkip = "52A6914B60E1EE2B47F6EBACBC885877";
constexpr const char* kHome = "A376EDB18819CD36934C54C51410E782";
constexpr const char* kYouWin = "D00862539B905903C49C8ED2A8ECE3C3";
constexpr const char* kLoading = "B84F013E30344DCB8198F4166F7D00B1";
constexpr const char* kFoundZorbit = "BEB404409F67BF1D997A212014A5BBDA";
// The no-break space that French puts before an exclamation mark, so that the mark does not wrap
// onto a line of its own. It differs from a plain space, and a text with the wrong one fails the
// comparison.
constexpr const char* kNbsp = "\u00a0";

// A run on a device set to aLanguage, with a label and a text mesh for each key given.
class Labels {
 public:
  explicit Labels(const std::string& aLanguage) : services_(Config(aLanguage)) {
    Tarnwick::StoryTime::RegisterSoundTypes();
  }
  engine::Text* Label(const std::string& aKey, const std::string& aBefore = "") {
    engine::GameObject* object = engine::GameObject::Create("Label");
    auto* text = object->AddComponent<engine::Text>();
    text->text = aBefore;
    // The id is set only after the component has been added, so the text cannot be looked up
    // during AddComponent. Tests therefore call Step before they read a label.
    object->AddComponent<Localization>()->id = aKey;
    return text;
  }
  engine::TextMesh* Mesh(const std::string& aKey) {
    engine::GameObject* object = engine::GameObject::Create("Mesh");
    auto* mesh = object->AddComponent<engine::TextMesh>();
    object->AddComponent<LocalizationTMP>()->id = aKey;
    return mesh;
  }
  void Step() { runtime_.Step(kDt); }

 private:
  // Static because it runs in the initializer list, before any member exists.
  static engine::PlatformConfig Config(const std::string& aLanguage) {
    engine::PlatformConfig config;
    config.application.language = aLanguage;
    return config;
  }
  // Declared before the runtime on purpose or not, the order counts: members are built in this
  // order and destroyed in reverse, so the device's language is in place before the runtime starts
  // and outlasts it.
  engine::PlatformServices services_;
  engine::Runtime runtime_;
};

TEST(Localization, LabelsShowTheDeviceLanguage) {
  struct Case {
    const char* language;
    const char* key;
    std::string start, skip, home, win, loading, found;
  };
  const std::string fr = kNbsp;
  // Texts are compared exactly, including the blanks and line breaks around the Zorbit line.
  // Italian has no texts of its own, so it expects the English key and the English wording.
  for (const Case& c : {
           Case{"English", "english", "Start Story", "Skip >>>", "HOME", "You Win!", "Loading...",
                "\n You found Zorbit! \n"},
           Case{"French", "french", "Commencer", "Passer >>>", "ACCUEIL", "Tu as gagné" + fr + "!", "Chargement...",
                "\n Tu as trouvé Zorbit" + fr + "! \n"},
           Case{"German", "german", "Story beginnen", "Überspringen >>>", "STARTBILDSCHIRM", "Du hast gewonnen!",
                "Lädt ...", "\n Du hast Zorbit gefunden! \n"},
           Case{"Spanish", "spanish", "Empezar historia", "Omitir >>>", "HOME", "¡Victoria!", "Cargando...",
                "\n ¡Has encontrado a Zorbit! \n"},
           Case{"Portuguese", "portuguese", "Iniciar História", "Pular >>>", "HOME", "Você Venceu!", "Carregando...",
                "\n Você encontrou o Zorbit!! \n"},
           Case{"Italian", "english", "Start Story", "Skip >>>", "HOME", "You Win!", "Loading...",
                "\n You found Zorbit! \n"},
       }) {
    // A new device and runtime for each language; the labels made from it are valid only within
    // this pass.
    Labels labels(c.language);
    engine::Text* start = labels.Label(kStartStory);
    engine::Text* skip = labels.Label(kSkip);
    engine::Text* home = labels.Label(kHome);
    engine::Text* win = labels.Label(kYouWin);
    engine::Text* loading = labels.Label(kLoading);
    engine::TextMesh* found = labels.Mesh(kFoundZorbit);
    labels.Step();
    EXPECT_EQ(Localization::CurrentLanguage, c.key) << c.language;
    EXPECT_EQ(start->text, c.start) << c.language;
    EXPECT_EQ(skip->text, c.skip) << c.language;
    EXPECT_EQ(home->text, c.home) << c.language;
    EXPECT_EQ(win->text, c.win) << c.language;
    EXPECT_EQ(loading->text, c.loading) << c.language;
    EXPECT_EQ(found->text, c.found) << c.language;
  }
}

TEST(Localization, AMissingKeyLeavesTheLabelAndWarns) {
  // Capturing starts before the label exists, so that the count of one covers its whole life: one
  // warning for one label, not one for each frame or lookup.
  engine::LogCapture log;
  Labels labels("Spanish");
  engine::Text* label = labels.Label("NOSUCHKEY", "as authored");
  labels.Step();
  EXPECT_EQ(label->text, "as authored");
  EXPECT_EQ(log.Count(engine::LogLevel::Warning, "NOSUCHKEY"), 1u);
}

// Every language maps the same keys; the unused empty language repeats English but for two rows; real
// translations, not English copies, fill most of each language.
TEST(Localization, EveryLanguageHoldsEveryKey) {
  const UiTextTable& table = Localization::Translations();
  // The five languages with names and the unnamed one.
  ASSERT_EQ(table.size(), 6u);
  const auto& english = table.at("english");
  EXPECT_EQ(english.size(), 93u + 6u + 4u)
      << "the interface table, the six texts of the parent's page and the story's four";
  for (const char* language : {"french", "german", "spanish", "portuguese", ""}) {
    const auto& texts = table.at(language);
    // Equal size together with the check below that each English key is present means that the key
    // sets are identical, with no extra key on either side.
    EXPECT_EQ(texts.size(), english.size()) << language;
    size_t same = 0;
    for (const auto& [key, text] : english) {
      // Stops the test with the missing key's name before at() would throw on it.
      ASSERT_TRUE(texts.contains(key)) << language << " " << key;
      same += texts.at(key) == text;
    }
    if (std::string(language).empty()) {
      EXPECT_EQ(same, english.size() - 2);
    } else {
      // With 103 keys the integer division gives 20, so at most 19 texts may equal the English
      // ones. Some do rightly, such as "HOME" in Spanish and Portuguese.
      EXPECT_LT(same, english.size() / 5) << language;
    }
  }
  EXPECT_EQ(LanguageKey(""), "english");
  EXPECT_EQ(LanguageKey("Unknown"), "english");
}

TEST(SpriteLocalization, PicturesFollowTheLanguageOrStayAsAuthored) {
  // Each call makes a separate sprite with the same content and no texture. The checks compare
  // pointers, so they tell which of the three is shown.
  auto picture = [] { return engine::Sprite::Create(nullptr, {0, 0, 1, 1}, {0.5f, 0.5f}); };
  const auto authored = picture(), en = picture(), es = picture();
  // Pictures do not fall back as texts do: for Italian the labels turn English, but the authored
  // picture stays, not the English one.
  for (const auto& [language, expected] :
       {std::pair{"Spanish", es}, std::pair{"English", en}, std::pair{"Italian", authored}}) {
    Labels labels(language);
    engine::GameObject* object = engine::GameObject::Create("Sign");
    auto* renderer = object->AddComponent<engine::SpriteRenderer>();
    renderer->sprite = authored;
    auto* swap = object->AddComponent<SpriteLocalization2>();
    swap->sprite_en = en;
    swap->sprite_es = es;
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    engine::GameObject* child = engine::GameObject::Create("Picture", panel);
    auto* image = child->AddComponent<engine::Image>();
    image->sprite = authored;
    // This component sits on the panel while the image is on its child, so it has to look below
    // its own object; SpriteLocalization2 above changes the renderer on the same object.
    auto* swapImage = panel->AddComponent<SpriteLocalization>();
    swapImage->sprite_en = en;
    swapImage->sprite_es = es;
    labels.Step();
    EXPECT_EQ(renderer->sprite, expected) << language;
    EXPECT_EQ(image->sprite, expected) << language;
  }
}

}  // namespace
