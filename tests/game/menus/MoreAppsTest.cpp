// The more-apps panel against a catalogue served over HTTP on 127.0.0.1: rows built in the catalogue's order,
// pictures paired by appID, the panel shown only once the last picture is in, every failure of the download,
// and the links that wait for the parental gate.

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlatformServices.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/menus/AgeGate.h"
#include "game/menus/MenuTypes.h"
#include "game/menus/MoreApps.h"
#include "game/menus/PublisherSite.h"
#include "game/menus/Settings.h"
#include "tests/engine/platform/StepUntil.h"
#include "tests/support/LocalServer.h"
#include "tests/support/RecordingOpener.h"

namespace {

// Runs the panel against a real local server, so requests travel through the platform's web
// service and answers arrive from other threads. The fixture registers the routes, starts the
// server, then builds the panel, a row template, the gate and the settings page by hand. A test
// fills in the catalogue, activates the panel and steps platform and runtime together until a
// condition holds. Waiting is bounded by real time, since a download takes no fixed number of
// frames. The catalogue is kept in a static member, which must be cleared wherever a fresh
// download is wanted.
constexpr double kDt = 1.0 / 60.0;
using engine::GameObject;

using gearlings::testing::RecordingOpener;

// A square PNG of aSide pixels, so that a row's picture tells which download it came from.
std::string Png(int aSide) {
  const std::vector<uint8_t> bytes = engine::Texture2D(aSide, aSide).EncodeToPNG();
  // Built from a pair of iterators, so zero bytes inside the PNG do not cut the string short.
  return {bytes.begin(), bytes.end()};
}

std::string Entry(const std::string& aId, const std::string& aImage) {
  return R"({"appID": ")" + aId + R"(", "imageURL": ")" + aImage + R"(", "androidStorePageURL": "https://store.test/)" +
         aId + R"(", "trailerURL": "https://video.test/)" + aId + R"(", "extra": 1})";
}

class MoreAppsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterMenuTypes();
    // The kept catalogue is static, so without this a test would reuse the one downloaded by the
    // test before it.
    MoreApps::moreAppsJson = nullptr;
    // Status and body are read when the request arrives, so a test can change both between
    // activations without touching the route.
    server.Get("/moreapps/moreApps.json", [this](const httplib::Request&, httplib::Response& aResponse) {
      ++catalogueRequests;
      aResponse.status = catalogueStatus;
      aResponse.set_content(catalogue, "application/json");
    });
    // The number in the path is the size of the picture: /img/4.png answers with 4 by 4 pixels. A
    // path such as /missing.png matches no route and fails.
    server.Get(R"(/img/(\d+)\.png)", [this](const httplib::Request& aRequest, httplib::Response& aResponse) {
      ++pictureRequests;
      // For 9 the handler polls every millisecond and gives up after 5000 rounds, so a test that
      // fails early cannot leave it waiting for ever.
      const int side = std::stoi(aRequest.matches[1]);
      // The 9-pixel picture is held back until the test lets it go.
      for (int i = 0; side == 9 && !releaseSlow && i < 5000; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      aResponse.set_content(Png(side), "image/png");
    });
    // Started after both routes are registered; the port is known only from here on, which is why
    // the base address is built next.
    local = std::make_unique<gearlings::testing::LocalServer>(server);
    base = "http://127.0.0.1:" + std::to_string(local->port());
    PublisherSite::SetBaseUrl(base);
    engine::PlatformConfig config;
    config.web.noProxy = "*";
    platform = std::make_unique<engine::PlatformServices>(std::move(config), std::make_unique<RecordingOpener>(opened));

    GameObject* root = GameObject::Create("MoreApps");
    GameObject* panel = GameObject::Create("Panel", root);
    panel->AddComponent<engine::CanvasGroup>();
    GameObject* container = GameObject::Create("Rows", panel);
    // The template sits beside the panel, not in the rows' container, so the container's children
    // are the built rows alone.
    GameObject* row = GameObject::Create("RowTemplate", root);
    auto* entry = row->AddComponent<MoreAppsEntry>();
    entry->image = row->AddComponent<engine::Image>();
    // The fixture keeps this pointer to recognise a row whose picture was never replaced.
    templatePicture = std::make_shared<engine::Sprite>();
    entry->image->sprite = templatePicture;
    entry->storeButton = GameObject::Create("Store", row)->AddComponent<engine::Button>();
    entry->trailerButton = GameObject::Create("Trailer", row)->AddComponent<engine::Button>();
    row->SetActive(false);

    GameObject* gateObject = GameObject::Create("Gate");
    gate = gateObject->AddComponent<AgeGate>();
    // A tenth of a second is 6 frames, so the 20 frames stepped after an answer are enough for the
    // verdict.
    gate->verifyDelay = 0.1f;
    settings = GameObject::Create("SettingsPage")->AddComponent<Settings>();
    settings->ageGateCanvas = gateObject;
    settings->settingsCanvas = GameObject::Create("SettingsCanvas");
    settings->settingsCanvas->SetActive(false);
    gate->settings = settings;
    gateObject->SetActive(false);

    root->SetActive(false);  // wakes once its fields are set, as when loaded from a scene
    panelComponent = root->AddComponent<MoreApps>();
    panelComponent->moreAppsContainer = container->transform();
    panelComponent->moreAppsButton = row;
    panelComponent->moreAppsPanel = panel->GetComponent<engine::CanvasGroup>();
    panelComponent->loading = GameObject::Create("Loading", root);
    panelComponent->failed = GameObject::Create("Failed", root);
    panelComponent->failed->SetActive(false);
    panelComponent->ageGate = gate;
    // Activated after the last field is set, because the component may use its fields as soon as
    // it wakes.
    root->SetActive(true);
    Step();
  }
  void TearDown() override {
    // Lets a handler that still holds the 9-pixel picture finish now; otherwise stopping the
    // server could wait for its polling to run out.
    releaseSlow = true;
    PublisherSite::SetBaseUrl("");
  }

  // Both halves are needed in each frame: the web requests belong to the platform, the panel and
  // the gate to the runtime.
  void Step() {
    platform->Step(kDt);
    runtime.Step(kDt);
  }
  // Steps until aDone holds (false after a bound of real time).
  template <typename Done>
  bool StepUntil(Done&& aDone) {
    // The helper is named in full because this member hides it, and it is handed the fixture's
    // Step as its way to advance.
    return engine::test::StepUntil([this] { Step(); }, std::forward<Done>(aDone));
  }
  bool Shown() const { return panelComponent->moreAppsPanel->alpha == 1.0f; }
  // The last condition is for a catalogue without a list for this app: the panel is neither shown
  // nor failed then, and just the end of the requests tells that nothing more will come.
  bool Settled() const {
    return Shown() || panelComponent->failed->activeSelf() || platform->web().pendingCount() == 0;
  }
  std::vector<std::string> RowIds() const {
    std::vector<std::string> ids;
    for (const auto& row : panelComponent->moreAppsSections) ids.push_back(row->appId);
    return ids;
  }
  // Gives the width of the row's picture, or 0 while it is still the template's. The sprites are
  // compared by pointer, so a replacement of whatever size counts as a new picture.
  int PictureSide(size_t aRow) const {
    const auto& sprite = panelComponent->moreAppsSections.at(aRow)->image->sprite;
    return sprite == templatePicture ? 0 : static_cast<int>(sprite->rect.width);
  }

  // Declared before the local server that runs it, so it is destroyed after it.
  httplib::Server server;
  std::unique_ptr<gearlings::testing::LocalServer> local;
  std::string base;
  std::string catalogue;
  int catalogueStatus = 200;
  // Raised by the server's handlers and read by the test on its own thread, hence atomic.
  std::atomic<int> catalogueRequests = 0;
  std::atomic<int> pictureRequests = 0;
  // Set by the test and polled by a handler on another thread.
  std::atomic<bool> releaseSlow = false;
  std::vector<std::string> opened;
  std::unique_ptr<engine::PlatformServices> platform;
  engine::Runtime runtime;
  MoreApps* panelComponent = nullptr;
  AgeGate* gate = nullptr;
  Settings* settings = nullptr;
  std::shared_ptr<engine::Sprite> templatePicture;
};

TEST_F(MoreAppsTest, RowsFollowTheCatalogueAndThePanelShowsOnlyOnceTheLastPictureIsIn) {
  // The list of the other app comes first and must give no row. The middle entry of this app's
  // list asks for the held-back picture, so the answers cannot arrive in the order of the rows.
  catalogue = R"({"otherapp": [)" + Entry("x", base + "/img/2.png") + R"(], "skelpwind": [)" +
              Entry("a", base + "/img/4.png") + "," + Entry("b", base + "/img/9.png") + "," +
              Entry("c", base + "/img/6.png") + "]}";
  panelComponent->Activate();
  EXPECT_TRUE(panelComponent->loading->activeSelf());
  EXPECT_TRUE(panelComponent->moreAppsPanel->blocksRaycasts);
  // Two is as far as the count can go while the 9-pixel picture is held, so this stops at a stable
  // point.
  ASSERT_TRUE(StepUntil([&] { return panelComponent->loadedAppCount == 2; }));
  // The rows are already complete, including the one whose picture has not arrived.
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(panelComponent->appCount, 3);
  EXPECT_FALSE(Shown()) << "one picture is still on its way";
  EXPECT_TRUE(panelComponent->loading->activeSelf());
  releaseSlow = true;
  ASSERT_TRUE(StepUntil([&] { return Shown(); }));
  EXPECT_FALSE(panelComponent->loading->activeSelf());
  // The sizes 4, 9 and 6 follow the rows although 9 came last, so pictures are matched by entry
  // and not by arrival.
  EXPECT_EQ(PictureSide(0), 4);
  EXPECT_EQ(PictureSide(1), 9);
  EXPECT_EQ(PictureSide(2), 6);
  EXPECT_EQ(panelComponent->moreAppsSections[2]->storeURL, "https://store.test/c");
  EXPECT_EQ(panelComponent->moreAppsSections[2]->trailerURL, "https://video.test/c");
  EXPECT_EQ(panelComponent->moreAppsContainer->children().size(), 3u);
}

// What the catalogue's server answers, and what the panel shows for it.
TEST_F(MoreAppsTest, EveryFailureOfTheCatalogueShowsItsOutcome) {
  struct Case {
    const char* name;
    int status;
    std::string body;
    bool serverDown;
    bool failedShown;
    bool loadingShown;
  };
  // The body sent with status 500 is the one that succeeds in the last row, so the status alone
  // must cause the failure. The hundred nested brackets are valid JSON and are refused for their
  // depth. A catalogue that lacks this app's list is no failure: the loading sign simply stays.
  const std::vector<Case> cases = {
      {"server down", 200, "", true, true, false},
      {"server error", 500, R"({"skelpwind": []})", false, true, false},
      {"not JSON", 200, "<html>moved</html>", false, true, false},
      {"nested too deeply", 200, std::string(100, '[') + std::string(100, ']'), false, true, false},
      {"no list for this app", 200, R"({"otherapp": []})", false, false, true},
      {"an empty list", 200, R"({"skelpwind": []})", false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MoreApps::moreAppsJson = nullptr;
    catalogueStatus = c.status;
    catalogue = c.body;
    // A port that was free a moment ago stands for a server that is down.
    if (c.serverDown) PublisherSite::SetBaseUrl("http://127.0.0.1:9");
    // Drops what the row before left in the panel, so the next activation starts a new attempt
    // instead of showing an old outcome.
    panelComponent->CancelMoreApps();
    panelComponent->Activate();
    ASSERT_TRUE(StepUntil([&] { return Settled(); }));
    // The requests may have ended before the panel has reacted, so it gets a few more frames to
    // show the result.
    for (int i = 0; i < 3; ++i) Step();
    EXPECT_EQ(panelComponent->failed->activeSelf(), c.failedShown);
    EXPECT_EQ(panelComponent->loading->activeSelf(), c.loadingShown);
    EXPECT_TRUE(panelComponent->moreAppsSections.empty());
    // Undoes the unreachable address of the first row before the next one runs.
    PublisherSite::SetBaseUrl(base);
  }
}

// An entry without its four texts is skipped and not waited for; a repeated appID gives the first row both
// pictures; a picture that does not download still ends its wait.
TEST_F(MoreAppsTest, SkippedEntriesRepeatedIdsAndMissingPicturesStillShowThePanel) {
  // The list is an object here instead of an array, and its members must keep the order of the
  // text: sorted by key, "four" would come first and put d ahead of both a rows. The second member
  // lacks its two links and is left out.
  catalogue = R"({"skelpwind": {"one": )" + Entry("a", base + "/img/4.png") +
              R"(, "two": {"appID": "half", "imageURL": "x"}, "three": )" + Entry("a", base + "/img/6.png") +
              R"(, "four": )" + Entry("d", base + "/missing.png") + "}}";
  panelComponent->Activate();
  ASSERT_TRUE(StepUntil([&] { return Shown(); }));
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"a", "a", "d"}));
  // Four members less the skipped one. Counting that one as well would leave the panel waiting for
  // a picture nobody requests.
  EXPECT_EQ(panelComponent->appCount, 3);
  // The failed download and both pictures of the repeated appID are counted; otherwise the total
  // of three would not be reached.
  EXPECT_EQ(panelComponent->loadedAppCount, 3);
  EXPECT_TRUE(PictureSide(0) == 4 || PictureSide(0) == 6) << "the later of the two pictures";
  EXPECT_EQ(PictureSide(1), 0) << "the second row keeps the template's picture";
  EXPECT_NE(PictureSide(2), 0) << "a placeholder for the picture that failed";
}

// Closed with Deactivate, the panel opens again at once; cancelled, it rebuilds its rows from the catalogue it
// kept, downloading only the pictures again.
TEST_F(MoreAppsTest, ReopeningUsesTheRowsOrTheCatalogueItKept) {
  catalogue = R"({"skelpwind": [)" + Entry("a", base + "/img/4.png") + "," + Entry("b", base + "/img/5.png") + "]}";
  panelComponent->Activate();
  ASSERT_TRUE(StepUntil([&] { return Shown(); }));
  panelComponent->Deactivate();
  EXPECT_EQ(panelComponent->moreAppsPanel->alpha, 0.0f);
  EXPECT_FALSE(panelComponent->moreAppsPanel->blocksRaycasts);
  panelComponent->Activate();
  // Checked without a step in between, so no download can have taken part.
  EXPECT_TRUE(Shown()) << "at once";
  EXPECT_EQ(pictureRequests, 2);

  panelComponent->CancelMoreApps();
  Step();
  EXPECT_TRUE(panelComponent->moreAppsContainer->children().empty());
  panelComponent->Activate();
  // Waiting is needed this time, because the rows are new and their pictures have to be fetched
  // again.
  ASSERT_TRUE(StepUntil([&] { return Shown(); }));
  EXPECT_EQ(RowIds(), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(catalogueRequests, 1) << "the catalogue is fetched once a run";
  // Two pictures from the first opening and two from the rebuilt rows, while the catalogue's count
  // stayed at one.
  EXPECT_EQ(pictureRequests, 4);
}

// The store and trailer buttons open the gate; the link leaves only on a pass, and the gate keeps its own flags.
TEST_F(MoreAppsTest, LinksWaitForTheParentalGate) {
  catalogue = R"({"skelpwind": [)" + Entry("a", base + "/img/4.png") + "]}";
  panelComponent->Activate();
  ASSERT_TRUE(StepUntil([&] { return Shown(); }));
  MoreAppsEntry* row = panelComponent->moreAppsSections[0].Get();
  // Thirty years back is well past the boundary; in 2026 this types 1996.
  const std::string grownUp = std::to_string(AgeGate::ThisYear() - 30);
  // Types a year, checks it and steps 20 frames, about 0.33 s against a delay of 0.1 s, so the
  // verdict has fallen when it returns.
  const auto answerGate = [&](const std::string& aYear) {
    for (char digit : aYear) gate->AppendNumber(std::string(1, digit));
    gate->ActivateAgeCheck();
    for (int i = 0; i < 20; ++i) Step();
  };

  // Settings opens the gate and sets its flag; the row's button then supplies the link that waits
  // for the verdict.
  settings->OpenAgeGateMoreApps();
  row->storeButton->Press();
  EXPECT_TRUE(gate->gameObject()->activeSelf());
  EXPECT_TRUE(gate->isMoreApps);
  gate->XButton();
  EXPECT_TRUE(opened.empty()) << "closing the gate opens nothing";

  settings->OpenAgeGateMoreApps();
  row->storeButton->Press();
  // 2020 lies after the year of coming of age, which is 2008 in 2026, so the gate refuses it.
  answerGate("2020");
  EXPECT_TRUE(opened.empty()) << "a failed gate opens nothing";

  settings->OpenAgeGateMoreApps();
  row->storeButton->Press();
  answerGate(grownUp);
  settings->OpenAgeGateMoreApps();
  row->trailerButton->Press();
  answerGate(grownUp);
  // Exactly two links in the order of the presses: the closed and the failed attempts left nothing
  // behind that a later pass could open.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://store.test/a", "https://video.test/a"}));

  settings->OpenAgeGate();  // the gate's own flag: a pass opens the settings page, not the link
  row->storeButton->Press();
  answerGate(grownUp);
  EXPECT_EQ(opened.size(), 2u);
  EXPECT_TRUE(settings->settingsCanvas->activeSelf());
  panelComponent->Deactivate();
  EXPECT_FALSE(gate->isMoreApps);
}

}  // namespace
