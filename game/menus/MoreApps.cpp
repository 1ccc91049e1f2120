/*
 * Fills the more-apps panel in steps that wait for downloads. BuildMenu shows the loading sign and
 * uses finished rows, the kept list or a new download; BuildAppMenu turns the list into rows and
 * starts a picture download for each; SetAppImage counts the arrivals, and WaitForLoading reveals
 * the panel once loadedAppCount equals appCount. A store or trailer button stores its address,
 * then hands the age gate the action that opens it. moreAppsJson is static and so shared between
 * panels, while appDataLoaded belongs to one panel and its rows.
 */
#include "game/menus/MoreApps.h"

#include "engine/core/Log.h"
#include "engine/data/Instantiate.h"
#include "game/menus/AgeGate.h"
#include "game/menus/PublisherSite.h"

ENGINE_DEFINE_TYPE(MoreAppsEntry, "MoreAppsEntry", engine::Behaviour)
ENGINE_DEFINE_TYPE(MoreApps, "MoreApps", engine::Behaviour)

nlohmann::ordered_json MoreApps::moreAppsJson;

void MoreAppsEntry::Describe(engine::TypeBuilder<MoreAppsEntry>& t) {
  t.Field("image", &MoreAppsEntry::image);
  t.Field("storeButton", &MoreAppsEntry::storeButton);
  t.Field("trailerButton", &MoreAppsEntry::trailerButton);
  t.Field("appId", &MoreAppsEntry::appId);
  t.Field("storeURL", &MoreAppsEntry::storeURL);
  t.Field("trailerURL", &MoreAppsEntry::trailerURL);
}

void MoreApps::Describe(engine::TypeBuilder<MoreApps>& t) {
  t.Field("moreAppsContainer", &MoreApps::moreAppsContainer);
  t.Field("moreAppsButton", &MoreApps::moreAppsButton);
  t.Field("moreAppsPanel", &MoreApps::moreAppsPanel);
  t.Field("loading", &MoreApps::loading);
  t.Field("failed", &MoreApps::failed);
  t.Field("ageGate", &MoreApps::ageGate);
  t.Operation("Activate", &MoreApps::Activate);
  t.Operation("BuildMenu", &MoreApps::BuildMenu);
  t.Operation("OpenStoreURL", &MoreApps::OpenStoreURL);
  t.Operation("OpenTrailerURL", &MoreApps::OpenTrailerURL);
  t.Operation("FailedDownloading", &MoreApps::FailedDownloading);
  t.Operation("Deactivate", &MoreApps::Deactivate);
  t.Operation("CancelMoreApps", &MoreApps::CancelMoreApps);
}

std::string MoreApps::JSON_LOCATION() { return PublisherSite::Url(kCatalogueFile); }

namespace {

void SetShown(const engine::Ref<engine::GameObject>& aObject, bool aShown) {
  if (aObject) aObject->SetActive(aShown);
}

// The four text members of an entry, or false when one is missing or not text.
struct EntryTexts {
  std::string appID, imageURL, storeURL, trailerURL;
};
// Stops at the first bad member, so after false aOut may be half filled and must be dropped. An
// appID given as the number 42 is refused, not converted.
bool ReadEntry(const nlohmann::ordered_json& aEntry, EntryTexts& aOut) {
  if (!aEntry.is_object()) return false;
  for (auto [name, target] :
       {std::pair{"appID", &aOut.appID}, std::pair{"imageURL", &aOut.imageURL},
        std::pair{"androidStorePageURL", &aOut.storeURL}, std::pair{"trailerURL", &aOut.trailerURL}}) {
    const auto member = aEntry.find(name);
    if (member == aEntry.end() || !member->is_string()) return false;
    *target = member->get<std::string>();
  }
  return true;
}

}  // namespace

void MoreApps::Awake() {
  ShowPanel(false);
  appDataLoaded = false;
}

void MoreApps::ShowPanel(bool aShown) {
  if (!moreAppsPanel) return;
  moreAppsPanel->alpha = aShown ? 1.0f : 0.0f;
  moreAppsPanel->blocksRaycasts = aShown;
}

void MoreApps::BuildMenu() {
  SetShown(loading, true);
  gameObject()->SetActive(true);
  // Input is blocked while the panel is still transparent. BackButtonController::Back reads the
  // same flag, so the back key can cancel a panel that is loading or has failed.
  if (moreAppsPanel) moreAppsPanel->blocksRaycasts = true;
  appCount = 0;
  loadedAppCount = 0;
  // True after Deactivate, which hides the panel but keeps its rows; CancelMoreApps clears the
  // flag, so the next opening builds them again.
  if (appDataLoaded) {
    if (moreAppsPanel) moreAppsPanel->alpha = 1.0f;
    SetShown(loading, false);
  } else if (!moreAppsJson.is_null()) {
    BuildAppMenu(moreAppsJson);
  } else {
    StartCoroutine(FileDownloader::DownloadJSON(
        JSON_LOCATION(), [this](const nlohmann::ordered_json& aJson) { BuildAppMenu(aJson); },
        [this]() { FailedDownloading(); }));
  }
}

void MoreApps::BuildAppMenu(const nlohmann::ordered_json& aJson) {
  // On the first build aJson is the whole catalogue, and the value under APP_KEY is kept. On later
  // builds aJson is that list itself, so the lookup must be skipped.
  if (moreAppsJson.is_null()) {
    const auto list = aJson.is_object() ? aJson.find(APP_KEY) : aJson.end();
    if (!aJson.is_object() || list == aJson.end()) {
      engine::Log::Warning(std::string("MoreApps: the catalogue has no list for ") + APP_KEY);
      return;
    }
    moreAppsJson = *list;
  }
  moreAppsSections.clear();
  appCount = 0;
  // Only the values are read, in the order they stand, so an object of entries reads like a list.
  const nlohmann::ordered_json entries = moreAppsJson.is_structured() ? moreAppsJson : nlohmann::ordered_json::array();
  for (const nlohmann::ordered_json& entry : entries) {
    EntryTexts texts;
    if (!ReadEntry(entry, texts)) {
      // Skipped rows are not counted, so the panel does not wait for a picture nobody asked for.
      engine::Log::Warning(
          "MoreApps: skipped an entry without the four texts appID, imageURL, "
          "androidStorePageURL and trailerURL");
      continue;
    }
    if (!moreAppsButton) break;
    engine::GameObject* copy = engine::Instantiate(moreAppsButton.Get(), moreAppsContainer.Get());
    auto* row = copy->GetComponent<MoreAppsEntry>();
    // Copies of one template lack the component alike, so the loop ends instead of trying the next
    // entry.
    if (row == nullptr) {
      engine::Log::Warning("MoreApps: the row template has no MoreAppsEntry");
      engine::Destroy(copy);
      break;
    }
    ++appCount;
    row->appId = texts.appID;
    StartCoroutine(FileDownloader::DownloadImage(texts.imageURL, row->appId,
                                                 [this](const ImageData& aImage) { SetAppImage(aImage); }));
    row->storeURL = texts.storeURL;
    row->trailerURL = texts.trailerURL;
    const engine::Ref<MoreAppsEntry> handle(row);
    if (row->storeButton) row->storeButton->onClick.AddListener([this, handle] { ViewStorePage(handle.Get()); });
    if (row->trailerButton) row->trailerButton->onClick.AddListener([this, handle] { ViewTrailer(handle.Get()); });
    moreAppsSections.push_back(handle);
    copy->SetActive(true);
  }
  appDataLoaded = true;
  // Started after the loop, when appCount is final. Started earlier, a list of three could reveal
  // the panel at 1 == 1 with two rows still to come.
  StartCoroutine(WaitForLoading());
}

// Failed pictures do not hold this up: DownloadImage delivers a sprite for them too, so five rows
// give five arrivals.
engine::Routine MoreApps::WaitForLoading() {
  while (loadedAppCount != appCount) co_await engine::WaitForNextFrame();
  if (moreAppsPanel) moreAppsPanel->alpha = 1.0f;
  SetShown(loading, false);
}

void MoreApps::SetAppImage(const ImageData& aImageData) {
  // Matched by app id and not by position, as the pictures may arrive in any order.
  for (const engine::Ref<MoreAppsEntry>& row : moreAppsSections) {
    if (row && row->appId == aImageData.key) {
      if (row->image) row->image->sprite = aImageData.sprite;
      break;
    }
  }
  // Counted even when no row matches, or WaitForLoading would never end.
  ++loadedAppCount;
}

void MoreApps::AskGate(std::function<void()> aPassAction) {
  // Without a gate nothing opens.
  if (!ageGate) return;
  ageGate->isMoreApps = true;
  ageGate->Activate(std::move(aPassAction), nullptr, nullptr);
}

void MoreApps::ViewStorePage(MoreAppsEntry* aMoreAppsButton) {
  if (aMoreAppsButton == nullptr) return;
  // Stored before the gate is asked, because OpenStoreURL takes no argument and opens what this
  // field holds when the gate is passed.
  currentStoreURL = aMoreAppsButton->storeURL;
  AskGate([this] { OpenStoreURL(); });
}

void MoreApps::ViewTrailer(MoreAppsEntry* aMoreAppsButton) {
  if (aMoreAppsButton == nullptr) return;
  currentTrailerURL = aMoreAppsButton->trailerURL;
  AskGate([this] { OpenTrailerURL(); });
}

void MoreApps::OpenStoreURL() { PublisherSite::Open(currentStoreURL); }

void MoreApps::OpenTrailerURL() { PublisherSite::Open(currentTrailerURL); }

void MoreApps::FailedDownloading() {
  SetShown(failed, true);
  SetShown(loading, false);
}

void MoreApps::Deactivate() {
  ShowPanel(false);
  if (ageGate) ageGate->isMoreApps = false;
}

void MoreApps::CancelMoreApps() {
  SetShown(failed, false);
  SetShown(loading, false);
  // Stopped before the count is zeroed, so that no late picture raises it and no late catalogue
  // builds rows.
  StopAllCoroutines();
  Deactivate();
  appDataLoaded = false;
  loadedAppCount = 0;
  moreAppsSections.clear();
  if (moreAppsContainer) {
    for (engine::Transform* child : moreAppsContainer->children()) engine::Destroy(child->gameObject());
  }
}
