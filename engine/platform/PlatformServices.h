#pragma once
// Every platform service of a run in one place, configured together and stepped together once per frame.

#include <memory>

#include "engine/platform/Application.h"
#include "engine/platform/ExpansionDownloader.h"
#include "engine/platform/Gallery.h"
#include "engine/platform/PermissionPlugin.h"
#include "engine/platform/Web.h"

namespace engine {

struct PlatformConfig {
  ApplicationConfig application;
  WebConfig web;
  GalleryConfig gallery;
  PermissionPluginConfig permissionPlugin;
  ExpansionDownloaderConfig expansionDownloader;
};

class PlatformServices {
 public:
  // Desktop implementations of every service. The first PlatformServices alive becomes Current().
  explicit PlatformServices(PlatformConfig aConfig = {}, std::unique_ptr<UrlOpener> aOpener = nullptr);
  ~PlatformServices();
  PlatformServices(const PlatformServices&) = delete;
  PlatformServices& operator=(const PlatformServices&) = delete;

  // The services of the running app (none before it made them), for code that has no other way to reach them.
  static PlatformServices* Current();

  // Once per frame, with the real (unscaled) frame time: transfers move on and due answers are delivered.
  void Step(double aDeltaSeconds);

  Application& application() { return application_; }
  Web& web() { return web_; }
  Gallery& gallery() { return *gallery_; }
  PermissionPlugin& permissionPlugin() { return *permissionPlugin_; }
  ExpansionDownloader& expansionDownloader() { return *expansionDownloader_; }

 private:
  Application application_;
  Web web_;
  std::unique_ptr<Gallery> gallery_;
  std::unique_ptr<PermissionPlugin> permissionPlugin_;
  std::unique_ptr<ExpansionDownloader> expansionDownloader_;
};

}  // namespace engine
