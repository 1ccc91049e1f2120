/*
 * Brings the game from the first scene to the title menu, looking for expansion data on the way.
 * AndroidObbChecker loads the title at once, while DownloadObbExample works as a chain that begins
 * with QuorvaneWait. When the main file is missing, InitiateObb or RetryPermissionRequest leads to
 * PermissionCallback, and a granted answer starts the fetch. From then on Update and the LoadScene
 * coroutine both watch for the data, and each can load the title. QuorvaneWait has to come first,
 * because it sets the androidVersion and expPath that the later steps read.
 */
#include "game/startup/ExpansionCheck.h"

#include <charconv>
#include <filesystem>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/data/Assets.h"
#include "engine/platform/PlatformServices.h"
#include "game/startup/PermissionManager.h"
#include "game/startup/Platform.h"

ENGINE_DEFINE_TYPE(AndroidObbChecker, "AndroidObbChecker", engine::Behaviour)
ENGINE_DEFINE_TYPE(DownloadObbExample, "DownloadObbExample", engine::Behaviour)
ENGINE_DEFINE_TYPE(PermissionButton, "PermissionButton", engine::Behaviour)

namespace {

constexpr const char* kTitleScene = "TitleMenu";
// From this API level on, Android asks for permissions while the app runs.
constexpr int kRuntimePermissionsFrom = 23;

// A reference that gives null is skipped, so callers can pass their fields without testing them.
void Show(const engine::Ref<engine::GameObject>& aObject, bool aShown) {
  if (engine::GameObject* object = aObject.Get()) object->SetActive(aShown);
}

// Null when there are no platform services, so callers test the result before using it.
engine::ExpansionDownloader* Downloader() {
  engine::PlatformServices* services = engine::PlatformServices::Current();
  return services ? &services->expansionDownloader() : nullptr;
}

// The caption table is the first resource the expansion data brings.
bool StringsResourceLoads() {
  // Passing an error_code makes the check return false instead of throwing when the path can't be
  // examined, so the loop in LoadScene simply tries again.
  std::error_code error;
  return std::filesystem::is_regular_file(engine::Assets::ContentRoot() / "Resources" / "strings.xml", error);
}

}  // namespace

void AndroidObbChecker::Describe(engine::TypeBuilder<AndroidObbChecker>& t) {
  t.Field("quorvane", &AndroidObbChecker::quorvane);
  t.Field("lumo", &AndroidObbChecker::lumo);
}

void AndroidObbChecker::Start() {
  engine::Log::Info("We are in android mode. Continue...");
  // When the Amazon flag is set, both objects stay as they are; the title menu is loaded in either
  // case.
  if (!Platform::IsAmazon()) {
    Show(quorvane, false);
    Show(lumo, false);
  }
  engine::SceneManager::LoadScene(kTitleScene);
}

void DownloadObbExample::Describe(engine::TypeBuilder<DownloadObbExample>& t) {
  t.Field("isDownloading", &DownloadObbExample::isDownloading);
  t.Field("mainPath", &DownloadObbExample::mainPath);
  t.Field("expPath", &DownloadObbExample::expPath);
  t.Field("androidVersion", &DownloadObbExample::androidVersion);
  t.Field("permissionDeniedDisplay", &DownloadObbExample::permissionDeniedDisplay);
  t.Field("loadingText", &DownloadObbExample::loadingText);
  t.Operation("InitiateObb", &DownloadObbExample::InitiateObb);
  t.Operation("RetryPermissionRequest", &DownloadObbExample::RetryPermissionRequest);
}

void DownloadObbExample::Start() {
  // The coroutine waits a second before it touches the displays, so the two calls below hide them
  // first and the loading text appears later.
  StartCoroutine(QuorvaneWait());
  Show(permissionDeniedDisplay, false);
  Show(loadingText, false);
}

// Takes the digits between "API-" and the next space. For "x API-28 y", at is 2, begin is 6 and
// end is 8, which gives 28.
int32_t DownloadObbExample::ParseApiLevel(const std::string& aDescription) {
  const size_t at = aDescription.find("API-");
  if (at == std::string::npos) return 0;
  const size_t begin = at + 4;
  // With no space after the number, find returns npos, the largest size_t, and min then picks the
  // end of the string.
  const size_t end = std::min(aDescription.find(' ', begin), aDescription.size());
  int32_t level = 0;
  const auto [rest, error] = std::from_chars(aDescription.data() + begin, aDescription.data() + end, level);
  // Both tests are needed: error catches an empty or overflowing number, while rest catches
  // trailing characters, so "API-28x" gives 0 and not 28.
  return error == std::errc() && rest == aDescription.data() + end ? level : 0;
}

engine::Routine DownloadObbExample::QuorvaneWait() {
  co_await engine::WaitForSeconds(1.0f);
  Show(loadingText, true);
  engine::PlatformServices* services = engine::PlatformServices::Current();
  // Without platform services the description is empty and the API level becomes 0, which
  // InitiateObb treats as needing no permission request.
  const std::string description = services ? services->application().operatingSystem() : std::string();
  androidVersion = ParseApiLevel(description);
  engine::Log::Info("API level " + std::to_string(androidVersion));
  engine::ExpansionDownloader* downloader = Downloader();
  const std::optional<std::string> folder = downloader ? downloader->GetExpansionFilePath() : std::nullopt;
  // A missing downloader also leaves folder empty, so the call on downloader below is never made
  // through a null pointer.
  if (!folder) co_return;
  expPath = *folder;
  const std::optional<std::string> main = downloader->GetMainOBBPath(folder);
  mainPath = main.value_or(std::string());
  if (main) {
    engine::SceneManager::LoadScene(kTitleScene);
  } else {
    // The routine ends here without a title menu; the next step comes from the permission screen
    // through InitiateObb or RetryPermissionRequest.
    Show(permissionDeniedDisplay, true);
    Show(loadingText, false);
  }
}

void DownloadObbExample::Update() {
  // PermissionCallback sets this flag, so the file lookup below costs nothing until a fetch has
  // been requested.
  if (!isDownloading) return;
  engine::ExpansionDownloader* downloader = Downloader();
  if (downloader != nullptr && downloader->GetMainOBBPath(expPath)) {
    // Cleared before the scene change, so a later frame doesn't request the title again from here.
    isDownloading = false;
    engine::SceneManager::LoadScene(kTitleScene);
  }
}

void DownloadObbExample::AskPermission() {
  PermissionManager* manager = PermissionManager::GetInstance();
  if (manager == nullptr) {
    engine::Log::Warning("DownloadObbExample: there is no PermissionManager to ask for the storage permission");
    return;
  }
  // The answer may come after this component is gone. The callback therefore holds a Ref and looks
  // the component up again instead of capturing a bare this pointer.
  engine::Ref<DownloadObbExample> self(this);
  manager->AskPermission(AndroidPermissions::writeExternalStorage, [self](bool aResult) {
    if (DownloadObbExample* live = self.Get()) live->PermissionCallback(aResult);
  });
}

// Level 22 goes straight to PermissionCallback as if granted, while level 23 asks first and gets
// there when the manager delivers the answer.
void DownloadObbExample::InitiateObb() {
  if (androidVersion >= kRuntimePermissionsFrom) {
    AskPermission();
  } else {
    PermissionCallback(true);
  }
}

void DownloadObbExample::RetryPermissionRequest() {
  // Below level 23 there is no request to repeat, so the screen stays unchanged.
  if (androidVersion < kRuntimePermissionsFrom) return;
  Show(permissionDeniedDisplay, false);
  Show(loadingText, true);
  AskPermission();
}

// Both routes meet here: the direct call for older API levels and the manager's answer. A refusal
// brings the permission screen back, from which the request can be repeated.
void DownloadObbExample::PermissionCallback(bool aResult) {
  if (!aResult) {
    Show(permissionDeniedDisplay, true);
    Show(loadingText, false);
    return;
  }
  // The permission screen goes while the data comes.
  Show(permissionDeniedDisplay, false);
  Show(loadingText, true);
  if (engine::ExpansionDownloader* downloader = Downloader()) downloader->FetchOBB();
  StartCoroutine(LoadScene());
  // From the next Update on, the main file is looked for in expPath.
  isDownloading = true;
}

// The wait comes before the test, so the title is loaded at least half a second after the fetch
// was requested, even if the table is already there.
engine::Routine DownloadObbExample::LoadScene() {
  do {
    co_await engine::WaitForSeconds(0.5f);
  } while (!StringsResourceLoads());
  engine::SceneManager::LoadScene(kTitleScene);
}

void PermissionButton::Describe(engine::TypeBuilder<PermissionButton>& t) {
  t.Field("downloader", &PermissionButton::downloader);
  t.Operation("Activate", &PermissionButton::Activate);
}

// Passes the press on to the downloader component, and does nothing when the reference gives null.
void PermissionButton::Activate() {
  if (DownloadObbExample* live = downloader.Get()) live->InitiateObb();
}
