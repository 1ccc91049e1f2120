#include "engine/data/Prefs.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <string_view>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long opening and closing wait for another process that holds the file. Writes during the run never wait:
// they are kept in memory and retried on later frames.
constexpr int kBusyTimeoutMs = 2000;

constexpr std::string_view kIntKind = "int";
constexpr std::string_view kStringKind = "string";

// One row per key; the kind says which value column is meant, the other one is NULL.
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('int', 'string')),"
    " int_value INTEGER,"
    " text_value TEXT"
    ") WITHOUT ROWID";

void BindText(sqlite3_stmt* aStatement, int aIndex, std::string_view aText) {
  // The bound text only has to live until the statement is stepped and reset, which happens before returning.
  sqlite3_bind_text64(aStatement, aIndex, aText.data(), aText.size(), SQLITE_STATIC, SQLITE_UTF8);
}

std::string ColumnText(sqlite3_stmt* aStatement, int aColumn) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(aStatement, aColumn));
  return text == nullptr ? std::string() : std::string(text, size_t(sqlite3_column_bytes(aStatement, aColumn)));
}

}  // namespace

struct Prefs::Store {
  std::string path;
  sqlite3* db = nullptr;
  sqlite3_stmt* write = nullptr;
  sqlite3_stmt* remove = nullptr;
  sqlite3_stmt* removeAll = nullptr;

  Store() = default;
  Store(const Store&) = delete;
  Store& operator=(const Store&) = delete;
  // Closing the last connection checkpoints the write-ahead log into the file and removes it.
  ~Store() {
    sqlite3_finalize(write);
    sqlite3_finalize(remove);
    sqlite3_finalize(removeAll);
    sqlite3_close_v2(db);
  }

  bool Prepare(const char* aSql, sqlite3_stmt** aStatement) {
    return sqlite3_prepare_v3(db, aSql, -1, SQLITE_PREPARE_PERSISTENT, aStatement, nullptr) == SQLITE_OK;
  }

  // Runs one bound statement inside the open transaction; false (logged) when the file refuses it.
  bool Run(sqlite3_stmt* aStatement, std::string_view aWhat) {
    const bool done = sqlite3_step(aStatement) == SQLITE_DONE;
    if (!done) Log::Error("Prefs: could not " + std::string(aWhat) + " in '" + path + "': " + sqlite3_errmsg(db));
    sqlite3_reset(aStatement);
    sqlite3_clear_bindings(aStatement);
    return done;
  }
};

Prefs::Prefs() = default;
Prefs::~Prefs() = default;

Prefs& Prefs::Instance() {
  static Prefs instance;
  return instance;
}

std::string Prefs::DefaultPath() {
  // As the XDG base directory rules say, an unset, empty or relative variable does not name a folder.
  const auto absoluteFolder = [](const char* aName) -> fs::path {
    const char* value = std::getenv(aName);
    return value != nullptr && value[0] == '/' ? fs::path(value) : fs::path();
  };
  fs::path data = absoluteFolder("XDG_DATA_HOME");
  if (data.empty()) {
    const fs::path home = absoluteFolder("HOME");
    if (home.empty()) {
      return {};
    }
    data = home / ".local" / "share";
  }
  return (data / "gearlings" / "prefs.sqlite3").string();
}

namespace {

// A result of SQLite that says the file is not a sound preferences database.
bool IsDamage(int aCode) {
  const int primary = aCode & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

}  // namespace

// Opens and checks the file, then reads every row. On failure returns null with the reason, and aDamaged says
// whether the file itself is at fault (not a database, failing its quick check, or another database).
std::unique_ptr<Prefs::Store> Prefs::OpenStore(const std::string& aPath, std::map<std::string, Value>& aLoaded,
                                               std::string& aReason, bool& aDamaged) {
  aDamaged = false;
  auto store = std::make_unique<Store>();
  store->path = aPath;
  const auto fail = [&](bool aFileAtFault) -> std::unique_ptr<Store> {
    aReason = store->db != nullptr ? sqlite3_errmsg(store->db) : "out of memory";
    aDamaged = aFileAtFault && store->db != nullptr && IsDamage(sqlite3_extended_errcode(store->db));
    return nullptr;
  };
  if (sqlite3_open_v2(store->path.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return fail(false);
  }
  // A write-protected file opens read-only; every later write would fail, so it is refused here.
  if (sqlite3_db_readonly(store->db, "main") == 1) {
    aReason = "the file is read-only";
    return nullptr;
  }
  sqlite3_busy_timeout(store->db, kBusyTimeoutMs);

  // The first statement is the first read of the file, so a file that is not a database fails here.
  sqlite3_stmt* journal = nullptr;
  std::string journalMode;
  if (store->Prepare("PRAGMA journal_mode=WAL", &journal) && sqlite3_step(journal) == SQLITE_ROW) {
    journalMode = ColumnText(journal, 0);
  }
  sqlite3_finalize(journal);
  if (journalMode.empty()) return fail(true);
  if (journalMode != "wal") {
    // Still durable with synchronous=FULL, only slower; happens on file systems without shared memory.
    Log::Warning("Prefs: '" + store->path + "' keeps journal mode " + journalMode + " instead of WAL");
  }
  // A quick look at every page, before anything is read from them.
  sqlite3_stmt* check = nullptr;
  std::string verdict;
  if (store->Prepare("PRAGMA quick_check(1)", &check) && sqlite3_step(check) == SQLITE_ROW) {
    verdict = ColumnText(check, 0);
  }
  sqlite3_finalize(check);
  if (verdict.empty()) return fail(true);
  if (verdict != "ok") {
    aReason = "damaged: " + verdict;
    aDamaged = true;
    return nullptr;
  }
  if (sqlite3_exec(store->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK) return fail(false);
  if (sqlite3_exec(store->db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !store->Prepare("INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)",
                      &store->write) ||
      !store->Prepare("DELETE FROM prefs WHERE key = ?1", &store->remove) ||
      !store->Prepare("DELETE FROM prefs", &store->removeAll)) {
    return fail(true);
  }

  sqlite3_stmt* select = nullptr;
  if (!store->Prepare("SELECT key, kind, int_value, text_value FROM prefs", &select)) return fail(true);
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    const std::string kind = ColumnText(select, 1);
    Value value;
    if (kind == kIntKind && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(select, 2);
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        value.intValue = int(number);
        aLoaded.emplace(std::move(key), std::move(value));
        continue;
      }
    } else if (kind == kStringKind && sqlite3_column_type(select, 3) == SQLITE_TEXT) {
      value.kind = Kind::String;
      value.textValue = ColumnText(select, 3);
      aLoaded.emplace(std::move(key), std::move(value));
      continue;
    }
    // Only an outside edit can leave such a row; the rest of the file still loads.
    Log::Warning("Prefs: ignoring key '" + key + "' in '" + store->path + "': no valid " + kind + " value");
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    aLoaded.clear();
    return fail(true);
  }
  // From here on a write never waits for another process: it is kept and retried on a later frame.
  sqlite3_busy_timeout(store->db, 0);
  return store;
}

bool Prefs::Open(const std::string& aPath) {
  Close();
  const auto fail = [&aPath](const std::string& aReason) {
    Log::Error("Prefs: cannot open preferences file '" + aPath + "': " + aReason);
    return false;
  };
  if (aPath.empty()) {
    return fail("no path given");
  }
  // An absolute path always names a file: SQLite would read "file:..." as a URI and ":memory:" as no file at all.
  std::error_code error;
  const fs::path path = fs::absolute(aPath, error);
  if (error) {
    return fail(error.message());
  }
  fs::create_directories(path.parent_path(), error);
  if (error) {
    return fail("cannot create folder '" + path.parent_path().string() + "': " + error.message());
  }

  std::map<std::string, Value> loaded;
  std::string reason;
  bool damaged = false;
  std::unique_ptr<Store> store = OpenStore(path.string(), loaded, reason, damaged);
  if (store == nullptr && damaged && fs::is_regular_file(path, error)) {
    // Nothing of a damaged file is used: it is kept aside, with its journal, for whoever wants to look at it.
    const std::string aside = path.string() + ".corrupt";
    for (const char* suffix : {"", "-wal", "-shm"}) {
      fs::rename(path.string() + suffix, aside + suffix, error);
    }
    Log::Warning("Prefs: '" + path.string() + "' is not a sound preferences file (" + reason + "); moved it to '" +
                 aside + "' and started a fresh one");
    store = OpenStore(path.string(), loaded, reason, damaged);
  }
  if (store == nullptr) {
    return fail(reason);
  }
  store_ = std::move(store);
  values_ = std::move(loaded);
  return true;
}

void Prefs::Close() {
  if (store_ != nullptr && !waiting_.empty()) {
    // The last chance to write what waited: worth waiting a while for.
    sqlite3_busy_timeout(store_->db, kBusyTimeoutMs);
    Flush();
    if (!waiting_.empty()) {
      Log::Error("Prefs: '" + store_->path + "' stayed locked by another process; " +
                 std::to_string(waiting_.size()) + " change(s) of this run are lost");
    }
  }
  store_.reset();
  values_.clear();
  waiting_.clear();
  warnedNotOpen_ = false;
  warnedLocked_ = false;
}

int Prefs::GetInt(const std::string& aKey, int aDefault) const {
  const auto found = values_.find(aKey);
  return found != values_.end() && found->second.kind == Kind::Int ? found->second.intValue : aDefault;
}

std::string Prefs::GetString(const std::string& aKey, const std::string& aDefault) const {
  const auto found = values_.find(aKey);
  return found != values_.end() && found->second.kind == Kind::String ? found->second.textValue : aDefault;
}

bool Prefs::HasKey(const std::string& aKey) const { return values_.contains(aKey); }

void Prefs::SetInt(const std::string& aKey, int aValue) { Set(aKey, Value{Kind::Int, aValue, {}}); }

void Prefs::SetString(const std::string& aKey, const std::string& aValue) { Set(aKey, Value{Kind::String, 0, aValue}); }

void Prefs::Set(const std::string& aKey, Value aValue) {
  values_[aKey] = aValue;
  Change(Write{Write::Op::Set, aKey, std::move(aValue)});
}

void Prefs::DeleteKey(const std::string& aKey) {
  values_.erase(aKey);
  Change(Write{Write::Op::Delete, aKey, {}});
}

void Prefs::DeleteAll() {
  values_.clear();
  waiting_.clear();  // nothing before this matters any more
  Change(Write{Write::Op::DeleteAll, {}, {}});
}

void Prefs::Change(Write aWrite) {
  if (store_ == nullptr) {
    WarnNotOpen();
    return;
  }
  waiting_.push_back(std::move(aWrite));
  Flush();
}

void Prefs::Flush() {
  if (store_ == nullptr || waiting_.empty()) return;
  // One transaction for everything that waited, taken only if the write lock is free at once.
  const int begun = sqlite3_exec(store_->db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  if ((begun & 0xff) == SQLITE_BUSY || (begun & 0xff) == SQLITE_LOCKED) {
    if (!warnedLocked_) {
      warnedLocked_ = true;
      Log::Warning("Prefs: '" + store_->path +
                   "' is locked by another process; changes are kept in memory and written once it is free");
    }
    return;
  }
  bool written = begun == SQLITE_OK;
  for (const Write& write : waiting_) {
    if (!written) break;
    switch (write.op) {
      case Write::Op::Set:
        BindText(store_->write, 1, write.key);
        if (write.value.kind == Kind::Int) {
          BindText(store_->write, 2, kIntKind);
          sqlite3_bind_int(store_->write, 3, write.value.intValue);
        } else {
          BindText(store_->write, 2, kStringKind);
          BindText(store_->write, 4, write.value.textValue);
        }
        written = store_->Run(store_->write, "store key '" + write.key + "'");
        break;
      case Write::Op::Delete:
        BindText(store_->remove, 1, write.key);
        written = store_->Run(store_->remove, "delete key '" + write.key + "'");
        break;
      case Write::Op::DeleteAll: written = store_->Run(store_->removeAll, "delete all keys"); break;
    }
  }
  // With synchronous=FULL the commit is on disk once it returns.
  if (written && sqlite3_exec(store_->db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
    if (warnedLocked_) {
      Log::Info("Prefs: '" + store_->path + "' is free again; wrote " + std::to_string(waiting_.size()) +
                " waiting change(s)");
    }
  } else {
    if (begun == SQLITE_OK) sqlite3_exec(store_->db, "ROLLBACK", nullptr, nullptr, nullptr);
    Log::Error("Prefs: could not write " + std::to_string(waiting_.size()) + " change(s) to '" + store_->path +
               "': " + sqlite3_errmsg(store_->db) + "; they are kept in memory for this run");
  }
  waiting_.clear();
  warnedLocked_ = false;
}

void Prefs::WarnNotOpen() {
  if (warnedNotOpen_) {
    return;
  }
  warnedNotOpen_ = true;
  Log::Warning("Prefs: no preferences file is open; changes are kept in memory for this run only");
}

namespace {

class PrefsSystem : public RuntimeSystem {
 public:
  explicit PrefsSystem(Runtime&) {}
  void OnFrameEnd() override { Prefs::Instance().Flush(); }
};

}  // namespace

void InstallPrefs(Runtime& aRuntime) { aRuntime.System<PrefsSystem>(); }

}  // namespace engine
