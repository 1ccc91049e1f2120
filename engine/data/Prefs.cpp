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

namespace engine {
namespace {

namespace fs = std::filesystem;

// How long a write waits for another process that holds the file before it gives up (and is logged).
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

  // Runs one bound statement as its own transaction: with synchronous=FULL the commit is on disk once it returns.
  void Run(sqlite3_stmt* aStatement, std::string_view aWhat) {
    if (sqlite3_step(aStatement) != SQLITE_DONE) {
      Log::Error("Prefs: could not " + std::string(aWhat) + " in '" + path + "': " + sqlite3_errmsg(db));
    }
    sqlite3_reset(aStatement);
    sqlite3_clear_bindings(aStatement);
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

  auto store = std::make_unique<Store>();
  store->path = path.string();
  if (sqlite3_open_v2(store->path.c_str(), &store->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK) {
    return fail(store->db != nullptr ? sqlite3_errmsg(store->db) : "out of memory");
  }
  // A write-protected file opens read-only; every later write would fail, so it is refused here.
  if (sqlite3_db_readonly(store->db, "main") == 1) {
    return fail("the file is read-only");
  }
  sqlite3_busy_timeout(store->db, kBusyTimeoutMs);

  // The first statement is the first read of the file, so a file that is not a database fails here.
  sqlite3_stmt* journal = nullptr;
  std::string journalMode;
  if (store->Prepare("PRAGMA journal_mode=WAL", &journal) && sqlite3_step(journal) == SQLITE_ROW) {
    journalMode = ColumnText(journal, 0);
  }
  sqlite3_finalize(journal);
  if (journalMode.empty()) {
    return fail(sqlite3_errmsg(store->db));
  }
  if (journalMode != "wal") {
    // Still durable with synchronous=FULL, only slower; happens on file systems without shared memory.
    Log::Warning("Prefs: '" + store->path + "' keeps journal mode " + journalMode + " instead of WAL");
  }
  if (sqlite3_exec(store->db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK ||
      sqlite3_exec(store->db, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK ||
      !store->Prepare("INSERT OR REPLACE INTO prefs (key, kind, int_value, text_value) VALUES (?1, ?2, ?3, ?4)",
                      &store->write) ||
      !store->Prepare("DELETE FROM prefs WHERE key = ?1", &store->remove) ||
      !store->Prepare("DELETE FROM prefs", &store->removeAll)) {
    return fail(sqlite3_errmsg(store->db));
  }

  sqlite3_stmt* select = nullptr;
  if (!store->Prepare("SELECT key, kind, int_value, text_value FROM prefs", &select)) {
    return fail(sqlite3_errmsg(store->db));
  }
  std::map<std::string, Value> loaded;
  int rc = SQLITE_ROW;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW) {
    std::string key = ColumnText(select, 0);
    const std::string kind = ColumnText(select, 1);
    Value value;
    if (kind == kIntKind && sqlite3_column_type(select, 2) == SQLITE_INTEGER) {
      const sqlite3_int64 number = sqlite3_column_int64(select, 2);
      if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
        value.intValue = int(number);
        loaded.emplace(std::move(key), std::move(value));
        continue;
      }
    } else if (kind == kStringKind && sqlite3_column_type(select, 3) == SQLITE_TEXT) {
      value.kind = Kind::String;
      value.textValue = ColumnText(select, 3);
      loaded.emplace(std::move(key), std::move(value));
      continue;
    }
    // Only an outside edit can leave such a row; the rest of the file still loads.
    Log::Warning("Prefs: ignoring key '" + key + "' in '" + store->path + "': no valid " + kind + " value");
  }
  sqlite3_finalize(select);
  if (rc != SQLITE_DONE) {
    return fail(sqlite3_errmsg(store->db));
  }

  store_ = std::move(store);
  values_ = std::move(loaded);
  return true;
}

void Prefs::Close() {
  store_.reset();
  values_.clear();
  warnedNotOpen_ = false;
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
  if (store_ != nullptr) {
    sqlite3_stmt* write = store_->write;
    BindText(write, 1, aKey);
    if (aValue.kind == Kind::Int) {
      BindText(write, 2, kIntKind);
      sqlite3_bind_int(write, 3, aValue.intValue);
    } else {
      BindText(write, 2, kStringKind);
      BindText(write, 4, aValue.textValue);
    }
    store_->Run(write, "store key '" + aKey + "'");
  } else {
    WarnNotOpen();
  }
  values_[aKey] = std::move(aValue);
}

void Prefs::DeleteKey(const std::string& aKey) {
  if (store_ != nullptr) {
    BindText(store_->remove, 1, aKey);
    store_->Run(store_->remove, "delete key '" + aKey + "'");
  } else {
    WarnNotOpen();
  }
  values_.erase(aKey);
}

void Prefs::DeleteAll() {
  if (store_ != nullptr) {
    store_->Run(store_->removeAll, "delete all keys");
  } else {
    WarnNotOpen();
  }
  values_.clear();
}

void Prefs::WarnNotOpen() {
  if (warnedNotOpen_) {
    return;
  }
  warnedNotOpen_ = true;
  Log::Warning("Prefs: no preferences file is open; changes are kept in memory for this run only");
}

}  // namespace engine
