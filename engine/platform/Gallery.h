#pragma once
// The photo gallery: a write-permission check and request, and saving PNG pictures into an album. The desktop
// gallery keeps albums as folders under the user's pictures folder and writes every picture whole or not at all.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AsyncOperation.h"
#include "engine/platform/DelayedCalls.h"

namespace engine {

// A request for the permission to write pictures; done once answered.
class GalleryPermissionRequest : public AsyncOperation {
 public:
  bool granted() const { return granted_; }
  // The gallery answers; the first answer counts.
  void Answer(bool aGranted);

 private:
  bool granted_ = false;
};

using GalleryPermissionRequestPtr = std::shared_ptr<GalleryPermissionRequest>;

class Gallery {
 public:
  virtual ~Gallery() = default;
  // True when the app may already write pictures.
  virtual bool CheckPermission() const = 0;
  // Asks for the write permission. The answer comes in a later Step unless it is already known.
  virtual GalleryPermissionRequestPtr RequestPermission() = 0;
  // Stores the PNG bytes as aFileName in aAlbum. Returns the path written, or empty (with a logged error) when
  // nothing was stored. An existing picture is never replaced: the new one gets a free name.
  virtual std::string SaveImage(std::string_view aPngBytes, std::string_view aAlbum, std::string_view aFileName) = 0;
  // Once per frame: delivers answers that are due.
  virtual void Step(double aDeltaSeconds) = 0;
};

enum class GalleryPermissionMode {
  Granted,       // allowed from the start; a request is answered at once
  AskThenGrant,  // not yet allowed; a request is granted after the answer delay, and stays granted
  AskThenDeny,   // not allowed; every request is refused after the answer delay
};

struct GalleryConfig {
  GalleryPermissionMode permission = GalleryPermissionMode::Granted;
  double answerDelaySeconds = 1.0;
  std::string picturesDirectory;  // empty: the user's pictures folder (XDG_PICTURES_DIR, else ~/Pictures)
};

class DesktopGallery : public Gallery {
 public:
  explicit DesktopGallery(GalleryConfig aConfig = {});

  bool CheckPermission() const override { return granted_; }
  GalleryPermissionRequestPtr RequestPermission() override;
  std::string SaveImage(std::string_view aPngBytes, std::string_view aAlbum, std::string_view aFileName) override;
  void Step(double aDeltaSeconds) override { answers_.Step(aDeltaSeconds); }

 private:
  GalleryConfig config_;
  bool granted_ = false;
  DelayedCalls answers_;
};

// The pictures folder named by $aConfigHome/user-dirs.dirs (aConfigHome empty: aHome/.config), else aHome/Pictures.
std::string XdgPicturesDirectory(const std::string& aHome, const std::string& aConfigHome);

// Empty when aName can be one file or folder name inside a folder: not empty, not hidden (no leading '.'), no
// '/', '\\', control or NUL characters, at most 200 bytes. Otherwise why not.
std::string FindFileNameProblem(std::string_view aName);

}  // namespace engine
