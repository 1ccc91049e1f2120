/*
 * Checks which addresses an Application passes on to its opener, how the real opener launches a
 * program, and which device facts the Application reports. The address table runs against a
 * recording opener, so no program is started there, while the opener tests use real paths on the
 * machine. The last test joins the platform services to a Runtime: focus changes reach the
 * application at once, but a quit request reaches the run only with the next step.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Url.h"
#include "tests/engine/platform/StepUntil.h"
#include "tests/support/RecordingOpener.h"

namespace engine {
namespace {

using gearlings::testing::RecordingOpener;

// One address and whether it may be opened. The name becomes part of the test's name, so it must
// be unique and made of letters, digits and underscores.
struct UrlCase {
  std::string name;
  std::string url;
  bool opens;
};

class OpenUrlTest : public ::testing::TestWithParam<UrlCase> {};

// A refused address must leave two traces: nothing recorded by the opener and exactly one warning.
// An accepted one must log no warning at all.
TEST_P(OpenUrlTest, OnlyWebAndMailAddressesReachTheOpener) {
  LogCapture log;
  // Declared before the application so that it outlives the opener that records into it.
  std::vector<std::string> opened;
  Application application({}, std::make_unique<RecordingOpener>(opened));
  const UrlCase& urlCase = GetParam();
  EXPECT_EQ(application.OpenURL(urlCase.url), urlCase.opens);
  if (urlCase.opens) {
    // The address has to arrive unchanged; the row in capitals, for instance, is accepted without
    // being turned into lower case.
    EXPECT_EQ(opened, std::vector<std::string>{urlCase.url});
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log.Count(LogLevel::Warning, "OpenURL refused"), 1u);
  }
}

// Two rows depend on lengths. too_long adds kMaxUrlLength letters to a 20-character prefix, so it
// is over the limit by 20. nul_inside passes its length of 22 explicitly, being 20 characters, the
// NUL and the x; without it the string would end at the NUL and become an ordinary address that
// opens.
INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenUrlTest,
    ::testing::Values(UrlCase{"https_page", "https://example.com/moreapps/google.html", true},
                      UrlCase{"http_page", "http://example.com", true},
                      UrlCase{"scheme_in_capitals", "HTTPS://EXAMPLE.COM/Store?id=1&x=$y", true},
                      UrlCase{"mail", "mailto:feedback@example.com?subject=Gearlings", true},
                      UrlCase{"file", "file:///etc/passwd", false}, UrlCase{"javascript", "javascript:alert(1)", false},
                      UrlCase{"store_scheme", "market://details?id=com.example", false},
                      UrlCase{"leading_dash", "-https://example.com", false}, UrlCase{"option", "--help", false},
                      UrlCase{"leading_space", " https://example.com", false},
                      UrlCase{"inner_space", "https://example.com/a b", false},
                      UrlCase{"line_break", "https://example.com/\n", false},
                      UrlCase{"backticks", "https://example.com/`id`", false},
                      UrlCase{"quotes", "https://example.com/\"x\"", false},
                      UrlCase{"unescaped_non_ascii", "https://example.com/caf\xc3\xa9", false},
                      UrlCase{"one_slash", "https:/example.com", false}, UrlCase{"no_host", "https:///path", false},
                      UrlCase{"scheme_only", "https:", false}, UrlCase{"empty_mail", "mailto:", false},
                      UrlCase{"no_scheme", "example.com", false}, UrlCase{"empty", "", false},
                      UrlCase{"too_long", "https://example.com/" + std::string(kMaxUrlLength, 'a'), false},
                      UrlCase{"nul_inside", std::string("https://example.com/\0x", 22), false}),
    [](const auto& aInfo) { return aInfo.param.name; });

// The real opener starts its program by absolute path with the address as one argument and no shell: a name
// full of shell syntax arrives as it is.
TEST(ProgramUrlOpenerTest, PassesTheAddressAsOneArgumentWithoutAShell) {
  // The process id keeps test runs that happen at the same time out of each other's folder.
  const std::filesystem::path folder =
      std::filesystem::path(::testing::TempDir()) / ("opener_" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // A shell would split this name at the space and the semicolon and run the commands inside it.
  // It contains no slash, so as a plain argument it names one file in the folder.
  const std::filesystem::path target = folder / "a b;$(touch pwned)`id`";
  // touch creates a file named after its argument, which lets the test read back from the folder
  // what the program received.
  ProgramUrlOpener opener("/usr/bin/touch");
  ASSERT_TRUE(opener.Open(target.string()));
  // Open returns while the program may still be running, and the opener notices its end in Step.
  // The folder can be checked only after the count has dropped to zero.
  ASSERT_TRUE(test::StepUntil([&] { opener.Step(); }, [&] { return opener.runningCount() == 0; }));
  EXPECT_TRUE(std::filesystem::exists(target));
  // One entry proves the argument was neither split nor run as a command, as either would leave
  // other files here.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
  std::filesystem::remove_all(folder);
}

// The first opener is refused for its relative program name, the second because its absolute path
// leads to no program. Each failure logs one warning, which makes the two counted below.
TEST(ProgramUrlOpenerTest, RefusesAProgramThatIsNotAnAbsolutePathOrMissing) {
  LogCapture log;
  EXPECT_FALSE(ProgramUrlOpener("touch").Open("https://example.com"));
  EXPECT_FALSE(ProgramUrlOpener("/nonexistent/xdg-open").Open("https://example.com"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "Cannot open URL"), 2u);
}

TEST(ApplicationTest, OperatingSystemCarriesTheApiLevelOnlyWhenConfigured) {
  ApplicationConfig config;
  config.androidApiLevel = 29;
  const std::string withLevel = Application(config).operatingSystem();
  // Read the way the start-up chain reads it: the text after "API-" up to the next space.
  const size_t at = withLevel.find("API-");
  // Must stop the test here: the arithmetic below makes no sense when the text was not found.
  ASSERT_NE(at, std::string::npos) << withLevel;
  // Skips the four characters of "API-" and takes what comes before the next space. With "API-" at
  // 10 and the space at 16, the length is 16 - 10 - 4 = 2. Without a later space the length
  // becomes huge and substr stops at the end of the string.
  EXPECT_EQ(withLevel.substr(at + 4, withLevel.find(' ', at) - at - 4), "29");
  EXPECT_EQ(Application().operatingSystem().find("API-"), std::string::npos);
}

TEST(ApplicationTest, DeviceFactsHaveDesktopDefaultsAndConfiguredValues) {
  const Application measured;
  EXPECT_GT(measured.systemMemorySize(), 0);
  EXPECT_EQ(measured.screenWidth(), 2048);
  EXPECT_EQ(measured.screenHeight(), 1536);
  EXPECT_FALSE(measured.platform().empty());

  ApplicationConfig config;
  config.systemMemoryMB = 599;
  config.platformName = "Android";
  // Given as a locale name, but reported below as the English name of the language.
  config.language = "fr_FR.UTF-8";
  Application configured(config);
  EXPECT_EQ(configured.systemMemorySize(), 599);
  EXPECT_EQ(configured.platform(), "Android");
  EXPECT_EQ(configured.systemLanguage(), "French");
  configured.SetScreenSize(2049, 1536);
  EXPECT_EQ(configured.screenWidth(), 2049);
  // A zero in one dimension rejects the whole call, so the width set before stays.
  configured.SetScreenSize(0, 100);
  EXPECT_EQ(configured.screenWidth(), 2049) << "a size without pixels is ignored";
}

}  // namespace
}  // namespace engine

TEST(PlatformSystemTest, FollowsTheRunsFocusAndEndsItOnQuit) {
  engine::Runtime runtime;
  engine::PlatformServices& services = engine::InstallPlatform(runtime, {});
  runtime.Step(1.0 / 60.0);
  EXPECT_TRUE(services.application().isFocused());
  runtime.SendApplicationFocus(false);
  EXPECT_FALSE(services.application().isFocused());
  runtime.SendApplicationFocus(true);
  EXPECT_TRUE(services.application().isFocused());
  services.application().Quit();
  // Quit only records the wish. The run learns of it in the next step, so code that calls Quit
  // still finishes its frame.
  EXPECT_FALSE(runtime.quitRequested());
  runtime.Step(1.0 / 60.0);
  EXPECT_TRUE(runtime.quitRequested());
}
