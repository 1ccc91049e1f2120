/*
 * Builds the desktop services from one configuration and steps them together, while a file-level
 * pointer makes the first live instance reachable without a reference.
 */
#include "engine/platform/PlatformServices.h"

namespace engine {
namespace {

PlatformServices* current = nullptr;

}  // namespace

PlatformServices::PlatformServices(PlatformConfig aConfig, std::unique_ptr<UrlOpener> aOpener)
    : application_(std::move(aConfig.application), std::move(aOpener)),
      web_(std::move(aConfig.web)),
      gallery_(std::make_unique<DesktopGallery>(std::move(aConfig.gallery))),
      permissionPlugin_(std::make_unique<DesktopPermissionPlugin>(std::move(aConfig.permissionPlugin))),
      expansionDownloader_(std::make_unique<DesktopExpansionDownloader>(std::move(aConfig.expansionDownloader))) {
  // An instance made while another is registered leaves the pointer alone.
  if (current == nullptr) current = this;
}

PlatformServices::~PlatformServices() {
  // After the registered instance ends, the pointer stays null until a new one is constructed; one
  // already alive does not take over.
  if (current == this) current = nullptr;
}

PlatformServices* PlatformServices::Current() { return current; }

void PlatformServices::Step(double aDeltaSeconds) {
  web_.Step();
  application_.Step();
  gallery_->Step(aDeltaSeconds);
  permissionPlugin_->Step(aDeltaSeconds);
  expansionDownloader_->Step(aDeltaSeconds);
}

}  // namespace engine
