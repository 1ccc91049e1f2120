// The content checker on two small folders: one with a flaw of each kind, one without any.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/lint/CaptionChecks.h"
#include "app/lint/ContentLint.h"

namespace gearlings::lint {
namespace {

// Ends in a slash, so a folder name can be appended as it is.
const std::string kFixtures = std::string(GEARLINGS_FIXTURES) + "/lint/";

// Runs the command on a fixture folder and returns its exit status and output lines.
int RunOn(const std::string& aFolder, std::vector<std::string>& aLines) {
  // Kept in a variable because argv below points into it until RunLint returns.
  const std::string dir = kFixtures + aFolder;
  // Laid out as main would receive it, with the program's name first and the folder second.
  const char* argv[] = {"gearlings-lint", dir.c_str()};
  std::ostringstream out;
  // Taken but not returned: callers see standard output alone, where the findings and the summary
  // go.
  std::ostringstream err;
  const int status = RunLint(2, argv, out, err);
  std::istringstream lines(out.str());
  // Lines are appended without clearing, so callers pass an empty vector.
  for (std::string line; std::getline(lines, line);) aLines.push_back(line);
  return status;
}

// One finding the checker must report. The label is used just in the failure message; the other
// two must match the same output line.
struct Expected {
  const char* flaw;
  const char* start;     // "error: FILE: PLACE"
  const char* contains;  // part of the message
};

TEST(LintTest, ReportsEveryKindOfFlawWithItsFileAndPlace) {
  std::vector<std::string> lines;
  // Status 1 tells of errors in the content, as opposed to 2 for a wrong call.
  EXPECT_EQ(RunOn("flawed", lines), 1);
  // The start pins severity, file and place, the other text the message, so a right message at the
  // wrong place does not count. Some messages hold worked values: 8 words in 1.00 s is 8 / 1.00 ×
  // 60 = 480 words a minute, and branch target 99 is judged against a script of 7 events.
  const Expected expected[] = {
      {"bad JSON", "error: Scenes/Broken.scene.json: ", "bad JSON"},
      {"unknown type", "error: Scenes/Flawed.scene.json: objects[2 'Ghost'].components[0]: ", "'NoSuchComponent'"},
      {"misspelt component type", "error: Scenes/Flawed.scene.json: objects[8 'Typo'].components[0]: ",
       "unknown component type 'SpriteRendrer' (did you mean 'SpriteRenderer'?)"},
      {"misspelt event type", "error: Resources/StoryTime/Main_Flawed_m_Timeline.json: scriptEvents[6]: ",
       "unknown type 'WaitForSecnds' (did you mean 'WaitForSeconds'?)"},
      {"unknown field", "error: Scenes/Flawed.scene.json: objects[1 'Hero'].components[0]: ",
       "unknown field 'sortOrder'"},
      {"wrong kind", "error: Scenes/Flawed.scene.json: objects[0 'Main Camera'].components[0].orthographicSize: ",
       "expected a number"},
      {"dangling object", "error: Scenes/Flawed.scene.json: objects[3 'List'].components[0].content: ", "'nobody'"},
      {"dangling component",
       "error: Scenes/Flawed.scene.json: objects[5 'Main'].components[0].cachedObjects.valueList[2].valueList[0]: ",
       "no component 'Text'"},
      {"missing asset", "error: Scenes/Flawed.scene.json: objects[1 'Hero'].components[0].sprite: ",
       "'Sprites/missing'"},
      {"script no sequence loads",
       "error: Resources/StoryTime/Orphan_Flawed_o_Timeline.json: ", "no sequence in any scene loads this script"},
      {"sequence without script", "error: Scenes/Flawed.scene.json: object 'Lost' StoryTimeSequence: ",
       "Resources/StoryTime/Lost_Flawed_none_Timeline.json is missing"},
      {"name absent from table",
       "error: Scenes/Flawed.scene.json: object 'Main' StoryTimeSequence.cachedObjects[\"say\"]: ",
       "no entry 'voice', which Resources/StoryTime/Main_Flawed_m_Timeline.json scriptEvents[0] (PlaySound).sound"},
      {"run-time key never recorded",
       "error: Resources/StoryTime/Main_Flawed_m_Timeline.json: scriptEvents[4] (ToggleGameObject).targetGameObject: ",
       "'spawned'"},
      {"broken event", "error: Resources/StoryTime/Main_Flawed_m_Timeline.json: scriptEvents[2]: ", "broken (null)"},
      {"run-time reference of an event without a table",
       "error: Scenes/Flawed.scene.json: object 'Main' StoryTimeSequence.cachedObjects: ",
       "no table for event GUID 'hide' (Resources/StoryTime/Main_Flawed_m_Timeline.json scriptEvents[5] "
       "(ToggleGameObject).targetGameObject names run-time key 'spawned')"},
      {"branch beyond the script", "error: Resources/StoryTime/Main_Flawed_m_Timeline.json: scriptEvents[3] (Jump): ",
       "branch target 99 is beyond the script, which has 7 events"},
      {"loop without a trigger",
       "error: Resources/StoryTime/Looper_Flawed_l_Timeline.json: scriptEvents[0] (DebugLog): ",
       "events 0, 1 form a loop"},
      {"next scene that does not exist",
       "error: Scenes/Flawed.scene.json: object 'Director' StoryTimeController.nextSceneName: ", "'Nowhere'"},
      {"caption without a clip", "error: Resources/strings.xml: string id='vo_ghost': ", "no clip named 'vo_ghost'"},
      {"narration clip without a caption",
       "error: Resources/StoryTime/Main_Flawed_m_Timeline.json: scriptEvents[1] (PlaySound).sound: ",
       "'vo_silent' on the narration channel, but Resources/strings.xml has no caption entry"},
      {"long caption line", "warning: Resources/strings.xml: string id='vo_hello' line 1: ", "50 characters"},
      {"fast caption line",
       "warning: Resources/strings.xml: string id='vo_hello' line 2: ", "8 words in 1.00 s is 480 words a minute"},
  };
  // Every expected flaw is looked for among all lines, so the order of the report is free. A
  // missing one does not stop the loop, and a single run lists everything that was not found.
  for (const Expected& flaw : expected) {
    bool found = false;
    for (const std::string& line : lines) {
      if (line.starts_with(flaw.start) && line.find(flaw.contains) != std::string::npos) found = true;
    }
    EXPECT_TRUE(found) << flaw.flaw << ": no line starting '" << flaw.start << "' with '" << flaw.contains << "'";
  }
  // Calling back() on an empty vector is undefined, so the test has to stop here if nothing was
  // printed.
  ASSERT_FALSE(lines.empty());
  // The summary comes last. The table above names 20 errors and 2 warnings; the totals also cover
  // findings it does not list, so one gained or lost anywhere in the folder shows here. Adding a
  // flaw to the fixture means raising these numbers.
  EXPECT_TRUE(lines.back().starts_with("gearlings-lint: 21 error(s), 4 warning(s)")) << lines.back();
}

// A scene with narration, a reference table, a run-time key, a click trigger, an animator, a sprite, a templated
// sequence, branches that end the script or loop through triggers, and a caption line of 40 characters in 43
// bytes: nothing to report.
TEST(LintTest, CleanContentPasses) {
  std::vector<std::string> lines;
  EXPECT_EQ(RunOn("clean", lines), 0);
  // The summary is printed even when there is nothing to report, so one line means that no finding
  // came before it.
  ASSERT_EQ(lines.size(), 1u) << lines.front();
  EXPECT_TRUE(lines.back().starts_with("gearlings-lint: 0 error(s), 0 warning(s)"));
}

TEST(LintTest, BadUsageAndMissingFolder) {
  // Calls RunLint directly, since RunOn passes a folder every time. With the program's name alone
  // the argument count is 1.
  const char* none[] = {"gearlings-lint"};
  std::ostringstream out;
  std::ostringstream err;
  // A wrong call has a status of its own, 2, and its usage text goes to the error stream, not
  // among the findings.
  EXPECT_EQ(RunLint(1, none, out, err), 2);
  EXPECT_NE(err.str().find("usage: gearlings-lint DIR"), std::string::npos);

  std::vector<std::string> lines;
  // A folder that does not exist is reported like a flaw in the content: status 1, with the
  // message as the first line of standard output.
  EXPECT_EQ(RunOn("no-such-folder", lines), 1);
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(lines.front().find("no-such-folder: is not a folder"), std::string::npos);
}

TEST(LintTest, CaptionTextIsMeasuredInCharactersAndWords) {
  struct Case {
    const char* text;
    size_t characters;
    size_t words;
  };
  // Characters are counted as code points, not bytes: the French line has 40 in 43 bytes, because
  // é and both à take two bytes each. Words are runs between white space, so "  two\tspaced
  // words " has 3 words while its blanks still count towards the 21 characters. No letter is
  // needed for a word: the lone "·" is one, and "東京" is one, which makes 3 with "Straße".
  const Case cases[] = {
      {"", 0, 0},
      {"Vite, vite!", 11, 2},
      {"Déjà, les Gearlings filent à la caserne.", 40, 7},
      {"  two\tspaced   words ", 21, 3},
      {"Straße · 東京", 11, 3},
  };
  for (const Case& c : cases) {
    // The text is added to the message because the cases share one test, and the numbers alone
    // would not tell which failed.
    EXPECT_EQ(CountCharacters(c.text), c.characters) << c.text;
    EXPECT_EQ(CountWords(c.text), c.words) << c.text;
  }
}

}  // namespace
}  // namespace gearlings::lint
