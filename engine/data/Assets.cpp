#include "engine/data/Assets.h"

#include <map>
#include <new>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/LoadStack.h"

namespace engine {
namespace {

struct LoaderEntry {
  std::type_index type;
  std::vector<std::string> extensions;
  Assets::Loader load;
};

struct AssetState {
  std::filesystem::path root = "content";
  std::vector<LoaderEntry> loaders;
  std::map<std::pair<std::type_index, std::string>, AssetPtr> cache;
  struct PendingUnload {
    AsyncOperationPtr operation;
    uint64_t requestedFrame;
  };
  std::vector<PendingUnload> pendingUnloads;
  uint64_t frame = 0;
};

AssetState& State() {
  static AssetState state;
  return state;
}

// The file this loader reads for the path: the first of its endings that exists; empty if none does.
std::filesystem::path FileFor(const LoaderEntry& aLoader, const std::string& aPath) {
  for (const std::string& extension : aLoader.extensions) {
    std::filesystem::path file = State().root / (aPath + extension);
    std::error_code error;
    if (std::filesystem::is_regular_file(file, error)) return file;
  }
  return {};
}

// Logs aMessage, or hands it to the caller who asked for it.
void Refuse(const std::string& aMessage, std::string* aError) {
  if (aError != nullptr) {
    *aError = aMessage;
  } else {
    Log::Error(aMessage);
  }
}

AssetPtr LoadWith(const LoaderEntry& aLoader, const std::string& aPath, std::string* aError) {
  const std::filesystem::path file = FileFor(aLoader, aPath);
  if (file.empty()) return nullptr;
  // An asset whose file names itself (a clip whose event object is the clip) would load forever.
  LoadGuard guard((std::filesystem::path(aPath).parent_path() / file.filename()).generic_string());
  if (!guard.entered()) {
    Refuse("asset " + guard.error(), aError);
    return nullptr;
  }
  AssetPtr asset;
  try {
    asset = aLoader.load(file);
  } catch (const std::bad_alloc&) {
    Log::Error(file.string() + ": out of memory while loading");
    return nullptr;
  }
  if (asset) {
    asset->assetPath = aPath;
    if (asset->name.empty()) asset->name = std::filesystem::path(aPath).filename().string();
  }
  return asset;
}

}  // namespace

// Asset paths come from content: keep them inside the content folder.
bool Assets::IsSafePath(const std::string& aPath) {
  if (aPath.empty() || aPath.front() == '/') return false;
  for (const auto& part : std::filesystem::path(aPath)) {
    if (part == "..") return false;
  }
  return true;
}

void Assets::SetContentRoot(const std::filesystem::path& aRoot) {
  State().root = aRoot;
  State().cache.clear();
}

const std::filesystem::path& Assets::ContentRoot() { return State().root; }

void Assets::AddLoader(std::type_index aType, std::vector<std::string> aExtensions, Loader aLoad) {
  for (LoaderEntry& entry : State().loaders) {
    if (entry.type == aType) {
      entry.extensions = std::move(aExtensions);
      entry.load = std::move(aLoad);
      return;
    }
  }
  State().loaders.push_back({aType, std::move(aExtensions), std::move(aLoad)});
}

AssetPtr Assets::LoadTyped(std::type_index aType, const std::string& aPath, std::string* aError) {
  if (!IsSafePath(aPath)) {
    Refuse("asset path '" + aPath + "' leaves the content folder", aError);
    return nullptr;
  }
  AssetState& state = State();
  auto key = std::make_pair(aType, aPath);
  if (auto it = state.cache.find(key); it != state.cache.end()) return it->second;
  for (const LoaderEntry& loader : state.loaders) {
    if (loader.type != aType) continue;
    if (FileFor(loader, aPath).empty()) break;
    AssetPtr asset = LoadWith(loader, aPath, aError);
    if (asset) state.cache[key] = asset;
    return asset;
  }
  if (aError != nullptr) *aError = "missing asset '" + aPath + "'";
  return nullptr;
}

AssetPtr Assets::LoadAny(const std::string& aPath, std::string* aError) {
  if (!IsSafePath(aPath)) {
    Refuse("asset path '" + aPath + "' leaves the content folder", aError);
    return nullptr;
  }
  for (const LoaderEntry& loader : State().loaders) {
    if (!FileFor(loader, aPath).empty()) return LoadTyped(loader.type, aPath, aError);
  }
  if (aError != nullptr) *aError = "missing asset '" + aPath + "'";
  return nullptr;
}

AsyncOperationPtr Assets::UnloadUnusedAssets() {
  auto operation = std::make_shared<AsyncOperation>();
  // Completes at the end of the frame after this one.
  State().pendingUnloads.push_back({operation, State().frame + 1});
  return operation;
}

void Assets::OnFrameEnd(uint64_t aFrame) {
  AssetState& state = State();
  state.frame = aFrame;
  std::vector<AsyncOperationPtr> finished;
  std::erase_if(state.pendingUnloads, [&](const AssetState::PendingUnload& aPending) {
    if (aPending.requestedFrame >= aFrame) return false;
    finished.push_back(aPending.operation);
    return true;
  });
  if (finished.empty()) return;
  ReleaseUnused();
  for (auto& operation : finished) operation->Complete();
}

void Assets::ReleaseUnused() {
  AssetState& state = State();
  // Releasing an asset can release the assets it held: repeat until nothing more goes.
  bool released = true;
  while (released) {
    released = false;
    for (auto it = state.cache.begin(); it != state.cache.end();) {
      if (it->second.use_count() == 1) {
        it = state.cache.erase(it);
        released = true;
      } else {
        ++it;
      }
    }
  }
}

size_t Assets::CachedCount() { return State().cache.size(); }
void Assets::ClearCache() {
  State().cache.clear();
  State().pendingUnloads.clear();
}

}  // namespace engine
