#pragma once
// Assets under the content folder, loaded by path (relative to content/, without extension) and cached.
// Loaders register per asset type with the file endings they read.

#include <any>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

class Assets {
 public:
  using Loader = std::function<AssetPtr(const std::filesystem::path& aFile)>;
  // The first step of a loader in two: reads and decodes the file. It may run on a worker thread, so it touches
  // nothing but the file and what it returns, and logs nothing.
  using Prepare = std::any (*)(const std::filesystem::path& aFile);

  static void SetContentRoot(const std::filesystem::path& aRoot);
  // Content names paths relative to the content folder: false for an empty or absolute one or one with "..".
  static bool IsSafePath(const std::string& aPath);
  static const std::filesystem::path& ContentRoot();

  // aExtensions with the dot (".png"), tried in order.
  template <class T>
  static void RegisterLoader(std::vector<std::string> aExtensions,
                             std::function<std::shared_ptr<T>(const std::filesystem::path&)> aLoad) {
    AddLoader(std::type_index(typeid(T)), std::move(aExtensions),
              [load = std::move(aLoad)](const std::filesystem::path& aFile) -> AssetPtr { return load(aFile); });
  }

  // A loader in two steps: aPrepare (see Prepare), then aFinish on the main thread makes the asset from what it
  // returned and logs what went wrong. Loaders of several types that read the same files share one aPrepare.
  template <class T>
  static void RegisterLoader(std::vector<std::string> aExtensions, Prepare aPrepare,
                             std::function<std::shared_ptr<T>(const std::filesystem::path&, std::any&&)> aFinish) {
    AddLoader(std::type_index(typeid(T)), std::move(aExtensions),
              [aPrepare, finish = aFinish](const std::filesystem::path& aFile) -> AssetPtr {
                return finish(aFile, aPrepare(aFile));
              },
              aPrepare,
              [finish = aFinish](const std::filesystem::path& aFile, std::any&& aPrepared) -> AssetPtr {
                return finish(aFile, std::move(aPrepared));
              });
  }

  // Starts the first step of loading these asset paths (those not cached, read by loaders in two steps) on
  // worker threads. A later load of one of them takes the result,
  // waiting for it if need be; so only the wall time of that load changes, never what is loaded or logged, nor
  // the frame it happens in. What the next scene load does not take is dropped once that scene is built.
  static void Preload(const std::vector<std::string>& aPaths);
  // Drops every preloaded result no load took (called once a scene is built).
  static void DropPreloaded();
  static size_t PreloadedCount();

  // The cached asset or a newly loaded one; null when no file of a known ending exists or it fails to load. With
  // aError, the reasons found here (as for LoadAny) go there instead of the log.
  template <class T>
  static std::shared_ptr<T> Load(const std::string& aPath, std::string* aError = nullptr) {
    return std::dynamic_pointer_cast<T>(LoadTyped(std::type_index(typeid(T)), aPath, aError));
  }
  // Whichever registered loader finds a file for the path. With aError, the reasons found here (no such file, a
  // path out of the content folder, an asset that names itself) go there instead of the log; a loader's own
  // complaints about its file are always logged.
  static AssetPtr LoadAny(const std::string& aPath, std::string* aError = nullptr);

  // Releases every cached asset that only the cache still holds; completes on a later frame.
  static AsyncOperationPtr UnloadUnusedAssets();
  // Releases, now, every cached asset that only the cache still holds (what a scene that was left used alone).
  static void ReleaseUnused();
  // Called by the runtime at the end of each frame.
  static void OnFrameEnd(uint64_t aFrame);
  static size_t CachedCount();
  static void ClearCache();

 private:
  using Finish = std::function<AssetPtr(const std::filesystem::path&, std::any&&)>;
  static void AddLoader(std::type_index aType, std::vector<std::string> aExtensions, Loader aLoad,
                        Prepare aPrepare = nullptr, Finish aFinish = nullptr);
  static AssetPtr LoadTyped(std::type_index aType, const std::string& aPath, std::string* aError = nullptr);
};

// Assets under content/Resources, loaded by their path there.
class Resources {
 public:
  template <class T>
  static std::shared_ptr<T> Load(const std::string& aPath) {
    return Assets::Load<T>("Resources/" + aPath);
  }
  static AsyncOperationPtr UnloadUnusedAssets() { return Assets::UnloadUnusedAssets(); }
};

}  // namespace engine
