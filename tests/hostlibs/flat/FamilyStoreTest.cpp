// The family store: values come back byte for byte, variables are kept apart by family,
// selector, client and name, buffers are never overrun, and a write that fails leaves the
// stored value as it was.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "FileBytes.h"
#include "StoreTestSupport.h"
#include "TempHome.h"

namespace {

// Writes variables through a FamilyHandle, reads them back through the same handle, a later one or
// a direct SQLite connection, and compares bytes, status codes and the last error text. The TEST_P
// cases run on each store; the plain TEST cases run once, and many of them open, damage or remove
// family.db themselves to see how the store reacts. Each test makes its TempHome before its
// handles, so the handles are released while the TempHome is still alive.
class FamilyStoreOn : public OnEachStore {};
ZQW_ON_EACH_STORE(FamilyStoreOn);

// Starts at 1, because FamilyHandle::Set passes the text as a C string, which would end at a zero
// byte.
std::string EveryByte() {
  std::string text;
  for (int value = 1; value <= 255; ++value) text += static_cast<char>(value);
  return text;
}

TEST_P(FamilyStoreOn, ValuesComeBackByteForByte) {
  TempHome home;
  FamilyHandle family(5, 1);
  ASSERT_NE(family.handle, nullptr);
  EXPECT_EQ(family.status, ZQFLAT_OK);
  // 49999 characters and the terminator just fill the capacity of 50000 that FamilyHandle::Get
  // uses by default.
  const std::string values[] = {"x", EveryByte(), std::string(49999, 'q'), "quote \" bar | end", "<?xml?>\n"};
  for (const std::string& value : values) {
    EXPECT_EQ(family.Set(17, "ZQFIELDREVIEW", value), ZQFLAT_OK) << ZQFlat_LastErrorText();
    EXPECT_EQ(family.Get(17, "ZQFIELDREVIEW"), value);
  }
}

TEST_P(FamilyStoreOn, AbsentAndEmptyVariablesReadAsEmpty) {
  TempHome home;
  FamilyHandle family(5, 1);
  int code = -1;
  // A variable never set is no error: the code starts at -1, so ZQFLAT_OK must come from the call
  // itself.
  EXPECT_EQ(family.Get(17, "NEVER_SET", 50000, &code), "");
  EXPECT_EQ(code, ZQFLAT_OK);
  ASSERT_EQ(family.Set(17, "V", "something"), ZQFLAT_OK);
  ASSERT_EQ(family.Set(17, "V", ""), ZQFLAT_OK);
  EXPECT_EQ(family.Get(17, "V", 50000, &code), "");
  EXPECT_EQ(code, ZQFLAT_OK);
}

TEST_P(FamilyStoreOn, AValueThatDoesNotFitIsRefusedWholeAndTheBufferLeftEmpty) {
  TempHome home;
  FamilyHandle family(5, 1);
  ASSERT_EQ(family.Set(17, "V", "0123456789"), ZQFLAT_OK);
  struct Case {
    int capacity;
    int code;
    std::string read;
  };
  // Ten characters need 11 bytes with their terminator: 11 fits, 10 is refused although only the
  // terminator lacks room, and 1 has room for nothing but the terminator.
  for (const Case& c :
       {Case{11, ZQFLAT_OK, "0123456789"}, Case{10, ZQFLAT_ERR_TOO_LARGE, ""}, Case{1, ZQFLAT_ERR_TOO_LARGE, ""}}) {
    // Guard bytes after the capacity must stay untouched.
    std::vector<char> buffer(static_cast<std::size_t>(c.capacity) + 8, 'Z');
    EXPECT_EQ(ZQFlat_GetVarValue(family.handle, 17, "V", buffer.data(), c.capacity), c.code) << c.capacity;
    EXPECT_EQ(std::string(buffer.data(), std::strlen(buffer.data())).substr(0, c.read.size()), c.read);
    // After a refusal c.read is empty, so this looks for the terminator at index 0; after a
    // success it looks at index 10.
    EXPECT_EQ(buffer[c.read.size()], '\0');
    for (std::size_t guard = static_cast<std::size_t>(c.capacity); guard < buffer.size(); ++guard) {
      EXPECT_EQ(buffer[guard], 'Z') << "written past the capacity " << c.capacity;
    }
  }
}

TEST(FamilyStore, AValueWithAZeroByteInsideIsNoTextButItsBytesCanBeHadWithinTheBuffer) {
  // Written by an outside tool: as text it would end at the zero, so it is refused whole;
  // the repair call copies the bytes and still stops at the buffer.
  TempHome home;
  { FamilyHandle family(5, 1); }
  // The handle opened and released above has created the file and its tables, so a row can be
  // added from outside.
  Database database(home.file("family.db"));
  ASSERT_TRUE(database.Exec("INSERT INTO client_vars VALUES(5, 1, 17, 'V', X'610062')"));
  FamilyHandle family(5, 1);
  std::vector<char> buffer(8, 'Z');
  // A capacity of 4 would hold the three bytes and a terminator, so the refusal comes from the
  // zero byte and not from the size.
  EXPECT_EQ(ZQFlat_GetVarValue(family.handle, 17, "V", buffer.data(), 4), ZQFLAT_ERR_NOT_TEXT);
  EXPECT_EQ(buffer[0], '\0');
  EXPECT_EQ(buffer[4], 'Z');
  EXPECT_NE(std::string(ZQFlat_LastErrorText()).find("zero byte at offset 1"), std::string::npos)
      << ZQFlat_LastErrorText();
  std::fill(buffer.begin(), buffer.end(), 'Z');
  int size = -1;
  // The bytes come without a terminator: a capacity of 3 takes all three, and the 'Z' at index 3
  // stays.
  EXPECT_EQ(ZQFlat_GetVarBytes(family.handle, 17, "V", buffer.data(), 3, &size), ZQFLAT_OK);
  EXPECT_EQ(size, 3);
  EXPECT_EQ(std::string(buffer.data(), 4), std::string("a\0bZ", 4));
  EXPECT_EQ(ZQFlat_GetVarBytes(family.handle, 17, "V", buffer.data(), 2, &size), ZQFLAT_ERR_TOO_LARGE);
  EXPECT_EQ(size, 3) << "the room needed";
  // Left from the call before: with a capacity of 2, nothing from index 2 on may be written.
  EXPECT_EQ(buffer[2], 'b');
  EXPECT_EQ(buffer[3], 'Z');
}

TEST_P(FamilyStoreOn, VariablesAreKeptApartByFamilySelectorClientAndName) {
  TempHome home;
  const long families[] = {1, 2};
  const int selectors[] = {0, 3};
  const long clients[] = {17, 18};
  const char* names[] = {"A", "B"};
  // The value spells out its whole key, such as "1/3/17/A", so a mix-up in any part of the key
  // reads back as a different text.
  auto value_of = [](long f, int s, long c, const char* n) {
    return std::to_string(f) + "/" + std::to_string(s) + "/" + std::to_string(c) + "/" + n;
  };
  for (long f : families) {
    for (int s : selectors) {
      FamilyHandle family(f, s);
      for (long c : clients) {
        for (const char* n : names) ASSERT_EQ(family.Set(c, n, value_of(f, s, c, n)), ZQFLAT_OK);
      }
    }
  }
  // Reading starts only after all the writes, through new handles, so a write that replaced the
  // value of another key is seen.
  for (long f : families) {
    for (int s : selectors) {
      FamilyHandle family(f, s);
      for (long c : clients) {
        for (const char* n : names) EXPECT_EQ(family.Get(c, n), value_of(f, s, c, n));
      }
    }
  }
  // Two families, two selectors, two clients and two names make 2 x 2 x 2 x 2 = 16 rows.
  EXPECT_EQ(Count(home, "client_vars"), "16");
}

TEST_P(FamilyStoreOn, BadArgumentsAreRefusedWithoutTouchingAnything) {
  TempHome home;
  FamilyHandle family(5, 1);
  char buffer[4] = {'Z', 'Z', 'Z', 'Z'};
  EXPECT_EQ(ZQFlat_GetVarValue(nullptr, 17, "V", buffer, 4), ZQFLAT_ERR_ARGUMENT);
  // Even with a null handle the buffer is made an empty text, so a caller who ignores the code
  // does not read old bytes.
  EXPECT_EQ(buffer[0], '\0');
  buffer[0] = 'Z';
  EXPECT_EQ(ZQFlat_GetVarValue(family.handle, 17, nullptr, buffer, 4), ZQFLAT_ERR_ARGUMENT);
  EXPECT_EQ(ZQFlat_GetVarValue(family.handle, 17, "V", nullptr, 4), ZQFLAT_ERR_ARGUMENT);
  buffer[0] = 'Z';
  EXPECT_EQ(ZQFlat_GetVarValue(family.handle, 17, "V", buffer, 0), ZQFLAT_ERR_ARGUMENT);
  // A capacity of 0 has no room even for a terminator, so here the buffer keeps its byte.
  EXPECT_EQ(buffer[0], 'Z');
  EXPECT_EQ(ZQFlat_SetVarValue(nullptr, 17, "V", "x"), ZQFLAT_ERR_ARGUMENT);
  EXPECT_EQ(ZQFlat_SetVarValue(family.handle, 17, nullptr, "x"), ZQFLAT_ERR_ARGUMENT);
  EXPECT_EQ(ZQFlat_SetVarValue(family.handle, 17, "V", nullptr), ZQFLAT_ERR_ARGUMENT);
  int status = 42;
  // Releasing a null handle must leave the caller's status alone, hence a start value that would
  // show a change.
  ZQFlat_ReleaseFamHandle(nullptr, 0, &status);
  EXPECT_EQ(status, 42);
}

TEST_P(FamilyStoreOn, NamesAndValuesAreBoundNeverSpliced) {
  TempHome home;
  FamilyHandle family(5, 1);
  // Spliced into a statement, the quote would end the literal and the rest would drop the table;
  // as a bound value it is plain text.
  const std::string hostile = "x'); DROP TABLE client_vars; --";
  ASSERT_EQ(family.Set(17, hostile.c_str(), hostile), ZQFLAT_OK);
  EXPECT_EQ(family.Get(17, hostile.c_str()), hostile);
  // The part before the quote must not have become a name of its own.
  EXPECT_EQ(family.Get(17, "x"), "");
}

TEST(FamilyStore, TablesAreReadableWithPlainSQLite) {
  TempHome home;
  {
    FamilyHandle family(5, 2);
    ASSERT_EQ(family.Set(17, "ZQFIELDREVIEW", "\xe9t\xe9"), ZQFLAT_OK);
  }
  Database database(home.file("family.db"));
  const auto rows = database.Rows("SELECT family_id, selector, client_id, name, value, typeof(value) FROM client_vars");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"5", "2", "17", "ZQFIELDREVIEW", "\xe9t\xe9", "blob"}));
  // SQLite keeps the WAL mode in the file, so a separate connection sees what the store chose.
  EXPECT_EQ(database.Rows("PRAGMA journal_mode")[0][0], "wal");
}

TEST(FamilyStore, FollowsTheDataFolderAndCreatesIt) {
  TempHome outer;
  {
    FamilyHandle family(5, 1);
    ASSERT_EQ(family.Set(17, "V", "outer"), ZQFLAT_OK);
  }
  {
    TempHome inner;
    const std::string nested = inner.file("not/yet/there");
    // None of the three nested folders exists yet; opening the handle has to create them all.
    setenv("ZQW_HOME", nested.c_str(), 1);
    FamilyHandle family(5, 1);
    ASSERT_NE(family.handle, nullptr) << ZQFlat_LastErrorText();
    EXPECT_EQ(family.Get(17, "V"), "");
    ASSERT_EQ(family.Set(17, "V", "inner"), ZQFLAT_OK);
    EXPECT_TRUE(std::filesystem::exists(nested + "/family.db"));
  }
  // The inner folder's scope has ended, so a new handle must use the outer database again and not
  // stay with the one used last.
  FamilyHandle family(5, 1);
  EXPECT_EQ(family.Get(17, "V"), "outer");
}

TEST(FamilyStore, ADatabaseRemovedBehindTheStoresBackIsCreatedAgainOnDisk) {
  TempHome home;
  {
    FamilyHandle family(5, 1);
    ASSERT_EQ(family.Set(17, "V", "old"), ZQFLAT_OK);
  }
  // The log and shared-memory files go too, so that nothing of the old database is left to be
  // picked up.
  for (const char* file : {"family.db", "family.db-wal", "family.db-shm"}) std::filesystem::remove(home.file(file));
  {
    FamilyHandle family(5, 1);
    EXPECT_EQ(family.Get(17, "V"), "");
    ASSERT_EQ(family.Set(17, "V", "new"), ZQFLAT_OK);
  }
  // Opened by path, because a store still writing to the removed file, which stays usable while it
  // is open, would read back its own value and hide the loss.
  Database database(home.file("family.db"));
  EXPECT_EQ(database.Rows("SELECT value FROM client_vars")[0][0], "new");
}

TEST(FamilyStore, AWriteTheDatabaseRefusesLeavesTheOldValue) {
  TempHome home;
  FamilyHandle family(5, 1);
  ASSERT_EQ(family.Set(17, "V", "old"), ZQFLAT_OK);
  Database outside(home.file("family.db"));
  // The trigger fires on updates alone, so "old" has to be stored first. Its message must turn up
  // in the store's error text.
  ASSERT_TRUE(outside.Exec(
      "CREATE TRIGGER refuse BEFORE UPDATE ON client_vars BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
  EXPECT_EQ(family.Set(17, "V", "new"), ZQFLAT_ERR_STORE);
  EXPECT_NE(std::string(ZQFlat_LastErrorText()).find("refused by test"), std::string::npos) << ZQFlat_LastErrorText();
  EXPECT_EQ(family.Get(17, "V"), "old");
  // The read that succeeded has cleared the text of the failed write.
  EXPECT_STREQ(ZQFlat_LastErrorText(), "");
}

TEST(FamilyStore, AWriteBlockedByAnotherWriterFailsAndLeavesTheOldValue) {
  TempHome home;
  FamilyHandle family(5, 1);
  ASSERT_EQ(family.Set(17, "V", "old"), ZQFLAT_OK);
  Database outside(home.file("family.db"));
  // BEGIN IMMEDIATE takes the write lock at once, and the open transaction keeps it until the
  // ROLLBACK, which also undoes its own update.
  ASSERT_TRUE(outside.Exec("BEGIN IMMEDIATE; UPDATE client_vars SET value = X'00'"));
  EXPECT_EQ(family.Set(17, "V", "new"), ZQFLAT_ERR_STORE);  // after the busy timeout
  EXPECT_NE(std::string(ZQFlat_LastErrorText()).find("locked"), std::string::npos) << ZQFlat_LastErrorText();
  ASSERT_TRUE(outside.Exec("ROLLBACK"));
  EXPECT_EQ(family.Get(17, "V"), "old");
}

TEST(FamilyStore, ACorruptDatabaseIsReportedAndLeftAsItIs) {
  TempHome home;
  // SQLite takes an empty file for a new database, so the file needs content that has no valid
  // header.
  const std::string garbage(8192, '\x5a');
  std::ofstream(home.file("family.db"), std::ios::binary) << garbage;
  int status = ZQFLAT_OK;
  EXPECT_EQ(ZQFlat_GetFamHandle(5, 1, 0, &status), nullptr);
  EXPECT_EQ(status, ZQFLAT_ERR_STORE);
  EXPECT_NE(std::string(ZQFlat_LastErrorText()).find("not a database"), std::string::npos) << ZQFlat_LastErrorText();
  // Recording an event needs the same file, so it must fail as well, and without repairing or
  // replacing the file.
  EXPECT_NE(ZQAudit_RecordEvent(38, 5, 17, 'A', 0, ""), 0);
  EXPECT_EQ(ReadFileBytes(home.file("family.db")), garbage);
}

TEST(FamilyStore, AProcessKilledWhileWritingLeavesAWholeValue) {
  TempHome home;
  constexpr std::size_t kSize = 40000;
  {
    FamilyHandle family(5, 1);
    ASSERT_EQ(family.Set(17, "V", std::string(kSize, 'a')), ZQFLAT_OK);
  }
  for (int round = 0; round < 3; ++round) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      FamilyHandle family(5, 1);
      // Runs until the process is killed. The fills go from 'b' to 'z' and round again, so they
      // differ from the 'a' stored at the start.
      for (char fill = 'b';; fill = fill == 'z' ? 'b' : static_cast<char>(fill + 1)) {
        family.Set(17, "V", std::string(kSize, fill));
      }
    }
    // The kill comes after 30, 50 and 70 ms, so the rounds can strike at different points of the
    // write loop.
    std::this_thread::sleep_for(std::chrono::milliseconds(30 + 20 * round));
    kill(child, SIGKILL);
    // Waits until the child is really gone, so that it can't write during the read below.
    waitpid(child, nullptr, 0);
    FamilyHandle family(5, 1);
    const std::string value = family.Get(17, "V");
    ASSERT_EQ(value.size(), kSize);
    // Which letter was stored last is open; a value mixed from two writes would hold a byte unlike
    // the first. The size is asserted before, so value[0] exists.
    EXPECT_EQ(value, std::string(kSize, value[0]));
  }
}

}  // namespace
