// The small start-up and menu components on scenes built in code: the keyed menu's warnings and the title's
// start keys, the loading relay, the large-screen and small-memory adaptations, the frame-rate meter and the
// permission plug-in's answers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/data/Prefs.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "game/interaction/StoryTimeInteractable.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/TitleMenu.h"
#include "game/startup/DeviceAdaptation.h"
#include "game/startup/LoadingRelay.h"
#include "game/startup/PermissionManager.h"
#include "game/startup/StartupTypes.h"

namespace {

// Puts the start-up and menu components on objects built in code and checks them by what they log,
// store and change. Every test runs on a fixture holding its own runtime and log capture, with the
// process-wide preferences opened on a temporary database for its duration. Components are either
// called directly or given frames of a fixed length, so a delay can be tested as a number of
// steps. Where a test loops over cases in one runtime, state that the last case left behind is
// reset first, or a later case could pass on it.
constexpr double kDt = 1.0 / 60.0;
using engine::GameObject;

class Startup : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMenuTypes();
    RegisterStartupTypes();
    // The test name and process id go into the file name, so tests running in parallel processes
    // don't open the same database.
    prefsFile_ = std::filesystem::temp_directory_path() /
                 ("gearlings_startup_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                  "_" + std::to_string(getpid()) + ".sqlite3");
    engine::Prefs::Instance().Open(prefsFile_.string());
    // A file left by an earlier process with the same id may still hold keys, so the test starts
    // by emptying it.
    engine::Prefs::Instance().DeleteAll();
  }
  void TearDown() override {
    // Closed before the file is removed, so the process-wide store doesn't keep a deleted database
    // open for the next test.
    engine::Prefs::Instance().Close();
    std::filesystem::remove(prefsFile_);
  }
  void Steps(int aCount) {
    for (int i = 0; i < aCount; ++i) runtime.Step(kDt);
  }

  // Declared before the runtime, so the capture exists when the runtime is constructed and
  // outlives it on the way down.
  engine::LogCapture log;
  engine::Runtime runtime;
  std::filesystem::path prefsFile_;
};

TEST_F(Startup, MenuButtonsWarnWithoutAMenuOrAKnownKey) {
  auto* lone = GameObject::Create("Lone")->AddComponent<MenuButton>();
  lone->CallAction("StartStory");
  EXPECT_TRUE(log.Has("MenuButton on Lone has not been assigned a menu"));

  GameObject* screen = GameObject::Create("Loading");
  screen->SetActive(false);
  GameObject* menuObject = GameObject::Create("Title");
  // The title stays inactive while its button list and loading screen are filled in. Activating it
  // afterwards is what has to give the button its menu, as the check on start->menu expects.
  menuObject->SetActive(false);
  auto* start = GameObject::Create("Start")->AddComponent<MenuButton>();
  auto* title = menuObject->AddComponent<TitleMenu>();
  title->allButtons.emplace_back(start);
  title->loading = screen;
  menuObject->SetActive(true);
  EXPECT_EQ(start->menu.Get(), title);
  start->CallAction("Fly");
  EXPECT_TRUE(log.Has("MenuButton on Start tried to call nonexistent action Fly"));

  struct Case {
    const char* key;
    const char* scene;
  };
  for (const Case& c : {Case{"StartStory", "FriendshipStory"}, Case{"CreateStory", "CreateYourStory"},
                        Case{"SavedStories", "SavedStories"}}) {
    // The screen and the static canInteract are put back for each key. Otherwise the first key's
    // effects would satisfy the checks for the other two.
    screen->SetActive(false);
    Tarnwick::StoryTime::StoryTimeInteractable::canInteract = false;
    start->CallAction(c.key);
    EXPECT_EQ(title->sceneToLoad, c.scene);
    EXPECT_TRUE(screen->activeSelf()) << c.key;
    EXPECT_TRUE(Tarnwick::StoryTime::StoryTimeInteractable::canInteract) << c.key;
  }
}

// "None" leaves the loading scene where it is; a name loads a second later (here an unknown one, so the load is
// refused with its error); a value never stored warns and stays.
TEST_F(Startup, LoadingRelayGoesOnToTheStoredScene) {
  struct Case {
    const char* stored;  // null: never stored
    const char* logged;
  };
  for (const Case& c : {Case{"None", nullptr}, Case{"Elsewhere", "Scene 'Elsewhere' couldn't be loaded"},
                        Case{nullptr, "no scene to go on to was stored under 'Loading'"}}) {
    // Without this the name stored by the case before would still be there, and the never-stored
    // case would find it.
    engine::Prefs::Instance().DeleteAll();
    log.Clear();
    if (c.stored) {
      auto* prep = GameObject::Create("Prep")->AddComponent<LoadingPrep>();
      prep->toName = c.stored;
    }
    GameObject::Create("Relay")->AddComponent<LoadingScene>();
    // 59 steps of 1/60 s stop just short of the one-second delay, so even the failing cases must
    // be silent here. Three more reach 62/60 s, past the delay with a little room for rounding.
    Steps(59);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "") + log.Count(engine::LogLevel::Warning, ""), 0u);
    Steps(3);
    if (c.logged) {
      EXPECT_TRUE(log.Has(c.logged)) << (c.stored ? c.stored : "never stored");
    } else {
      EXPECT_EQ(log.Count(engine::LogLevel::Error, "") + log.Count(engine::LogLevel::Warning, ""), 0u);
    }
  }
}

TEST_F(Startup, LargeScreensAndSmallMemoriesAdapt) {
  struct Case {
    int width;
    int memory;
    float size;
    int quality;
  };
  const int highest = int(engine::QualitySettings::names().size()) - 1;
  // The two cases sit on either side of both limits. Width 2048 keeps the camera size and 2049
  // changes it to 4.6; 600 MB keeps the highest quality and 599 drops it to level 0.
  for (const Case& c : {Case{2048, 600, 7.68f, highest}, Case{2049, 599, 4.6f, 0}}) {
    engine::PlatformConfig config;
    config.application.systemMemoryMB = c.memory;
    engine::PlatformServices services(config);
    // Set again for each case, since the quality level and screen size are static state that
    // outlives a loop pass.
    engine::QualitySettings::SetQualityLevel(highest);
    engine::Screen::SetSize(c.width, 1536);
    GameObject* object = GameObject::Create("Camera");
    auto* camera = object->AddComponent<engine::Camera>();
    camera->orthographicSize = 7.68f;
    object->AddComponent<CameraAdjuster>();
    object->AddComponent<Optimize>();
    Steps(1);
    EXPECT_FLOAT_EQ(camera->orthographicSize, c.size) << c.width;
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.quality) << c.memory;
  }
}

TEST_F(Startup, FrameRateMeterKeepsOneInstance) {
  auto* meter = GameObject::Create("Meter")->AddComponent<FPS>();
  // A Ref turns false once its object is destroyed, which a plain pointer could not show.
  engine::Ref<GameObject> second = GameObject::Create("Second");
  second->AddComponent<FPS>();
  Steps(15);
  EXPECT_FALSE(second);
  // Half the 30 entries filled: the empty ones count as 0, so the meter reads twice the real rate (truncated).
  EXPECT_NEAR(meter->GetFrameRate(), 120, 1);
  // The other 15 entries fill up: 30 entries of 1/60 s sum to 0.5 s, and 30 / 0.5 is 60. After the
  // first 15 the sum was 0.25 s, which gave 120.
  Steps(15);
  EXPECT_NEAR(meter->GetFrameRate(), 60, 1);
}

TEST_F(Startup, PermissionAnswersOtherThanGrantedAreRefusals) {
  engine::PlatformServices services;
  auto* manager = GameObject::Create("Anything")->AddComponent<PermissionManager>();
  EXPECT_EQ(manager->gameObject()->name, "PermissionManager");
  manager->PermissionRequestCallbackInternal("PERMISSION_GRANTED");  // nothing waits yet
  struct Case {
    const char* answer;
    bool granted;
  };
  // Only the exact text grants: an empty answer and the same word in lower case both count as
  // refusals.
  for (const Case& c : {Case{"PERMISSION_GRANTED", true}, Case{"PERMISSION_DENIED", false}, Case{"", false},
                        Case{"permission_granted", false}}) {
    int calls = 0;
    // Starts as the opposite of the expected answer, so a callback that never ran can't pass the
    // check.
    bool result = !c.granted;
    // Captures this pass's locals by reference, so it has to be answered before the pass ends.
    manager->callback = [&](bool aGranted) {
      ++calls;
      result = aGranted;
    };
    manager->PermissionRequestCallbackInternal(c.answer);
    EXPECT_EQ(calls, 1) << c.answer;
    EXPECT_EQ(result, c.granted) << c.answer;
  }
  // The later component's object is removed and the first manager stays the instance, with the
  // callbacks it holds.
  engine::Ref<GameObject> second = GameObject::Create("Second");
  second->AddComponent<PermissionManager>();
  Steps(1);
  EXPECT_FALSE(second);
  EXPECT_EQ(PermissionManager::GetInstance(), manager);
}

}  // namespace
