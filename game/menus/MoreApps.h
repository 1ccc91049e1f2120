#pragma once
// The panel of the publisher's other apps. The catalogue is fetched once a run from the publisher's site and
// kept; each entry of this app's list becomes a row (a copy of the row template) with a picture fetched on its
// own, a store button and a trailer button, both of which lead out of the app only through the parental gate.
// The panel shows once every picture has arrived.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/menus/FileDownloader.h"

class AgeGate;

class MoreAppsEntry : public engine::Behaviour {
 public:
  ENGINE_TYPE(MoreAppsEntry)
  static void Describe(engine::TypeBuilder<MoreAppsEntry>& t);
  engine::Ref<engine::Image> image;
  engine::Ref<engine::Button> storeButton;
  engine::Ref<engine::Button> trailerButton;
  std::string appId;
  std::string storeURL;
  std::string trailerURL;
};

class MoreApps : public engine::Behaviour {
 public:
  ENGINE_TYPE(MoreApps)
  static void Describe(engine::TypeBuilder<MoreApps>& t);

  static constexpr const char* APP_KEY = "skelpwind";
  static constexpr const char* kCatalogueFile = "/moreapps/moreApps.json";
  // The catalogue's address under the publisher's site.
  static std::string JSON_LOCATION();

  engine::Ref<engine::Transform> moreAppsContainer;
  engine::Ref<engine::GameObject> moreAppsButton;
  engine::Ref<engine::CanvasGroup> moreAppsPanel;
  engine::Ref<engine::GameObject> loading;
  engine::Ref<engine::GameObject> failed;
  engine::Ref<AgeGate> ageGate;
  std::vector<engine::Ref<MoreAppsEntry>> moreAppsSections;
  int appCount = 0;
  int loadedAppCount = 0;
  bool appDataLoaded = false;
  std::string currentStoreURL;
  std::string currentTrailerURL;
  // This app's list, kept for the rest of the run once downloaded (null before).
  static nlohmann::ordered_json moreAppsJson;

  // Invisible, and lets input through.
  void Awake() override;
  void Activate() { BuildMenu(); }
  void BuildMenu();
  // Builds a row for every entry of this app's list in aJson (kept as moreAppsJson the first time).
  void BuildAppMenu(const nlohmann::ordered_json& aJson);
  engine::Routine WaitForLoading();
  void SetAppImage(const ImageData& aImageData);
  void ViewStorePage(MoreAppsEntry* aMoreAppsButton);
  void ViewTrailer(MoreAppsEntry* aMoreAppsButton);
  void OpenStoreURL();
  void OpenTrailerURL();
  void FailedDownloading();
  void Deactivate();
  // Closes the panel and drops its rows and pending downloads; the catalogue itself is kept.
  void CancelMoreApps();

 private:
  void ShowPanel(bool aShown);
  void AskGate(std::function<void()> aPassAction);
};
