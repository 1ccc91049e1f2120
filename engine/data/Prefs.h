#pragma once
// Persisted preferences: a key/value store of strings and 32-bit integers kept across runs in one SQLite file.
//
// Each key holds one value of one kind. Writing a key replaces its value and its kind, and reading it as the
// other kind gives the default, so an integer "Loading" never reads as a string. Reads come from memory;
// every write is committed to the file before it returns, so a process killed at any moment keeps every value
// whose write had returned, and the file stays sound. The one exception: while another process holds the
// file's write lock, writes never wait for it; they are kept in memory (reads see them), the log says so once,
// and Flush(), called once a frame, writes them together as soon as the lock is free.
//
// Opening runs a quick check of the file: a file that is damaged or not a preferences database is moved aside
// to NAME.corrupt with a warning and a fresh one started, so nothing is half-read.
//
// While no file is open the store still works, in memory only (the first write logs a warning); a later Open
// starts from the file's contents. One thread uses a Prefs at a time (the frame loop).

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Runtime;

class Prefs {
 public:
  Prefs();
  ~Prefs();
  Prefs(const Prefs&) = delete;
  Prefs& operator=(const Prefs&) = delete;

  // The store the game reads and writes; the app opens it at start-up (--prefs or DefaultPath()).
  static Prefs& Instance();
  // $XDG_DATA_HOME/gearlings/prefs.sqlite3, else $HOME/.local/share/gearlings/prefs.sqlite3; empty when neither
  // names an absolute folder.
  static std::string DefaultPath();

  // Closes any open file, then opens (creating it and its parent folders if needed) and loads this one.
  // On failure logs an error naming the file, returns false and leaves the store closed and empty.
  bool Open(const std::string& aPath);
  // Closes the file and forgets every value; safe to call when nothing is open.
  void Close();
  bool IsOpen() const { return store_ != nullptr; }

  // The integer stored under the key, or aDefault when the key is unset or holds a string.
  int GetInt(const std::string& aKey, int aDefault = 0) const;
  // The string stored under the key, or aDefault when the key is unset or holds an integer.
  std::string GetString(const std::string& aKey, const std::string& aDefault = "") const;
  bool HasKey(const std::string& aKey) const;

  // Writes return once the change is durable in the file (or, with no file open or the file locked by another
  // process, once it is in memory). A write the file refuses is logged as an error and still kept in memory.
  void SetInt(const std::string& aKey, int aValue);
  void SetString(const std::string& aKey, const std::string& aValue);
  void DeleteKey(const std::string& aKey);
  void DeleteAll();
  // Writes the changes that waited for another process to release the file, if it now has; never waits.
  void Flush();
  // Changes not yet in the file.
  size_t WaitingCount() const { return waiting_.size(); }

 private:
  enum class Kind { Int, String };
  struct Value {
    Kind kind = Kind::Int;
    int intValue = 0;
    std::string textValue;
  };
  struct Store;  // the SQLite connection and its prepared statements
  struct Write {
    enum class Op { Set, Delete, DeleteAll };
    Op op;
    std::string key;
    Value value;
  };

  static std::unique_ptr<Store> OpenStore(const std::string& aPath, std::map<std::string, Value>& aLoaded,
                                          std::string& aReason, bool& aDamaged);
  void Set(const std::string& aKey, Value aValue);
  void Change(Write aWrite);
  // With no file open: warns once per closed period that writes are kept in memory only.
  void WarnNotOpen();

  std::unique_ptr<Store> store_;
  std::map<std::string, Value> values_;
  std::vector<Write> waiting_;  // in order, for the file
  bool warnedNotOpen_ = false;
  bool warnedLocked_ = false;
};

// Makes the runtime call Prefs::Instance().Flush() at the end of every frame, so that writes that waited for a
// locked file reach it soon after the lock is released.
void InstallPrefs(Runtime& aRuntime);

}  // namespace engine
