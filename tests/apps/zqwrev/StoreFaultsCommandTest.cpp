// Each way the family store can fail, as a person meets it at the command line: every command
// exits non-zero with one line that says what failed, and the stored bytes are as they were.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "OutsideSqlite.h"
#include "ProcessRunner.h"
#include "TempHome.h"

namespace {

namespace fs = std::filesystem;

// The first line of a stored document, with '|' where XML has quotes. Its length, 45 bytes with
// the newline, is used below to cut off the body and to find the newline itself.
const std::string kDeclaration = "<?xml version=|1.0| encoding=|ISO-8859-1| ?>\n";
const std::vector<std::string> kField = {"--client", "7", "--form", "F1", "--field", "1"};

std::vector<std::string> Tag(int field, const char* state, const std::string& note = "") {
  return {"tag", "--client", "7", "--form", "F1", "--field", std::to_string(field), "--state", state, "--note", note};
}

// Takes `args` by value, so a shared list such as kField is copied and stays as it is for the next
// caller.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// One line on standard error, beginning "zqwrev: ", and containing `says`.
testing::AssertionResult SaysInOneLine(const ProcessOutcome& run, const std::string& says) {
  if (run.code == 0) return testing::AssertionFailure() << "exit 0; out: " << run.out;
  // rfind with position 0 matches at the very start or not at all. The count of newlines must be
  // exactly one, so a message without its line end fails as well as one of two lines.
  if (run.err.rfind("zqwrev: ", 0) != 0 || std::count(run.err.begin(), run.err.end(), '\n') != 1)
    return testing::AssertionFailure() << "not one line: " << run.err;
  // An empty `says` is found in any text, so passing "" checks just the exit code and the shape of
  // the message.
  if (run.err.find(says) == std::string::npos)
    return testing::AssertionFailure() << "does not say \"" << says << "\": " << run.err;
  return testing::AssertionSuccess();
}

// Every command that reads or writes the client's tags.
std::vector<std::vector<std::string>> EveryTagCommand() {
  return {With({"show"}, kField),
          With(With({"tag"}, kField), {"--state", "suspect"}),
          {"counts", "--client", "7"},
          {"list", "--client", "7"},
          {"page", "--client", "7", "--form", "F1"},
          {"delete", "--client", "7", "--answer", "ok"},
          {"export", "--client", "7"}};
}

// Each test starts with a folder of its own in which client 7 has one tag: form F1, field 1, state
// error, note "first". The tests then damage or block that store from outside and run zqwrev on
// it.
class StoreFaults : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(zqwrev_.Run({"init"}).code, 0);
    ASSERT_EQ(zqwrev_.Run(With(With({"tag"}, kField), {"--state", "error", "--note", "first"})).code, 0);
  }
  std::string FamilyDb() const { return home_.file("family.db"); }

  // The client's stored value, byte for byte, read the way an outside tool reads it.
  std::optional<std::string> Stored(const std::string& db_path = "") {
    return OutsideSqlite(db_path.empty() ? FamilyDb() : db_path, OutsideSqlite::Mode::kReadOnly)
        .First("SELECT value FROM client_vars WHERE client_id = 7");
  }

  // Writes past zqwrev straight into the row, to plant values zqwrev itself would refuse. The
  // value is bound as ?1, so quotes in it need no escaping. A failed ASSERT here leaves this
  // helper but not the calling test.
  void PutStored(const std::string& value) {
    const OutsideSqlite db(FamilyDb());
    ASSERT_TRUE(db.opened());
    EXPECT_EQ(db.RunWith("UPDATE client_vars SET value = ?1 WHERE client_id = 7", {value}), "");
  }

  // Must stay declared before zqwrev_, whose initializer reads this folder's path.
  TempHome home_;
  ProcessRunner zqwrev_{home_.path().string()};
};

TEST_F(StoreFaults, AFamilyStoreThatCannotBeReadFailsEveryCommandAndIsLeftAsItIs) {
  // Taken before the loop, which removes the store at the start of each case; the truncated case
  // is cut from this copy.
  const std::string whole = ReadFileBytes(FamilyDb());
  std::string random_bytes(16384, '\0');
  // A fixed seed, so each run of the test meets the same bytes.
  std::mt19937 random(7);
  for (char& byte : random_bytes) byte = static_cast<char>(random());
  // The messages differ by how far the file can be read. Random bytes lack SQLite's header, while
  // the first 1000 bytes of a real store still hold that 100-byte header and so count as a damaged
  // store.
  const struct {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* says;
  } cases[] = {
      {"random bytes", [&](const std::string& db) { WriteFileBytes(db, random_bytes); }, "not a family store"},
      {"a truncated file", [&](const std::string& db) { WriteFileBytes(db, whole.substr(0, 1000)); }, "damaged"},
      {"a directory", [](const std::string& db) { fs::create_directory(db); }, "cannot be opened"},
      {"a foreign schema",
       [](const std::string& db) {
         // A valid SQLite file whose table has the right name but other columns, so a check by
         // table name alone would let it through.
         OutsideSqlite(db, OutsideSqlite::Mode::kCreate).Run("CREATE TABLE client_vars(who TEXT, what TEXT)");
       },
       "is not a family store"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The side files go too, or SQLite could apply the write-ahead log of the former store to the
    // new file. remove_all also takes the directory an earlier case made and accepts names that do
    // not exist.
    for (const char* file : {"family.db", "family.db-wal", "family.db-shm"}) fs::remove_all(home_.file(file));
    c.make(FamilyDb());
    const bool directory = fs::is_directory(FamilyDb());
    const std::string before = directory ? "" : ReadFileBytes(FamilyDb());
    for (const auto& command : EveryTagCommand()) {
      SCOPED_TRACE(command[0]);
      EXPECT_TRUE(SaysInOneLine(zqwrev_.Run(command), c.says));
    }
    if (!directory) {
      EXPECT_EQ(ReadFileBytes(FamilyDb()), before);
    }
    // A refused command may not leave a write-ahead log behind, even where family.db itself is
    // unchanged.
    EXPECT_FALSE(fs::exists(home_.file("family.db-wal")));
  }
}

TEST_F(StoreFaults, ADocumentThatDoesNotLoadWholeIsNeverCutAndCanBeRepaired) {
  const std::string good = *Stored();
  const std::string body = good.substr(kDeclaration.size());
  // Still well formed: the extra plan goes in just before the closing "</cli>", and its
  // 50,000-character id alone takes the document over the limit. This and the mismatched end tag
  // rely on the value ending in "</cli>" with nothing after it.
  std::string too_large = good;
  too_large.insert(too_large.size() - std::string("</cli>").size(),
                   "<plan ver=|B|><form id=|" + std::string(50000, 'x') + "|/></plan>");
  // The zero byte goes in at offset 60, which is 15 bytes past the 45-byte declaration and so
  // inside the body. It is built with std::string(1, '\0') because a literal would end at the
  // zero.
  const struct {
    const char* what;
    std::string stored;
    const char* says;
  } cases[] = {
      {"a mismatched end tag", kDeclaration + body.substr(0, body.size() - 6) + "</clx>", "does not load whole"},
      {"a value cut short", good.substr(0, good.size() - 20), "does not load whole"},
      {"a zero byte", good.substr(0, 60) + std::string(1, '\0') + good.substr(60), "zero byte"},
      {"over 49,999 characters", too_large, "more than the buffer holds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PutStored(c.stored);
    EXPECT_TRUE(SaysInOneLine(zqwrev_.Run(Tag(2, "checked")), c.says));
    EXPECT_TRUE(SaysInOneLine(zqwrev_.Run(With({"show"}, kField)), c.says));
    EXPECT_TRUE(SaysInOneLine(zqwrev_.Run({"delete", "--client", "7", "--answer", "ok"}), c.says));
    EXPECT_EQ(Stored(), c.stored) << "the stored bytes changed";
    // The raw export has to work on a document the other commands refuse, since it is how a person
    // gets at the bytes to repair them.
    const ProcessOutcome raw = zqwrev_.Run({"export", "--client", "7", "--raw"});
    EXPECT_EQ(raw.code, 0) << raw.err;
    EXPECT_EQ(raw.out, c.stored);
  }
  // A person repairs it: a damaged document is refused, a whole one is stored and what it
  // replaced is kept.
  const std::string damaged = home_.file("damaged.xml"), repaired = home_.file("repaired.xml");
  WriteFileBytes(damaged, good.substr(0, good.size() - 20));
  WriteFileBytes(repaired, good);
  EXPECT_TRUE(SaysInOneLine(zqwrev_.Run({"import", "--client", "7", damaged}), "does not load whole"));
  // The loop's last case is still stored here. A case added after the oversized one would break
  // this check and the one on the kept file.
  EXPECT_EQ(Stored(), too_large);
  const ProcessOutcome imported = zqwrev_.Run({"import", "--client", "7", repaired});
  ASSERT_EQ(imported.code, 0) << imported.err;
  EXPECT_EQ(Stored(), good);
  const std::string::size_type kept_at = imported.out.find("kept in ");
  ASSERT_NE(kept_at, std::string::npos) << imported.out;
  // The path starts 8 characters after kept_at, the length of "kept in ", and runs to the end of
  // that line. With kept_at 10 and the newline at 40 it is the 22 characters from 18 on.
  EXPECT_EQ(ReadFileBytes(imported.out.substr(kept_at + 8, imported.out.find('\n', kept_at) - kept_at - 8)), too_large);
  EXPECT_EQ(zqwrev_.Run(Tag(2, "checked")).code, 0);
}

TEST_F(StoreFaults, AValueWithAnotherFirstLineIsReplacedButItsBytesAreKept) {
  std::string crlf = *Stored();
  // The newline is the declaration's last byte, at index 44. Making it CR LF changes the first
  // line and leaves the document after it alone.
  crlf.replace(kDeclaration.size() - 1, 1, "\r\n");
  PutStored(crlf);
  const ProcessOutcome tag = zqwrev_.Run(Tag(2, "checked"));
  ASSERT_EQ(tag.code, 0) << tag.err;
  std::vector<fs::path> kept;
  for (const auto& entry : fs::directory_iterator(home_.path()))
    if (entry.path().filename().string().rfind("zqw-replaced-client7-", 0) == 0) kept.push_back(entry.path());
  // An ASSERT, because kept[0] is read next. One write replaced the value, so one file is
  // expected.
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(ReadFileBytes(kept[0]), crlf);
  EXPECT_NE(ReadFileBytes(home_.file("zqw-error.log")).find(kept[0].string()), std::string::npos);
}

TEST_F(StoreFaults, AStoreLockedByAnotherProcessIsSaid) {
  const std::optional<std::string> before = Stored();
  const OutsideSqlite holder(FamilyDb(), OutsideSqlite::Mode::kCreate);
  // IMMEDIATE takes the write lock at once, and the transaction stays open while both commands
  // run. Setting value to itself leaves nothing to tell apart later.
  ASSERT_EQ(holder.Run("BEGIN IMMEDIATE; UPDATE client_vars SET value = value"), "");
  EXPECT_TRUE(
      SaysInOneLine(zqwrev_.Run(With(With({"tag"}, kField), {"--state", "checked"})), "locked by another process"));
  EXPECT_TRUE(SaysInOneLine(zqwrev_.Run({"delete", "--client", "7", "--answer", "ok"}), "were not deleted"));
  holder.Run("ROLLBACK");
  EXPECT_EQ(Stored(), before);
}

TEST_F(StoreFaults, DataFoldersThatCannotBeUsedAreRefusedAndNothingIsMade) {
  const std::string parent = home_.file("closed");
  fs::create_directories(parent + "/data");
  fs::permissions(parent, fs::perms::owner_all);
  // Root passes permission bits, so for root the commands run as uid 65534, which mode 0700 on the
  // parent shuts out. Any other user is shut out by taking all rights from the parent further
  // down.
  const bool root = geteuid() == 0;
  // The 270-byte name is also too long as a single part, so its message shows that the whole
  // path's length is checked first.
  const struct {
    const char* what;
    std::string home;
    const char* says;
    int run_as_uid;
  } cases[] = {
      {"a path over 259 bytes", home_.file(std::string(270, 'd')), "longer than 259 bytes", -1},
      // Relative, so that only its one part is too long for the file system.
      {"a path part over 255 bytes", std::string(256, 'p'), "File name too long", -1},
      {"a folder that cannot be looked at", parent + "/data", "Permission denied", root ? 65534 : -1},
  };
  if (!root) fs::permissions(parent, fs::perms::none);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProcessRunner elsewhere(c.home);
    ProcessOptions options;
    options.run_as_uid = c.run_as_uid;
    for (const auto& command : {With({"tag"}, With(kField, {"--state", "error"})), std::vector<std::string>{"init"},
                                With({"show"}, kField)}) {
      EXPECT_TRUE(SaysInOneLine(elsewhere.Run(command, options), c.says)) << command[0];
    }
  }
  // The rights come back before the check, which could not look inside the folder without them.
  fs::permissions(parent, fs::perms::owner_all);
  EXPECT_TRUE(fs::is_empty(parent + "/data"));
  std::error_code error;
  // Asking about a 256-byte name is itself an error for the file system; the overload without an
  // error code would throw.
  EXPECT_FALSE(fs::exists(std::string(256, 'p'), error));
  for (const auto& entry : fs::directory_iterator(home_.path()))
    EXPECT_LT(entry.path().filename().string().size(), 200u) << "made a cut folder " << entry.path();
}

TEST_F(StoreFaults, ABrokenSecurityFileIsSaidNotTakenForAMissingRight) {
  // Plain 'S' bytes are no SQLite file. The message must name the file, since a user told of a
  // missing right would look in the wrong place.
  WriteFileBytes(home_.file("security.db"), std::string(4096, 'S'));
  EXPECT_TRUE(SaysInOneLine(zqwrev_.Run({"delete", "--client", "7", "--answer", "ok"}), "security file"));
  EXPECT_TRUE(Stored()->find("F1") != std::string::npos) << "nothing was deleted";
}

// A small file system of its own, for a full disk and a read-only store. Needs the right to
// mount (root); without it the test is skipped.
class MountedHome {
 public:
  // Mounting can fail, and the constructor does not report it: callers must ask mounted() before
  // they use the folder.
  explicit MountedHome(const std::string& path, const char* size) : path_(path) {
    fs::create_directories(path);
    const std::string options = std::string("size=") + size;
    mounted_ = mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
  }
  ~MountedHome() {
    // MNT_DETACH takes the mount away even if something in it is still open, so the folder can be
    // removed afterwards.
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  bool mounted() const { return mounted_; }
  // The kernel refuses this while a file on the mount is open for writing, so writers must have
  // finished first.
  bool MakeReadOnly() { return mount(nullptr, path_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST_F(StoreFaults, AFullDiskAndAReadOnlyStoreAreSaidAndChangeNothing) {
  for (const bool full : {true, false}) {
    SCOPED_TRACE(full ? "full disk" : "read-only");
    const std::string folder = home_.file(full ? "full" : "readonly");
    MountedHome mounted(folder, "600k");
    if (!mounted.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here";
    ProcessRunner there(folder);
    ASSERT_EQ(there.Run(With(With({"tag"}, kField), {"--state", "error"})).code, 0);
    const std::string db = folder + "/family.db";
    const std::optional<std::string> before = Stored(db);
    ASSERT_TRUE(before.has_value());
    const char* says = "read-only";
    if (full) {
      // Fill what is left; a long note then needs more room in the journal than there is.
      std::ofstream filler(folder + "/filler", std::ios::binary);
      const std::string block(4096, 'f');
      // Writes blocks until one fails. The stream closes at the end of this branch but the file
      // stays, so the disk is still full when the commands run.
      while (filler.write(block.data(), block.size())) {
      }
      says = "the disk is full";
    } else {
      ASSERT_TRUE(mounted.MakeReadOnly());
    }
    // At 40,000 characters the note stays under the 49,999 the buffer holds, so the refusal comes
    // from the disk and not from the size limit.
    const std::string note(40000, 'n');
    const ProcessOutcome tag = there.Run(Tag(3, "suspect", note));
    EXPECT_TRUE(SaysInOneLine(tag, says));
    const ProcessOutcome deleted = there.Run({"delete", "--client", "7", "--answer", "ok"});
    // The wording is left open for the deletion; it must fail, in one line.
    EXPECT_TRUE(SaysInOneLine(deleted, "")) << deleted.err;
    EXPECT_EQ(Stored(db), before);
  }
}

}  // namespace
