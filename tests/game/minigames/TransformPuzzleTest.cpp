// The transform puzzle: the four pieces laid out by the story action from their measured sizes, and the robot's
// lines.

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/PositionPuzzle.h"
#include "game/minigames/PuzzleBot.h"
#include "game/sound/StoryTimeSoundManager.h"
#include "MiniGameTestSupport.h"

namespace {

// A piece, or a part of one by its path under the piece ("TopRight/Ghost"), active or not.
engine::GameObject* Piece(const std::string& aPath) {
  const size_t slash = aPath.find('/');
  engine::GameObject* piece = engine::GameObject::Find(aPath.substr(0, slash));
  if (piece == nullptr || slash == std::string::npos) return piece;
  engine::Transform* part = piece->transform()->Find(aPath.substr(slash + 1));
  return part ? part->gameObject() : nullptr;
}

void Give(const std::string& aName, float aWidth, float aHeight) {
  Piece(aName)->GetComponent<engine::SpriteRenderer>()->sprite = minigametest::PlainSprite(aWidth, aHeight);
}

// The top-left and bottom-right pieces are 6.4056 wide, the bottom-left one 5; the top-right piece is 4 wide with
// an arm 2 wide standing 2 to its right (5 in all, from -2 to 3), and an inactive and a switched-off renderer
// that do not count.
TEST(TransformPuzzleTest, PiecesOfKnownSizesLandOnTheGrid) {
  engine::LogCapture log;
  engine::Runtime runtime;
  minigametest::Install(runtime);
  ASSERT_TRUE(runtime.LoadSceneNow("Puzzle"));
  Give("TopLeft", 6.4056f, 3.0f);
  Give("TopRight", 4.0f, 2.0f);
  Give("TopRight/Arm", 2.0f, 2.0f);
  Give("TopRight/Ghost", 50.0f, 50.0f);
  Give("TopRight/Off", 50.0f, 50.0f);
  Give("BottomLeft", 5.0f, 3.0f);
  Give("BottomRight", 6.4056f, 3.0f);
  runtime.Step(minigametest::kDt);

  const struct {
    const char* piece;
    float x, y;
  } cases[] = {{"TopLeft", -3.2028f, 1.5f},
               {"TopRight", 2.535f, 1.0f},
               {"BottomLeft", -3.9056f, -1.5f},
               {"BottomRight", 3.2378f, -1.5f}};
  for (const auto& c : cases) {
    const engine::Vector3 position = Piece(c.piece)->transform()->position();
    EXPECT_NEAR(position.x, c.x, 1e-4) << c.piece;
    EXPECT_NEAR(position.y, c.y, 1e-4) << c.piece;
    EXPECT_FLOAT_EQ(position.z, 0.0f) << c.piece;
  }
  // The 6.4056 piece's left edge is on the picture's left edge and its right edge on the centre line.
  const engine::Bounds topLeft = Piece("TopLeft")->GetComponent<engine::SpriteRenderer>()->bounds();
  EXPECT_NEAR(topLeft.min().x, -6.4056f, 1e-4);
  EXPECT_NEAR(topLeft.max().x, 0.0f, 1e-4);
  EXPECT_NEAR(Piece("BottomRight")->GetComponent<engine::SpriteRenderer>()->bounds().min().x, 0.035f, 1e-4);
  ASSERT_FALSE(log.Entries().empty());
  EXPECT_EQ(log.Entries().back().message, "6.4056");
}

TEST(TransformPuzzleTest, TheRobotSaysOneOfItsLinesAndCopesWithTooFew) {
  engine::Runtime runtime;
  minigametest::Install(runtime);
  auto* bot = engine::GameObject::Create("Robot")->AddComponent<PuzzleBot>();
  auto line = [](const std::string& aName) {
    return engine::AudioClip::Create(aName, std::vector<float>(10, 0.0f), 1, 10);
  };
  // The line the "vo" channel started last ("" for none).
  auto playing = []() -> std::string {
    auto* vo = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()->FindChannel("vo");
    if (vo == nullptr || vo->oneShots().empty()) return "";
    return vo->oneShots().back().clip->name;
  };
  const struct {
    std::vector<std::string> lines;
    std::vector<std::string> heard;  // the lines that may be heard
    bool warns;
  } cases[] = {{{"a", "b", "c", "d"}, {"a", "b", "c"}, false}, {{"a", "b"}, {"a", "b"}, true}, {{}, {""}, true}};
  for (const auto& c : cases) {
    bot->voSet.clear();
    for (const std::string& name : c.lines) bot->voSet.push_back(line(name));
    for (int seed = 0; seed < 12; ++seed) {
      engine::Random::InitState(seed);
      engine::LogCapture log;
      if (auto* vo = Tarnwick::StoryTime::StoryTimeSoundManager::GetInstance()->FindChannel("vo")) vo->Stop();
      bot->PlayBotVO();
      EXPECT_NE(std::find(c.heard.begin(), c.heard.end(), playing()), c.heard.end()) << playing();
      const bool warned = !log.Entries().empty() && log.Entries().front().level == engine::LogLevel::Warning;
      EXPECT_EQ(warned, c.warns) << c.lines.size();
    }
  }
}

}  // namespace
