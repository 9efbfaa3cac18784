// The family store shared by several processes: a write of a value another process wrote
// since it was read is refused, a write and its audit events are one transaction, a file is
// checked before it is changed, and first use by many processes at once waits its turn.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <regex>
#include <vector>

#include "ChildProcess.h"
#include "FileBytes.h"
#include "OutsideSqlite.h"
#include "StoreTestSupport.h"
#include "TempHome.h"

namespace {

// Sets several users of one store against each other: forked children write to it, or family.db is
// made with plain SQLite before the store first opens it. Get, then a write by another process,
// then Set is the order that brings out a conflict, and audit events recorded between Get and Set
// share the fate of that Set. Tests that need a file of a given layout, or many processes creating
// one, are plain TEST cases; the others run on each store. A child reports back through its exit
// code.
class SharedStoreOn : public OnEachStore {};
ZQW_ON_EACH_STORE(SharedStoreOn);

// The result of Set becomes the child's exit code, so when this returns ZQFLAT_OK the other value
// is already stored. The child reads first, so that its write follows a read of the current value.
int WriteInAnotherProcess(const char* value) {
  return ExitCodeInChild([value] {
    FamilyHandle family(5, 1);
    family.Get(17, "V");
    return family.Set(17, "V", value);
  });
}

// A database made by another program: created with `sql` and closed.
bool MakeDatabase(const std::string& path, const char* sql) {
  // The connection is a temporary, closed at the end of this statement, so the file is complete
  // when the caller goes on. An empty answer from Run means no error.
  return OutsideSqlite(path, OutsideSqlite::Mode::kCreate).Run(sql).empty();
}

// For tests without the OnEachStore fixture. A query that fails yields its error text here, which
// matches no expected number.
std::string Count(const Database& database, const std::string& table) {
  return database.Rows("SELECT COUNT(*) FROM " + table)[0][0];
}

TEST_P(SharedStoreOn, AWriteOfAValueChangedSinceItWasReadIsRefusedUntilItIsReadAgain) {
  TempHome home;
  FamilyHandle family(5, 1);
  ASSERT_EQ(family.Set(17, "V", "first"), ZQFLAT_OK);
  EXPECT_EQ(family.Get(17, "V"), "first");
  ASSERT_EQ(WriteInAnotherProcess("theirs"), ZQFLAT_OK);

  ASSERT_EQ(ZQAudit_RecordEvent(38, 5, 17, 'A', 0, ""), 0);
  // This process last read "first", but "theirs" is stored by now, so writing would wipe out a
  // change it has not seen.
  EXPECT_EQ(family.Set(17, "V", "mine"), ZQFLAT_ERR_CONFLICT);
  EXPECT_EQ(ZQFlat_LastErrorCode(), ZQFLAT_ERR_CONFLICT);
  EXPECT_NE(std::string(ZQFlat_LastErrorText()).find("changed by another process"), std::string::npos)
      << ZQFlat_LastErrorText();
  // This read shows that the refused write changed nothing, and it also lets the next write
  // through.
  EXPECT_EQ(family.Get(17, "V"), "theirs");
  // Read again, the write goes through; the variables of other clients were never read here
  // and are written as they come.
  EXPECT_EQ(family.Set(17, "V", "mine"), ZQFLAT_OK);
  EXPECT_EQ(ZQFlat_LastErrorCode(), ZQFLAT_OK);
  EXPECT_EQ(family.Set(18, "V", "other client"), ZQFLAT_OK);
  EXPECT_EQ(family.Get(17, "V"), "mine");
  // A write after the store's own write needs no new read: the store knows what it wrote.
  EXPECT_EQ(family.Set(17, "V", "mine again"), ZQFLAT_OK);
}

TEST_P(SharedStoreOn, EventsRecordedBeforeAWriteAreStoredWithItOrNotAtAll) {
  TempHome home;
  {
    FamilyHandle family(5, 1);
    // Reading a variable that does not exist counts as a read too: the other process then creates
    // it, and the write below is a conflict.
    EXPECT_EQ(family.Get(17, "V"), "");
    ASSERT_EQ(WriteInAnotherProcess("theirs"), ZQFLAT_OK);
    ASSERT_EQ(ZQAudit_RecordEvent(39, 5, 17, 'A', 0, ""), 0);
    ASSERT_EQ(ZQAudit_RecordEvent(43, 5, 17, 'A', 0, ""), 0);
    EXPECT_EQ(Count(home, "audit_events"), "0") << "held until the write";
    EXPECT_EQ(family.Set(17, "V", "mine"), ZQFLAT_ERR_CONFLICT);
  }
  // Counted after the handle has gone back: its release must not store the events of the refused
  // write, although it does store events that no write followed.
  EXPECT_EQ(Count(home, "audit_events"), "0") << "a refused write records no event";

  {
    FamilyHandle family(5, 1);
    family.Get(17, "V");
    ASSERT_EQ(ZQAudit_RecordEvent(39, 5, 17, 'A', 0, ""), 0);
    ASSERT_EQ(ZQAudit_RecordEvent(43, 5, 17, 'A', 0, ""), 0);
    ASSERT_EQ(family.Set(17, "V", "mine"), ZQFLAT_OK);
    // The refused write had events with the same codes, so finding the pair just once shows that
    // those were dropped and not saved up for this write.
    EXPECT_EQ(EventCodes(home), "39,43");
  }
  {
    // Events no write follows are recorded when the handle goes back.
    FamilyHandle family(5, 1);
    ASSERT_EQ(ZQAudit_RecordEvent(44, 5, 17, '0', 0, ""), 0);
  }
  EXPECT_EQ(EventCodes(home), "39,43,44");
}

TEST(SharedStore, AFileOfAnEarlierLayoutIsUpgradedAndKeepsItsValues) {
  TempHome home;
  // family.db as it was made before the store counted versions.
  ASSERT_TRUE(MakeDatabase(
      home.file("family.db"),
      "CREATE TABLE client_vars(family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT, value BLOB,"
      " PRIMARY KEY(family_id, selector, client_id, name));"
      "CREATE TABLE audit_events(id INTEGER PRIMARY KEY, family_id INTEGER, client_id INTEGER, event_code INTEGER,"
      " plan_char INTEGER, audit_value INTEGER, text TEXT, recorded_at TEXT);"
      "INSERT INTO client_vars VALUES(5, 1, 17, 'V', CAST('kept' AS BLOB));"));
  // Opening the handle does the upgrade; the old row must be readable before anything is written.
  FamilyHandle family(5, 1);
  ASSERT_NE(family.handle, nullptr) << ZQFlat_LastErrorText();
  EXPECT_EQ(family.Get(17, "V"), "kept");
  ASSERT_EQ(family.Set(17, "V", "new"), ZQFLAT_OK);
  Database database(home.file("family.db"));
  EXPECT_EQ(database.Rows("SELECT value FROM client_vars")[0][0], "new");
  // The inserted row came without a version, and its first write through the store gives it 1.
  // Versions have a table of their own, so client_vars keeps its five columns and an insert of
  // five values by position still fits.
  EXPECT_EQ(database.Rows("SELECT version FROM client_var_versions")[0][0], "1");
  // Outside tools that add rows by position still can.
  EXPECT_TRUE(database.Exec("INSERT INTO client_vars VALUES(5, 1, 18, 'V', CAST('x' AS BLOB))"));
}

// A macro and not a constant, because the cases below join it to a further statement, which works
// only between string literals.
#define kOurTables                                                                                           \
  "CREATE TABLE client_vars( family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT, value BLOB," \
  " PRIMARY KEY(family_id, selector, client_id, name));"                                                     \
  "CREATE TABLE audit_events( id INTEGER PRIMARY KEY, family_id INTEGER, client_id INTEGER,"                 \
  " event_code INTEGER, plan_char INTEGER, audit_value INTEGER, text TEXT, recorded_at TEXT);"               \
  "CREATE TABLE client_var_versions( family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT,"     \
  " version INTEGER NOT NULL, PRIMARY KEY(family_id, selector, client_id, name));"

TEST(SharedStore, AForeignDatabaseIsRefusedAndLeftByteForByte) {
  const struct {
    const char* what;
    const char* schema;
  } cases[] = {
      {"other columns", "CREATE TABLE client_vars(a INTEGER, b TEXT); INSERT INTO client_vars VALUES(1, 'x');"},
      {"an audit table of its own", "CREATE TABLE audit_events(id INTEGER PRIMARY KEY, what TEXT);"},
      {"a versions table of its own beside ours",
       "CREATE TABLE client_vars(family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT, value BLOB);"
       "CREATE TABLE client_var_versions(family_id INTEGER, name TEXT, version INTEGER, seen TEXT);"},
      // Our three tables as this library creates them, changed afterwards by another program.
      {"a column added to ours", kOurTables "ALTER TABLE client_vars ADD COLUMN seen TEXT;"},
      {"a column of ours renamed", kOurTables "ALTER TABLE client_var_versions RENAME COLUMN version TO revision;"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempHome home;
    ASSERT_TRUE(MakeDatabase(home.file("family.db"), c.schema));
    // Taken once the making connection has closed, so any later difference comes from the store.
    const std::string before = ReadFileBytes(home.file("family.db"));
    int status = ZQFLAT_OK;
    EXPECT_EQ(ZQFlat_GetFamHandle(5, 1, 0, &status), nullptr);
    EXPECT_EQ(status, ZQFLAT_ERR_STORE);
    EXPECT_NE(std::string(ZQFlat_LastErrorText()).find("is not a family store"), std::string::npos)
        << ZQFlat_LastErrorText();
    EXPECT_EQ(ReadFileBytes(home.file("family.db")), before);
    // Switching to WAL would already change the file, so the layout has to be checked before that.
    EXPECT_FALSE(std::filesystem::exists(home.file("family.db-wal")));
  }
}
#undef kOurTables

TEST(SharedStore, ManyProcessesCreatingTheFileAtOnceAllGetIt) {
  constexpr int kProcesses = 24;
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    TempHome home;
    // Serves as a starting gate: nothing is ever written to it, and the children wait for its end
    // of file.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < kProcesses; ++i) {
      const pid_t child = fork();
      if (child == 0) {
        // Each child must close its own copy of the writing end; while any copy is open, read
        // would go on waiting.
        close(ready[1]);
        char go;
        if (read(ready[0], &go, 1) != 0) _exit(99);  // waits until the pipe closes: all start together
        FamilyHandle family(5, 1);
        if (family.handle == nullptr) _exit(1);
        // Each child writes for a client of its own, 100 to 123, so no two writes meet in one row.
        // _exit runs no destructors, so the handle is not released and the row must have been
        // stored by Set itself.
        _exit(family.Set(100 + i, "V", "x") == ZQFLAT_OK ? 0 : 2);
      }
      children.push_back(child);
    }
    close(ready[0]);
    // Closing the last writing end makes read return 0 in the children and lets them go.
    close(ready[1]);
    int failed = 0;
    for (pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      // A child ended by a signal counts as failed too, not only one with a nonzero code.
      if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) ++failed;
    }
    EXPECT_EQ(failed, 0);
    Database database(home.file("family.db"));
    EXPECT_EQ(Count(database, "client_vars"), std::to_string(kProcesses));
  }
}

TEST_P(SharedStoreOn, AReviewValueThatIsNoReviewDocumentIsKeptBeforeItIsReplaced) {
  TempHome home;
  // The two texts differ only in the line end after the declaration, "\r\n" here and "\n" in the
  // other.
  const std::string crlf = "<?xml version=|1.0| encoding=|ISO-8859-1| ?>\r\n<cli/>";
  const std::string exact = "<?xml version=|1.0| encoding=|ISO-8859-1| ?>\n<cli/>";
  FamilyHandle family(5, 1);
  ASSERT_EQ(family.Set(17, "ZQFIELDREVIEW", exact), ZQFLAT_OK);
  // Replaces a proper review document, so no copy is made; the next Set replaces this text, and
  // that is the one copy expected.
  ASSERT_EQ(family.Set(17, "ZQFIELDREVIEW", crlf), ZQFLAT_OK);
  ASSERT_EQ(family.Set(17, "ZQFIELDREVIEW", exact), ZQFLAT_OK);
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(home.path()))
    if (entry.path().filename().string().rfind("zqw-replaced-client17-", 0) == 0) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u) << "only the value that was no review document is kept";
  EXPECT_EQ(ReadFileBytes(kept[0]), crlf);
  // The log must name the kept file by its path, so that the replaced value can be found again.
  EXPECT_NE(ReadFileBytes(home.file("zqw-error.log")).find(kept[0]), std::string::npos);
}

}  // namespace
