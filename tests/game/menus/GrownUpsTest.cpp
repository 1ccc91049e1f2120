// The grown-ups' side: the parental gate's verdicts and inputs, the settings page's menus and links, the
// how-to-play panel with and without its animation, and the sound switches' buttons.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Anim.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/data/Assets.h"
#include "engine/data/Prefs.h"
#include "engine/data/SceneLoader.h"
#include "engine/platform/PlatformServices.h"
#include "engine/ui/Canvas.h"
#include "game/menus/AgeGate.h"
#include "game/menus/BackButtonController.h"
#include "game/menus/Credits.h"
#include "game/menus/HowToPlay.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/NavigationController.h"
#include "game/menus/PublisherSite.h"
#include "game/menus/Settings.h"
#include "game/menus/SoundSwitchButton.h"
#include "game/sound/SoundSwitches.h"
#include "tests/support/RecordingOpener.h"

namespace {

// Drives the grown-ups' screens frame by frame: a test calls the methods behind the buttons, steps
// the runtime and reads back what changed. The fixture builds one scene in which the settings page
// and the gate point at each other, and its platform services record opened links in a vector.
// Results are read from the pages' active flags, the selected menu, the callbacks that ran and
// that vector. The gate answers after a delay, so a verdict can be read once enough frames of a
// sixtieth of a second have passed. The how-to-play test builds its own runtime, with content and
// animation installed.
constexpr double kDt = 1.0 / 60.0;
using engine::GameObject;

using gearlings::testing::RecordingOpener;

// A title scene in miniature: a navigation controller with the six menus the grown-ups' screens select, the
// gate and the settings page with its pages, each a plain object.
class GrownUps : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMenuTypes();
    engine::Prefs::Instance().Close();
    platform =
        std::make_unique<engine::PlatformServices>(engine::PlatformConfig{}, std::make_unique<RecordingOpener>(opened));
    auto* controller = GameObject::Create("Navigation")->AddComponent<NavigationController>();
    // The names must match the ones the settings page and the gate select, since the tests compare
    // the current menu by name.
    for (const char* name : {"Main", "Gate", "Settings", "Feedback", "Privacy", "Credits"}) {
      NavigationMenu menu;
      menu.menuName = name;
      controller->AddMenu(menu);
    }
    settings = GameObject::Create("SettingsPage")->AddComponent<Settings>();
    settings->ageGateCanvas = GameObject::Create("GateCanvas");
    settings->settingsCanvas = GameObject::Create("SettingsCanvas");
    settings->giveFeedbackCanvas = GameObject::Create("FeedbackCanvas");
    settings->privacyPolicyCanvas = GameObject::Create("PrivacyCanvas");
    settings->creditsCanvas = GameObject::Create("CreditsCanvas");
    // The four pages start hidden, so a page found active later was opened by the test itself. The
    // gate's canvas follows below, once its component has been added.
    for (auto* page : {settings->settingsCanvas.Get(), settings->giveFeedbackCanvas.Get(),
                       settings->privacyPolicyCanvas.Get(), settings->creditsCanvas.Get()}) {
      page->SetActive(false);
    }
    gate = settings->ageGateCanvas->AddComponent<AgeGate>();
    gate->settings = settings;
    // Half a second is 30 frames of kDt, which leaves room to press a digit while the verdict is
    // pending.
    gate->verifyDelay = 0.5f;
    settings->ageGateCanvas->SetActive(false);
    runtime.Step(kDt);
  }
  // The base address is set through a static call and would outlive the fixture, so a local
  // address used by one test must not carry over to the next.
  void TearDown() override { PublisherSite::SetBaseUrl(""); }

  // A missing menu becomes an empty name, so a comparison fails with a readable message rather
  // than through a null pointer. The controller made in SetUp must exist, as the instance itself
  // is not checked.
  std::string CurrentMenu() const {
    NavigationMenu* menu = NavigationController::instance->CurrentMenu();
    return menu ? menu->menuName : "";
  }
  // Sends one digit per call, as the number buttons do, so the gate's own input rules apply to the
  // text.
  void Type(const std::string& aDigits) {
    for (char digit : aDigits) gate->AppendNumber(std::string(1, digit));
  }
  // Counts frames, not seconds: 40 frames are about 0.67 s, longer than the gate's delay of 0.5 s.
  void Steps(int aFrames) {
    for (int i = 0; i < aFrames; ++i) runtime.Step(kDt);
  }

  engine::Runtime runtime;
  // Declared before the platform, whose opener writes into it, so the vector is destroyed after
  // its writer.
  std::vector<std::string> opened;
  std::unique_ptr<engine::PlatformServices> platform;
  // The scene's objects hold these components; the fixture borrows the pointers and does not
  // delete them.
  Settings* settings = nullptr;
  AgeGate* gate = nullptr;
};

TEST(AgeGateVerdict, YearsPassFromTheCutoffToTheYearOfComingOfAge) {
  struct Case {
    std::string year;
    bool passes;
  };
  // The current year is passed in as 2026, so the table does not age with the calendar. 2008 gives
  // 18 and passes while 2009 gives 17 and fails; at the other end 1900 is the earliest year
  // accepted. Empty text and text with a letter in it fail like a wrong year.
  for (const Case& c : std::vector<Case>{{"2008", true},
                                         {"2009", false},
                                         {"1900", true},
                                         {"1899", false},
                                         {"1980", true},
                                         {"2026", false},
                                         {"0", false},
                                         {"999", false},
                                         {"", false},
                                         {"20a8", false}}) {
    EXPECT_EQ(AgeGate::Passes(c.year, 2026), c.passes) << c.year;
  }
}

// Through the gate's own buttons: what is typed, what is checked, and where each verdict leads.
TEST_F(GrownUps, TheGateFollowsItsFlagsAndInputRules) {
  // One visit to the gate: the keys and flags that go in, then what must be seen after the delay.
  // The rows fill the members by position, so their order here matters.
  struct Case {
    const char* name;
    std::string typed;  // digits pressed before check; "+" presses check, "*" a digit during the delay
    bool hasSettings = true;
    bool isSettings = true;
    bool isMoreApps = false;
    // What follows:
    bool closed = true;
    bool passRan = false;
    bool failRan = false;
    bool settingsOpen = false;
    std::string menu;
    std::string link;
  };
  // The buttons offer no way to pass in a year, so the boundary is worked out from the gate's own
  // idea of the present. In 2026, for example, the passing year is 2008 and the failing one 2009.
  const int comingOfAge = AgeGate::ThisYear() - AgeGate::PASSING_AGE;
  const std::string pass = std::to_string(comingOfAge);
  const std::string young = std::to_string(comingOfAge + 1);
  // The input rows are chosen so that breaking a rule would change the result. With 19805 the
  // fifth digit is dropped and 1980 passes. With 200 and a late 7, accepting the digit would make
  // 2007, a pass, where 200 alone fails. A check with nothing typed gives no verdict, so the gate
  // stays open and its close action does not run.
  const std::vector<Case> cases = {
      {"year of coming of age opens the settings", pass + "+", true, true, false, true, false, false, true, "Settings",
       ""},
      {"a year later fails", young + "+", true, true, false, true, false, true, false, "Main", ""},
      {"cutoff year passes", "1900+", true, true, false, true, false, false, true, "Settings", ""},
      {"year before the cutoff fails", "1899+", true, true, false, true, false, true, false, "Main", ""},
      {"three digits fail", "198+", true, true, false, true, false, true, false, "Main", ""},
      {"a fifth digit is ignored", "19805+", true, true, false, true, false, false, true, "Settings", ""},
      {"digits during the delay are ignored", "200+*", true, true, false, true, false, true, false, "Main", ""},
      {"check without digits does nothing", "+", true, true, false, false, false, false, false, "Gate", ""},
      {"a pass without settings only closes", pass + "+", false, true, false, true, false, false, false, "Gate", ""},
      {"more-apps pass runs the waiting action", pass + "+", true, false, true, true, true, false, false, "Gate", ""},
      {"otherwise the publisher's more-apps page", pass + "+", true, false, false, true, false, false, false, "Gate",
       "https://publisher.invalid/moreapps/google.html"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one scene, so links and an opened settings page left by the row before must
    // be cleared first.
    opened.clear();
    settings->settingsCanvas->SetActive(false);
    settings->OpenAgeGate();
    bool passRan = false, failRan = false;
    int closeRuns = 0;
    // The actions capture the locals of this row by reference, so the gate must be finished with
    // them before the row ends. Their order is pass, fail, close.
    gate->Activate([&] { passRan = true; }, [&] { failRan = true; }, [&] { ++closeRuns; });
    // The flags are written after OpenAgeGate and Activate, so the row's values stand whatever
    // those two calls have set.
    gate->settings = c.hasSettings ? settings : nullptr;
    gate->isSettings = c.isSettings;
    gate->isMoreApps = c.isMoreApps;
    for (char key : c.typed) {
      if (key == '+') {
        gate->ActivateAgeCheck();
        // Three frames are 0.05 s, well inside the delay of 0.5 s, so a star that follows lands
        // while the check is still running.
        Steps(3);
      } else if (key == '*') {
        gate->AppendNumber("7");
      } else {
        gate->AppendNumber(std::string(1, key));
      }
    }
    // Carries the row past the delay: together with the three frames after the check, 43 have gone
    // by where 30 are enough.
    Steps(40);
    EXPECT_EQ(!gate->gameObject()->activeSelf(), c.closed);
    EXPECT_EQ(closeRuns, c.closed ? 1 : 0) << "the close action runs once with every verdict";
    EXPECT_EQ(passRan, c.passRan);
    EXPECT_EQ(failRan, c.failRan);
    EXPECT_EQ(settings->settingsCanvas->activeSelf(), c.settingsOpen);
    EXPECT_EQ(CurrentMenu(), c.menu);
    EXPECT_EQ(opened, c.link.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.link});
    // Holds for the row without digits too: a check that was refused must not leave the gate
    // marked as busy.
    EXPECT_FALSE(gate->isCheckingAge);
    // Closes the gate for the row that left it open, while the locals its actions capture still
    // exist.
    gate->XButton();
  }
}

TEST_F(GrownUps, TheCloseButtonHidesTheGateAndReturnsToTheMainMenu) {
  settings->OpenAgeGate();
  EXPECT_EQ(CurrentMenu(), "Gate");
  // Half of a year that would pass: if closing kept these digits, the 80 typed after reopening
  // would complete 1980 and open the settings.
  Type("19");
  gate->XButton();
  EXPECT_FALSE(settings->ageGateCanvas->activeSelf());
  EXPECT_EQ(CurrentMenu(), "Main");
  settings->OpenAgeGate();
  Type("80");
  gate->ActivateAgeCheck();
  Steps(40);
  EXPECT_FALSE(settings->settingsCanvas->activeSelf()) << "reopened empty: 80 is not 1980";
  EXPECT_EQ(CurrentMenu(), "Main");
}

// Each page selects its menu as it opens and the one it returns to as it closes; links go to the publisher.
TEST_F(GrownUps, SettingsPagesSelectTheirMenusAndLinksUseThePublishersSite) {
  // The address ends in a slash on purpose; the links expected below still have a single slash
  // before their path.
  PublisherSite::SetBaseUrl("http://127.0.0.1:8123/");
  Settings& page = *settings;
  // The order is part of the test, since each operation starts from the menu the one before it
  // selected. Close is called with the credits open and must still lead to the main menu.
  const std::vector<std::pair<std::function<void()>, std::string>> steps = {
      {[&] { page.Open(); }, "Settings"},
      {[&] { page.GiveFeedback(); }, "Feedback"},
      {[&] { page.CloseGiveFeedback(); }, "Settings"},
      {[&] { page.OpenPrivacyPolicy(); }, "Privacy"},
      {[&] { page.ClosePrivacyPolicy(); }, "Settings"},
      {[&] { page.StartCredits(); }, "Credits"},
      {[&] { page.Close(); }, "Main"}};
  for (const auto& [operation, menu] : steps) {
    operation();
    EXPECT_EQ(CurrentMenu(), menu);
  }
  page.KeepInTouch();
  page.MoreApps();
  page.PrivacyPolicy();
  page.SendFeedback();
  // The opener's record is compared as a whole, so an extra, missing or reordered link fails. The
  // mail address takes just the host from the base address, without scheme, port or slash.
  EXPECT_EQ(opened,
            (std::vector<std::string>{"http://127.0.0.1:8123/contact-us", "http://127.0.0.1:8123/moreapps/google.html",
                                      "http://127.0.0.1:8123/privacy-policy/", "mailto:support@127.0.0.1"}));
}

// With the credits canvas null, StartCredits must neither fail nor select the credits menu, so the
// menu stays where Open put it.
TEST_F(GrownUps, APageThatIsNotInTheSceneIsLeftAlone) {
  settings->creditsCanvas = nullptr;
  settings->Open();
  settings->StartCredits();
  EXPECT_EQ(CurrentMenu(), "Settings");
}

// One press of the back key closes the topmost of what is open, in a fixed order, and leaves only from a screen
// that allows it once nothing is open.
TEST_F(GrownUps, TheBackKeyClosesWhatIsOpenInItsOrder) {
  auto* back = GameObject::Create("Back")->AddComponent<BackButtonController>();
  // The controller is given the same objects the settings page uses, so both sides see one set of
  // active flags.
  back->ageGateObject = settings->ageGateCanvas;
  back->settingsObject = settings->settingsCanvas;
  back->privacyObject = settings->privacyPolicyCanvas;
  back->feedbackObject = settings->giveFeedbackCanvas;
  back->creditsObject = settings->creditsCanvas;
  settings->creditsCanvas->AddComponent<Credits>();
  back->activitiesMenu = GameObject::Create("Activities");
  back->exitGame = true;
  struct Case {
    const char* name;
    std::vector<GameObject*> open;
    std::vector<bool> after;  // gate, settings, privacy, credits, activities
    bool quits;
  };
  GameObject* gateObject = settings->ageGateCanvas.Get();
  GameObject* page = settings->settingsCanvas.Get();
  GameObject* privacy = settings->privacyPolicyCanvas.Get();
  GameObject* credits = settings->creditsCanvas.Get();
  GameObject* activities = back->activitiesMenu.Get();
  // With the gate over the settings page, one press closes the gate and keeps the page. Without
  // the gate, the page goes together with the privacy and credits pages above it, again in one
  // press. The activities menu does not use up the press: it closes and the quit request follows
  // at once.
  const std::vector<Case> cases = {
      {"the gate, even over the settings page", {gateObject, page}, {false, true, false, false, false}, false},
      {"the settings page with its pages", {page, privacy, credits}, {false, false, false, false, false}, false},
      {"the activities, then leaving", {activities}, {false, false, false, false, false}, true},
      {"nothing open: leaving", {}, {false, false, false, false, false}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Everything is hidden before the row's own pages are shown, so no row depends on what the one
    // before it closed.
    for (GameObject* o : {gateObject, page, privacy, credits, activities}) o->SetActive(false);
    for (GameObject* o : c.open) o->SetActive(true);
    platform.reset();  // a fresh application that has not been asked to quit
    // The old services were reset first because a plain assignment would build the new ones while
    // the old still existed.
    platform =
        std::make_unique<engine::PlatformServices>(engine::PlatformConfig{}, std::make_unique<RecordingOpener>(opened));
    back->Back();
    EXPECT_EQ((std::vector<bool>{gateObject->activeSelf(), page->activeSelf(), privacy->activeSelf(),
                                 credits->activeSelf(), activities->activeSelf()}),
              c.after);
    EXPECT_EQ(platform->application().isQuitRequested(), c.quits);
  }
  // The last row left nothing open, so this press has nothing to close and the flag alone decides
  // whether to leave.
  back->exitGame = false;
  platform.reset();
  platform =
      std::make_unique<engine::PlatformServices>(engine::PlatformConfig{}, std::make_unique<RecordingOpener>(opened));
  back->Back();
  EXPECT_FALSE(platform->application().isQuitRequested()) << "a screen that does not allow leaving";
}

// The panel's choice with an animation (its closing clip ends by calling HowToPlayClosed) and without one.
TEST(HowToPlayPanel, ContinueRunsTheContinueActionThenTheCloseActionOnceClosed) {
  engine::Runtime runtime;
  RegisterMenuTypes();
  // Content and animation are installed before the controller is loaded by its path below.
  engine::InstallContent(runtime, std::string(GEARLINGS_FIXTURES) + "/menus");
  engine::InstallAnim(runtime);
  for (bool animated : {true, false}) {
    SCOPED_TRACE(animated ? "animated" : "without animation");
    GameObject* object = GameObject::Create("HowToPlay");
    object->AddComponent<engine::CanvasGroup>();
    if (animated) {
      auto controller = engine::Assets::Load<engine::AnimatorController>("Animations/HowToPlay");
      ASSERT_NE(controller, nullptr);
      // Whether the object carries an animator before the panel is added is what separates the two
      // passes.
      object->AddComponent<engine::Animator>()->controller = controller;
    }
    auto* panel = object->AddComponent<HowToPlay>();
    std::vector<std::string> calls;
    // The same panel is used twice, so the second round also shows that it can be activated again
    // after a choice and that the earlier continue action does not run with the close.
    for (bool choose : {true, false}) {
      calls.clear();
      panel->Activate([&] { calls.push_back("continue"); }, [&] { calls.push_back("close"); });
      EXPECT_TRUE(object->activeSelf());
      runtime.Step(kDt);
      if (choose) {
        panel->Continue();
        // The choice is recorded at once, even when its actions must wait for the closing clip.
        EXPECT_EQ(panel->currentState, HowToPlay::State::Continuing);
      } else {
        panel->CloseHowToPlay();
        EXPECT_EQ(panel->currentState, HowToPlay::State::Closing);
      }
      if (animated) {
        EXPECT_TRUE(calls.empty()) << "nothing happens before the panel has closed";
        // Sixty frames are one second, which has to cover the closing clip up to the call at its
        // end.
        for (int i = 0; i < 60; ++i) runtime.Step(kDt);
        EXPECT_FALSE(object->activeSelf());
        EXPECT_EQ(calls, choose ? (std::vector<std::string>{"continue", "close"}) : std::vector<std::string>{"close"});
      } else {
        // Without an animation nothing calls HowToPlayClosed here, so Continue is followed by its
        // own action alone and the close action stays out of the list.
        EXPECT_EQ(calls, std::vector<std::string>{choose ? "continue" : "close"})
            << "at once, and the panel stays until HowToPlayClosed";
      }
    }
  }
}

// A switch button turns its switch over and shows the new state; an unknown name changes nothing.
TEST_F(GrownUps, SwitchButtonsTurnTheirSwitchOverAndShowIt) {
  auto* image = GameObject::Create("State")->AddComponent<engine::Image>();
  auto* button = GameObject::Create("NarrationSwitch")->AddComponent<SoundSwitchButton>();
  button->switchName = "Narration";
  button->stateImage = image;
  // Two separate sprites, because the checks compare the pointers to tell which of the two is
  // shown.
  button->onSprite = std::make_shared<engine::Sprite>();
  button->offSprite = std::make_shared<engine::Sprite>();
  button->Toggle();
  // The first press must turn the switch off, so the test relies on narration being on at the
  // start.
  EXPECT_FALSE(Tarnwick::StoryTime::IsSoundSwitchOn(Tarnwick::StoryTime::SoundSwitch::Narration));
  EXPECT_EQ(image->sprite, button->offSprite);
  button->Toggle();
  EXPECT_TRUE(Tarnwick::StoryTime::IsSoundSwitchOn(Tarnwick::StoryTime::SoundSwitch::Narration));
  EXPECT_EQ(image->sprite, button->onSprite);
  button->switchName = "Volume";
  button->Toggle();
  // No switch has this name, so the press must not store a setting under it either.
  EXPECT_EQ(engine::Prefs::Instance().HasKey("Volume"), false);
}

}  // namespace
