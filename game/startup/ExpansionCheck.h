#pragma once
// The expansion-data checks of the first scene. AndroidObbChecker is the simple one: it goes straight to the
// title menu. DownloadObbExample looks for the main expansion file and, when it is missing, asks for the storage
// permission (on API levels above 22) through the child's button and fetches the file.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/data/TypeRegistry.h"

class AndroidObbChecker : public engine::Behaviour {
 public:
  ENGINE_TYPE(AndroidObbChecker)
  static void Describe(engine::TypeBuilder<AndroidObbChecker>& t);

  engine::Ref<engine::GameObject> quorvane;
  engine::Ref<engine::GameObject> lumo;

  // Hides the splashes and loads "TitleMenu".
  void Start() override;
};

class DownloadObbExample : public engine::Behaviour {
 public:
  ENGINE_TYPE(DownloadObbExample)
  static void Describe(engine::TypeBuilder<DownloadObbExample>& t);

  bool isDownloading = false;
  std::string mainPath;
  // The expansion folder found at start; while a fetch runs the main file is looked for there every frame.
  std::string expPath;
  int32_t androidVersion = 0;
  // The screen asking for the storage permission, with its buttons.
  engine::Ref<engine::GameObject> permissionDeniedDisplay;
  engine::Ref<engine::GameObject> loadingText;

  void Start() override;
  void Update() override;

  engine::Routine QuorvaneWait();
  // The child's button: asks for the permission (API level above 22) or fetches at once.
  void InitiateObb();
  void RetryPermissionRequest();
  void PermissionCallback(bool aResult);
  // Every half second: once the caption table loads, the title menu.
  engine::Routine LoadScene();

  // The number after "API-" in an operating-system description, up to the next space; 0 when there is none.
  static int32_t ParseApiLevel(const std::string& aDescription);

 private:
  void AskPermission();
};

// The permission screen's button.
class PermissionButton : public engine::Behaviour {
 public:
  ENGINE_TYPE(PermissionButton)
  static void Describe(engine::TypeBuilder<PermissionButton>& t);

  engine::Ref<DownloadObbExample> downloader;

  void Activate();
};
