/*
 * Exercises the preferences store against real SQLite files in a temporary folder. Values go in
 * through Prefs and are checked three ways: from the same object, after a close and reopen, and
 * through a separate plain connection that sees only what is committed. LogCapture counts
 * messages, since failed opens, damaged files and locks must each be reported once and not for
 * every write. The remaining cases kill a writing process to test durability and change the
 * environment to test the default path.
 */
#include "engine/data/Prefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Every case gets its own folder: ctest runs the cases as parallel processes.
class PrefsTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = testing::TempDir() + "prefs_XXXXXX";
    // mkdtemp replaces the X's inside the buffer it is given, so the pattern must be writable and
    // is copied to dir_ only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // Neither folder in between exists yet, so Open has to create them.
    path_ = (dir_ / "nested" / "folder" / "prefs.sqlite3").string();
  }
  void TearDown() override {
    std::error_code ignored;
    // The error_code overload keeps a failed clean-up from throwing out of the test.
    fs::remove_all(dir_, ignored);
  }

  fs::path dir_;
  std::string path_;
};

// The first column of the first row of a query, read with a plain connection of its own.
std::string QueryText(const std::string& aPath, const char* aSql) {
  sqlite3* db = nullptr;
  std::string result;
  // Without the create flag a missing file fails to open instead of appearing empty. Failure and a
  // query without rows both return an empty string, so callers compare with text that isn't empty.
  // The column read must not be NULL, for which SQLite returns a null pointer.
  if (sqlite3_open_v2(aPath.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(db, aSql, -1, &statement, nullptr) == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW) {
      result = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    // A statement still open would make the close fail, so it is finalised first; a null one is
    // accepted.
    sqlite3_finalize(statement);
  }
  sqlite3_close(db);
  return result;
}

TEST_F(PrefsTest, NeverWrittenKeysReadAsDefaults) {
  Prefs prefs;
  ASSERT_TRUE(prefs.Open(path_));
  // Opening alone creates the file, before anything is written.
  EXPECT_TRUE(fs::is_regular_file(path_));
  EXPECT_EQ(prefs.GetInt("Activities"), 0);
  EXPECT_EQ(prefs.GetInt("Activities", -3), -3);
  EXPECT_EQ(prefs.GetString("Loading"), "");
  EXPECT_EQ(prefs.GetString("Loading", "Title"), "Title");
  // Reading with a fallback must not store that fallback.
  EXPECT_FALSE(prefs.HasKey("Activities"));
}

TEST_F(PrefsTest, ValuesSurviveCloseAndReopen) {
  // Covers both ends of int, an empty key, and a key whose quote would end the statement if keys
  // were pasted into the SQL text.
  const std::vector<std::pair<std::string, int>> ints = {
      {"Activities", 1}, {"min", INT_MIN}, {"max", INT_MAX}, {"", 42}, {"x'); DROP TABLE prefs; --", 7}};
  // The explicit length 3 keeps the nul and the b after it; built from the bare literal, the
  // string would stop at a.
  const std::vector<std::pair<std::string, std::string>> strings = {{"Loading", "Scene_03"},
                                                                    {"empty", ""},
                                                                    {"unicode", "\xC3\x9Cn\xC3\xAF \xE2\x98\x83"},
                                                                    {"nul", std::string("a\0b", 3)},
                                                                    {"quote", "it's \"quoted\""}};
  Prefs prefs;
  ASSERT_TRUE(prefs.Open(path_));
  for (const auto& [key, value] : ints) {
    prefs.SetInt(key, value);
  }
  for (const auto& [key, value] : strings) {
    prefs.SetString(key, value);
  }
  prefs.SetInt("Activities", 1000);  // overwritten after the table's value
  prefs.SetInt("deleted", 5);
  prefs.DeleteKey("deleted");
  prefs.Close();
  EXPECT_FALSE(prefs.HasKey("Loading"));  // what follows is read back from the file

  ASSERT_TRUE(prefs.Open(path_));
  for (const auto& [key, value] : ints) {
    // The fallbacks -1 and "?" match no stored value, so a lost key cannot pass. That matters most
    // for the empty string, which must read as present.
    EXPECT_EQ(prefs.GetInt(key, -1), key == "Activities" ? 1000 : value) << key;
  }
  for (const auto& [key, value] : strings) {
    EXPECT_EQ(prefs.GetString(key, "?"), value) << key;
  }
  EXPECT_FALSE(prefs.HasKey("deleted"));

  prefs.DeleteAll();
  // Closing and opening again shows that the deletion reached the file and not only the values in
  // memory.
  prefs.Close();
  ASSERT_TRUE(prefs.Open(path_));
  EXPECT_FALSE(prefs.HasKey("Activities"));
  EXPECT_FALSE(prefs.HasKey("Loading"));
}

TEST_F(PrefsTest, IntAndStringKindsAreSeparate) {
  Prefs prefs;
  ASSERT_TRUE(prefs.Open(path_));
  // A key holds one kind at a time. Reading it as the other kind gives the fallback, and writing
  // the other kind replaces the value.
  prefs.SetInt("Loading", 5);
  EXPECT_EQ(prefs.GetInt("Loading"), 5);
  EXPECT_EQ(prefs.GetString("Loading", "none"), "none");
  prefs.SetString("Loading", "Title");  // the same name now holds a string only
  prefs.SetString("Activities", "1");   // text that looks like a number is still text
  EXPECT_EQ(prefs.GetInt("Loading", -1), -1);
  EXPECT_EQ(prefs.GetString("Loading"), "Title");
  EXPECT_EQ(prefs.GetInt("Activities"), 0);

  // The same answers must come from the file, where the text "1" could otherwise turn into a
  // number on its way through the database.
  prefs.Close();
  ASSERT_TRUE(prefs.Open(path_));
  EXPECT_EQ(prefs.GetInt("Loading", -1), -1);
  EXPECT_EQ(prefs.GetString("Loading"), "Title");
  EXPECT_EQ(prefs.GetInt("Activities"), 0);
  EXPECT_EQ(prefs.GetString("Activities"), "1");
}

TEST_F(PrefsTest, FailedOpenIsLoggedAndWritesStayInMemory) {
  const fs::path plainFile = dir_ / "plain";
  std::ofstream(plainFile) << "not a folder";
  // Three ways to fail: no path, a parent that is a plain file, and a path that is itself a
  // folder.
  const std::vector<std::string> badPaths = {"", (plainFile / "prefs.sqlite3").string(), dir_.string()};
  for (const std::string& path : badPaths) {
    SCOPED_TRACE(path);
    // Made anew for each path, and before Open, so the counts start at zero and include what Open
    // logs.
    LogCapture capture;
    Prefs prefs;
    EXPECT_FALSE(prefs.Open(path));
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_EQ(capture.Count(LogLevel::Error, "'" + path + "'"), 1u);

    prefs.SetInt("Activities", 1);
    prefs.SetString("Loading", "Title");
    // Two writes, one warning: only the first write to a closed store reports it.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_EQ(prefs.GetInt("Activities"), 1);
    EXPECT_EQ(prefs.GetString("Loading"), "Title");
  }
}

// A file that is not a sound preferences database is moved aside whole, with a warning, and a fresh file takes
// its place; nothing of it is read.
TEST_F(PrefsTest, DamagedFileIsMovedAsideAndAFreshOneStarted) {
  struct Case {
    std::string name;
    std::function<void(const std::string&)> spoil;
  };
  // The three need different checks to be noticed. The garbage has no SQLite header, the cut file
  // keeps a valid first page, and the last is a sound database whose prefs table has other
  // columns.
  const std::vector<Case> cases{
      {"garbage", [](const std::string& aPath) { std::ofstream(aPath) << std::string(8192, 'x'); }},
      {"cut", [](const std::string& aPath) {
         // A real preferences file whose pages past the first are overwritten.
         {
           // The inner scope destroys this Prefs before the file is overwritten. A failed ASSERT
           // inside the lambda leaves only the lambda, not the test.
           Prefs prefs;
           ASSERT_TRUE(prefs.Open(aPath));
           // 400 values of 200 bytes make at least 80,000 bytes, far more than the 12,288 the
           // damage below reaches to.
           for (int i = 0; i < 400; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
         }
         // Opening for both reading and writing keeps the contents; output alone would truncate
         // the file.
         std::fstream file(aPath, std::ios::in | std::ios::out | std::ios::binary);
         file.seekp(4096);
         file << std::string(8192, '\x5a');
       }},
      {"other database", [](const std::string& aPath) {
         sqlite3* db = nullptr;
         sqlite3_open(aPath.c_str(), &db);
         sqlite3_exec(db, "CREATE TABLE prefs (name TEXT)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
       }},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const std::string path = (dir_ / (test.name + ".sqlite3")).string();
    test.spoil(path);
    LogCapture capture;
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(capture.Count(LogLevel::Warning, "moved it to '" + path + ".corrupt'"), 1u);
    EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
    // This key was in the cut file, so finding it would mean that something had been salvaged.
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_TRUE(fs::exists(path + ".corrupt"));
    prefs.SetInt("Activities", 3);
    prefs.Close();
    // The second open must accept the fresh file and find the value, not move it aside again.
    ASSERT_TRUE(prefs.Open(path));
    EXPECT_EQ(prefs.GetInt("Activities"), 3);
  }
}

// While another process holds the write lock, writes return at once and stay in memory; the log says so once,
// and the values reach the file on the first flush after the lock is released.
TEST_F(PrefsTest, WritesWaitInMemoryWhileAnotherProcessHoldsTheLock) {
  Prefs prefs;
  ASSERT_TRUE(prefs.Open(path_));
  // Reaches the file before the lock is taken, so deleting it later is a real change that has to
  // wait.
  prefs.SetInt("Before", 1);
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would wait for its first write. SQLite
  // locks between connections, so a second one in this process is enough to block Prefs.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

  LogCapture capture;
  prefs.SetInt("Activities", 2);
  prefs.SetString("Loading", "Title");
  prefs.DeleteKey("Before");
  prefs.Flush();
  // Three changes and a flush all meet the lock, yet only one warning is logged.
  EXPECT_EQ(capture.Count(LogLevel::Warning, "is locked by another process"), 1u);
  EXPECT_EQ(capture.Count(LogLevel::Error), 0u);
  // The deletion waits like the two writes, and until it lands it hides the key from reads.
  EXPECT_EQ(prefs.WaitingCount(), 3u);
  EXPECT_EQ(prefs.GetInt("Activities"), 2);
  EXPECT_EQ(prefs.GetString("Loading"), "Title");
  EXPECT_FALSE(prefs.HasKey("Before"));
  // Readers are not blocked by the write lock, so this shows that nothing has been committed yet.
  EXPECT_EQ(QueryText(path_, "SELECT count(*) FROM prefs WHERE key = 'Activities'"), "0");

  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  prefs.Flush();
  EXPECT_EQ(prefs.WaitingCount(), 0u);
  EXPECT_EQ(capture.Count(LogLevel::Info, "is free again"), 1u);
  EXPECT_EQ(QueryText(path_, "SELECT int_value FROM prefs WHERE key = 'Activities'"), "2");
  EXPECT_EQ(QueryText(path_, "SELECT text_value FROM prefs WHERE key = 'Loading'"), "Title");
  EXPECT_EQ(QueryText(path_, "SELECT count(*) FROM prefs WHERE key = 'Before'"), "0");
  EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
}

// A value: ints for even indices, strings for odd ones, so both kinds of write are cut off.
void WriteIndex(Prefs& aPrefs, int aIndex) {
  const std::string key = "k" + std::to_string(aIndex);
  if (aIndex % 2 == 0) {
    // Gives both signs within the first 200 indices: 126 gives -2206 and 128 gives 13632.
    aPrefs.SetInt(key, aIndex * 7919 - 1000000);
  } else {
    aPrefs.SetString(key, "value " + std::to_string(aIndex));
  }
}

// Must repeat WriteIndex's formulas exactly. The INT_MIN fallback makes a missing int key fail.
void ExpectIndex(const Prefs& aPrefs, int aIndex) {
  const std::string key = "k" + std::to_string(aIndex);
  if (aIndex % 2 == 0) {
    EXPECT_EQ(aPrefs.GetInt(key, INT_MIN), aIndex * 7919 - 1000000) << key;
  } else {
    EXPECT_EQ(aPrefs.GetString(key), "value " + std::to_string(aIndex)) << key;
  }
}

// The child reports each index once its write has returned; the parent kills it while it keeps writing.
TEST_F(PrefsTest, WriterKilledMidLoopLosesNoReportedValue) {
  constexpr int kReadBeforeKill = 200;
  constexpr int kLoopLength = 1 << 22;  // far more than the child can write before the kill
  int pipeFds[2];
  // Created before the fork so that both processes hold its ends.
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    Prefs prefs;
    if (!prefs.Open(path_)) {
      // _exit skips destructors and exit handlers, so the child neither runs the fixture's
      // TearDown on the shared folder nor reports test results of its own.
      _exit(2);
    }
    for (int32_t i = 0; i < kLoopLength; ++i) {
      WriteIndex(prefs, i);
      // Sent only after the write has returned, so a reported index is a promise that the value is
      // stored. Four bytes go into a pipe whole or not at all, so the kill cannot leave half an
      // index.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) {
        _exit(3);
      }
    }
    _exit(0);
  }
  // While the parent held a write end, its reads would block instead of reporting the end once the
  // child is dead.
  close(pipeFds[1]);

  // Reads the next reported index; none once the child is gone and the pipe drained.
  const auto nextIndex = [&pipeFds]() -> std::optional<int32_t> {
    int32_t index = 0;
    return read(pipeFds[0], &index, sizeof index) == sizeof index ? std::optional<int32_t>(index) : std::nullopt;
  };
  int reported = 0;
  for (; reported < kReadBeforeKill; ++reported) {
    const std::optional<int32_t> index = nextIndex();
    // An empty optional differs from every number, so a dead child and an index out of order both
    // end the loop.
    if (index != reported) {
      break;
    }
  }
  // Sent even if the loop broke off early, and the child is reaped before the assertions, so none
  // of them can leave it running. SIGKILL cannot be caught, so Prefs gets no chance to flush or
  // close.
  kill(child, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_EQ(reported, kReadBeforeKill) << "the child stopped writing early";
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  // Counts the indices that were already in the pipe when the child died; they were promised too.
  for (std::optional<int32_t> index = nextIndex(); index == reported; index = nextIndex()) {
    ++reported;
  }
  close(pipeFds[0]);

  EXPECT_EQ(QueryText(path_, "PRAGMA integrity_check"), "ok");
  EXPECT_EQ(QueryText(path_, "PRAGMA journal_mode"), "wal");
  // Writes commit in order: the file holds the reported keys and at most the one being written at the kill.
  const int stored = std::stoi(QueryText(path_, "SELECT count(*) FROM prefs"));
  // With 250 reported, k0 to k249 must be there. A total of 251 means k250 was committed but the
  // kill came before its report.
  EXPECT_GE(stored, reported);
  EXPECT_LE(stored, reported + 1);
  Prefs prefs;
  ASSERT_TRUE(prefs.Open(path_));
  // Goes up to stored, not reported, so a last unreported value must be whole as well.
  for (int i = 0; i < stored; ++i) {
    ExpectIndex(prefs, i);
  }
}

TEST(PrefsDefaultPathTest, FollowsXdgDataHomeThenHome) {
  struct Case {
    std::optional<std::string> xdgDataHome;
    std::optional<std::string> home;
    std::string expected;
  };
  // A trailing slash is not doubled. An empty or relative XDG_DATA_HOME counts as unset, and with
  // HOME unset too the path is empty, which Open refuses.
  const std::vector<Case> cases = {
      {"/data", "/home/kid", "/data/gearlings/prefs.sqlite3"},
      {"/data/", "/home/kid", "/data/gearlings/prefs.sqlite3"},
      {std::nullopt, "/home/kid", "/home/kid/.local/share/gearlings/prefs.sqlite3"},
      {"", "/home/kid", "/home/kid/.local/share/gearlings/prefs.sqlite3"},
      {"relative/data", "/home/kid", "/home/kid/.local/share/gearlings/prefs.sqlite3"},
      {std::nullopt, std::nullopt, ""},
  };
  // Copies the text, because getenv's pointer may not survive the setenv calls that follow.
  const auto saved = [](const char* aName) -> std::optional<std::string> {
    const char* value = std::getenv(aName);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto put = [](const char* aName, const std::optional<std::string>& aValue) {
    if (aValue) {
      setenv(aName, aValue->c_str(), 1);
    } else {
      // Unset and empty are separate cases here, so a missing value removes the variable instead
      // of blanking it.
      unsetenv(aName);
    }
  };
  const std::optional<std::string> savedXdg = saved("XDG_DATA_HOME");
  const std::optional<std::string> savedHome = saved("HOME");
  for (const Case& c : cases) {
    put("XDG_DATA_HOME", c.xdgDataHome);
    put("HOME", c.home);
    EXPECT_EQ(Prefs::DefaultPath(), c.expected) << c.xdgDataHome.value_or("(unset)");
  }
  // The environment belongs to the whole process. The loop uses EXPECT, which carries on after a
  // mismatch, so these lines still run.
  put("XDG_DATA_HOME", savedXdg);
  put("HOME", savedHome);
}

}  // namespace
}  // namespace engine
