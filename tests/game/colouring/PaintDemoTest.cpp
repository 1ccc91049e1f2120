// The colouring book played headless through the player with its demo input: a page is picked, five areas are
// coloured with five crayons, the picture is saved to the gallery (the pictures folder under a fresh home) with
// the screen's size in its name and the bottom band cut, and the book is left again.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "tests/support/PlayerRun.h"

namespace {

namespace fs = std::filesystem;
using gearlings::testing::Complaints;
using gearlings::testing::kSourceContent;
using gearlings::testing::PlayerRun;

// The run's folder is also its home, so that the gallery is the Pictures folder in it.
void UseAsHome(const PlayerRun& aRun) {
  EXPECT_EQ(setenv("HOME", aRun.dir().c_str(), 1), 0);
  unsetenv("XDG_CONFIG_HOME");
  unsetenv("XDG_PICTURES_DIR");
}

std::vector<fs::path> SavedPictures(const fs::path& aHome) {
  std::vector<fs::path> saved;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(aHome / "Pictures" / "Screenshots", error)) {
    saved.push_back(entry.path());
  }
  return saved;
}

TEST(PaintDemo, ColoursAPageSavesItAndLeaves) {
  PlayerRun run("paint_demo");
  UseAsHome(run);
  ASSERT_EQ(run.Play(kSourceContent + "/Demo/paint.input.json", {"--scene", "paint", "--window", "2048x1536"}), 0);
  const fs::path home = run.dir();
  const std::string log = run.Log();
  const std::vector<std::string> complaints = Complaints(log);
  // Until the title menu exists in the content, leaving for it is refused with this one error.
  if (!fs::exists(kSourceContent + "/Scenes/TitleMenu.scene.json")) {
    ASSERT_EQ(complaints.size(), 1u);
    EXPECT_NE(complaints[0].find("\terror\tScene 'TitleMenu' couldn't be loaded"), std::string::npos);
  } else {
    EXPECT_EQ(complaints, std::vector<std::string>{});
    EXPECT_NE(log.find("\tinfo\tLoaded scene 'TitleMenu'"), std::string::npos);
  }

  const std::vector<fs::path> saved = SavedPictures(home);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].filename().string().rfind("Bot_2048x1536_", 0), 0u);
  EXPECT_NE(log.find("\tinfo\tScreenshot finished saving to " + saved[0].string()), std::string::npos);
  const auto picture = engine::Texture2D::LoadFile(saved[0]);
  ASSERT_NE(picture, nullptr);
  ASSERT_EQ(picture->width(), 2048);
  ASSERT_EQ(picture->height(), 1300);
  // Screen points the demo tapped, as rows of the saved picture (its y 0 is the screen's row 236).
  const struct {
    const char* area;
    int x, y;
    engine::Color crayon;
  } areas[] = {{"sky", 1030, 1360, {0.25f, 0.75f, 0.95f, 1}},
               {"sun", 444, 1278, {1.0f, 0.85f, 0.15f, 1}},
               {"ground", 728, 377, {0.15f, 0.65f, 0.30f, 1}},
               {"body", 930, 629, {1.0f, 0.55f, 0.10f, 1}},
               {"star", 1034, 1152, {0.93f, 0.20f, 0.18f, 1}}};
  for (const auto& area : areas) {
    SCOPED_TRACE(area.area);
    const engine::Color seen = picture->GetPixel(area.x, area.y - 236);
    EXPECT_NEAR(seen.r, area.crayon.r, 0.01f);
    EXPECT_NEAR(seen.g, area.crayon.g, 0.01f);
    EXPECT_NEAR(seen.b, area.crayon.b, 0.01f);
  }
}

// With the gamepad alone: a page picked in the chooser and the picture saved through the
// remote's menus (moves by the horizontal axis, presses by joystick button 14).
TEST(PaintDemo, TheGamepadPicksAPageAndSavesThroughTheMenus) {
  PlayerRun run("paint_gamepad");
  UseAsHome(run);
  ASSERT_EQ(
      run.Play(GEARLINGS_FIXTURES "/colouring/Input/gamepad.input.json", {"--scene", "paint", "--window", "1024x768"}),
      0);
  const fs::path home = run.dir();
  const std::string log = run.Log();
  EXPECT_NE(log.find("\tinfo\tFOUND THE NODE! Thumb1 - 2 - 1"), std::string::npos);
  EXPECT_NE(log.find("\tinfo\tFOUND THE NODE! SaveButton - 1 - 15"), std::string::npos);
  const std::vector<fs::path> saved = SavedPictures(home);
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].filename().string().rfind("Bot_1024x768_", 0), 0u);
  const auto picture = engine::Texture2D::LoadFile(saved[0]);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->width(), 1024);
  EXPECT_EQ(picture->height(), 650);
}

}  // namespace
