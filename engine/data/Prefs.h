#pragma once
// Persisted preferences: a key/value store of strings and 32-bit integers kept across runs in one SQLite file.
//
// Each key holds one value of one kind. Writing a key replaces its value and its kind, and reading it as the
// other kind gives the default, so an integer "Loading" never reads as a string. Reads come from memory;
// every write is committed to the file before it returns, so a process killed at any moment keeps every value
// whose write had returned, and the file stays sound.
//
// While no file is open the store still works, in memory only (the first write logs a warning); a later Open
// starts from the file's contents. One thread uses a Prefs at a time (the frame loop).

#include <map>
#include <memory>
#include <string>

namespace engine {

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

  // Writes return once the change is durable in the file (or, with no file open, once it is in memory).
  // A write the file refuses is logged as an error and still kept in memory for this run.
  void SetInt(const std::string& aKey, int aValue);
  void SetString(const std::string& aKey, const std::string& aValue);
  void DeleteKey(const std::string& aKey);
  void DeleteAll();

 private:
  enum class Kind { Int, String };
  struct Value {
    Kind kind = Kind::Int;
    int intValue = 0;
    std::string textValue;
  };
  struct Store;  // the SQLite connection and its prepared statements

  void Set(const std::string& aKey, Value aValue);
  // With no file open: warns once per closed period that writes are kept in memory only.
  void WarnNotOpen();

  std::unique_ptr<Store> store_;
  std::map<std::string, Value> values_;
  bool warnedNotOpen_ = false;
};

}  // namespace engine
