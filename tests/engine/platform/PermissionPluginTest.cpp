/*
 * Runs the desktop permission plugin on simulated frames and checks when it answers and with what
 * text. Each request is answered through its callback from a later Step, once the configured delay
 * has passed, and the next request is made only after that.
 */
#include <gtest/gtest.h>

#include "engine/platform/PermissionPlugin.h"

namespace engine {
namespace {

struct AnswerCase {
  const char* name;
  std::vector<std::string> configured;
  std::vector<std::string> expected;  // answers to three requests in a row
};

class PermissionPluginTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PermissionPluginTest, AnswersEachRequestLaterWithTheConfiguredText) {
  PermissionPluginConfig config;
  // An empty list leaves the config's own default answers in place, which is what the first case
  // tests.
  if (!GetParam().configured.empty()) config.answers = GetParam().configured;
  config.answerDelaySeconds = 0.5;
  DesktopPermissionPlugin plugin(config);
  std::vector<std::string> answers;
  for (size_t request = 0; request < GetParam().expected.size(); ++request) {
    plugin.GrantPermission(0, [&](const std::string& aMessage) { answers.push_back(aMessage); });
    EXPECT_TRUE(answers.size() == request) << "never answered inside the call";
    // Half a second is 30 frames of 1/60 s: after 29 frames (about 0.483 s) no answer may have
    // come, and the next frame brings it.
    for (int frame = 0; frame < 29; ++frame) plugin.Step(1.0 / 60.0);
    EXPECT_EQ(answers.size(), request) << "not before the delay";
    plugin.Step(1.0 / 60.0);
    ASSERT_EQ(answers.size(), request + 1);
  }
  EXPECT_EQ(answers, GetParam().expected);
}

// Answers are taken in order and the last one repeats, so two configured texts serve three
// requests.
INSTANTIATE_TEST_SUITE_P(
    Answers, PermissionPluginTest,
    ::testing::Values(AnswerCase{"granted_by_default", {}, {"PERMISSION_GRANTED", "PERMISSION_GRANTED"}},
                      AnswerCase{"denied", {"PERMISSION_DENIED"}, {"PERMISSION_DENIED", "PERMISSION_DENIED"}},
                      AnswerCase{"granted_on_retry",
                                 {"PERMISSION_DENIED", "PERMISSION_GRANTED"},
                                 {"PERMISSION_DENIED", "PERMISSION_GRANTED", "PERMISSION_GRANTED"}}),
    [](const auto& aInfo) { return std::string(aInfo.param.name); });

}  // namespace
}  // namespace engine
