#include "engine/data/Assets.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <new>
#include <optional>
#include <thread>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/data/LoadStack.h"

namespace engine {
namespace {

struct LoaderEntry {
  std::type_index type;
  std::vector<std::string> extensions;
  Assets::Loader load;
  Assets::Prepare prepare = nullptr;  // loaders in two steps
  std::function<AssetPtr(const std::filesystem::path&, std::any&&)> finish;
};

// A file's first loading step, done ahead on the worker.
struct PreloadJob {
  Assets::Prepare prepare;
  std::filesystem::path file;
  std::any result;  // empty when the step threw (it runs again, on the main thread, to report it)
  bool done = false;
};

// A few threads, each decoding one file at a time: headless runs step frames as fast as they can, so the files
// must be ready within a short wall time.
class PreloadWorker {
 public:
  ~PreloadWorker() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& thread : threads_) thread.join();
  }

  void Push(std::shared_ptr<PreloadJob> aJob) {
    {
      std::lock_guard lock(mutex_);
      if (threads_.size() < kThreads) threads_.emplace_back([this] { Run(); });
      queue_.push_back(std::move(aJob));
    }
    wake_.notify_one();
  }

  // The job's result; one still waiting its turn is done here and now instead.
  std::any Take(const std::shared_ptr<PreloadJob>& aJob) {
    std::unique_lock lock(mutex_);
    if (!aJob->done) {
      if (auto queued = std::find(queue_.begin(), queue_.end(), aJob); queued != queue_.end()) {
        queue_.erase(queued);
        lock.unlock();
        return aJob->prepare(aJob->file);
      }
      finished_.wait(lock, [&] { return aJob->done; });
    }
    return std::move(aJob->result);
  }

  void Cancel(const std::shared_ptr<PreloadJob>& aJob) {
    std::lock_guard lock(mutex_);
    std::erase(queue_, aJob);
  }

 private:
  void Run() {
    for (;;) {
      std::shared_ptr<PreloadJob> job;
      {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        job = queue_.front();
        queue_.pop_front();
      }
      std::any result;
      try {
        result = job->prepare(job->file);
      } catch (...) {
        result.reset();
      }
      {
        std::lock_guard lock(mutex_);
        job->result = std::move(result);
        job->done = true;
      }
      finished_.notify_all();
    }
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable finished_;
  std::deque<std::shared_ptr<PreloadJob>> queue_;
  static constexpr size_t kThreads = 3;
  std::vector<std::thread> threads_;
  bool stopping_ = false;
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
  std::map<std::string, std::shared_ptr<PreloadJob>> preloaded;  // by file
  PreloadWorker worker;  // last: it stops before the jobs go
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

// What the loader makes of the file's preloaded first step (null for a file that failed, logged as a load
// logs it); none when nothing was preloaded for it, or the step threw there.
std::optional<AssetPtr> TakePreloaded(const LoaderEntry& aLoader, const std::filesystem::path& aFile) {
  if (aLoader.prepare == nullptr) return std::nullopt;
  AssetState& state = State();
  const auto found = state.preloaded.find(aFile.string());
  if (found == state.preloaded.end() || found->second->prepare != aLoader.prepare) return std::nullopt;
  const std::shared_ptr<PreloadJob> job = found->second;
  state.preloaded.erase(found);
  std::any prepared = state.worker.Take(job);
  if (!prepared.has_value()) return std::nullopt;
  return aLoader.finish(aFile, std::move(prepared));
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
    std::optional<AssetPtr> preloaded = TakePreloaded(aLoader, file);
    asset = preloaded ? std::move(*preloaded) : aLoader.load(file);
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
  DropPreloaded();
}

const std::filesystem::path& Assets::ContentRoot() { return State().root; }

void Assets::AddLoader(std::type_index aType, std::vector<std::string> aExtensions, Loader aLoad, Prepare aPrepare,
                       Finish aFinish) {
  for (LoaderEntry& entry : State().loaders) {
    if (entry.type == aType) {
      entry.extensions = std::move(aExtensions);
      entry.load = std::move(aLoad);
      entry.prepare = aPrepare;
      entry.finish = std::move(aFinish);
      return;
    }
  }
  State().loaders.push_back({aType, std::move(aExtensions), std::move(aLoad), aPrepare, std::move(aFinish)});
}

void Assets::Preload(const std::vector<std::string>& aPaths) {
  AssetState& state = State();
  for (const std::string& path : aPaths) {
    if (!IsSafePath(path)) continue;
    for (const LoaderEntry& loader : state.loaders) {
      if (loader.prepare == nullptr || state.cache.contains({loader.type, path})) continue;
      const std::filesystem::path file = FileFor(loader, path);
      if (file.empty() || state.preloaded.contains(file.string())) continue;
      auto job = std::make_shared<PreloadJob>(PreloadJob{loader.prepare, file, {}, false});
      state.preloaded[file.string()] = job;
      state.worker.Push(std::move(job));
    }
  }
}

void Assets::DropPreloaded() {
  AssetState& state = State();
  for (const auto& [file, job] : state.preloaded) state.worker.Cancel(job);
  state.preloaded.clear();
}

size_t Assets::PreloadedCount() { return State().preloaded.size(); }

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
  DropPreloaded();
}

}  // namespace engine
