// Several people on one family store, as real zqwrev processes: writers on different fields
// of one client lose no tag, and a writer beside a deletion neither brings deleted tags back
// nor loses its own. Both run on each store: family.db and the suite's PostgreSQL server.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "OnEachStore.h"
#include "OutsideSqlite.h"
#include "ProcessRunner.h"
#include "TempHome.h"

namespace {

// The (form, field) pairs listed for the client, from `list --format tsv`.
std::set<std::pair<std::string, int>> ListedTags(ProcessRunner& zqwrev, const std::string& client) {
  const ProcessOutcome list = zqwrev.Run({"list", "--client", client, "--format", "tsv"});
  EXPECT_EQ(list.code, 0) << list.err;
  std::set<std::pair<std::string, int>> tags;
  std::istringstream lines(list.out);
  std::string line;
  std::getline(lines, line);  // the heading
  while (std::getline(lines, line)) {
    std::istringstream columns(line);
    std::string plan, form, table, instance, section, field;
    std::getline(columns, plan, '\t');
    std::getline(columns, form, '\t');
    std::getline(columns, table, '\t');
    std::getline(columns, instance, '\t');
    std::getline(columns, section, '\t');
    std::getline(columns, field, '\t');
    tags.insert({form, std::stoi(field)});
  }
  return tags;
}

// The first column of the first row of a query on the data folder's family.db.
std::string QueryOne(const std::string& home, const std::string& sql) {
  const auto rows = OutsideSqlite(home + "/family.db", OutsideSqlite::Mode::kReadOnly).Query(sql).Texts();
  return rows.empty() ? "<none>" : rows[0][0];
}

// Runs once on the data folder's family.db and once on a database of its own on the test
// server (ZQW_STORE, inherited by every zqwrev started); skipped with the reason without one.
class SeveralUsersOn : public EachStoreTest<> {
 protected:
  std::string Query(const TempHome& home, const std::string& sql) const {
    if (!server_) return QueryOne(home.path().string(), sql);
    const auto rows = server_->Rows(sql);
    return rows.empty() || rows[0].empty() ? "<none>" : rows[0][0];
  }
};
ZQW_ON_EACH_STORE(SeveralUsersOn);

std::vector<std::string> TagArgs(const std::string& client, const std::string& form, int field) {
  return {"tag", "--client", client, "--form", form, "--field", std::to_string(field), "--state", "error"};
}

TEST_P(SeveralUsersOn, SixteenWritersOnDifferentFieldsOfOneClientLoseNoTag) {
  TempHome home;
  ProcessRunner zqwrev(home.path().string());
  ASSERT_EQ(zqwrev.Run({"init"}).code, 0);
  constexpr int kWriters = 16;
  constexpr int kTagsEach = 30;
  // Each writer is a process that starts its tag commands one after another, as a person
  // working through a form would; the writers run side by side.
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ProcessRunner mine(home.path().string());
      int failed = 0;
      for (int field = 1; field <= kTagsEach; ++field)
        if (mine.Run(TagArgs("1", "F" + std::to_string(writer), field)).code != 0) ++failed;
      _exit(failed);
    }
    writers.push_back(child);
  }
  int failed = 0;
  for (pid_t writer : writers) {
    int status = 0;
    waitpid(writer, &status, 0);
    failed += WIFEXITED(status) ? WEXITSTATUS(status) : kTagsEach;
  }
  EXPECT_EQ(failed, 0) << "tag commands that did not exit 0";
  const auto tags = ListedTags(zqwrev, "1");
  std::vector<std::string> missing;
  for (int writer = 0; writer < kWriters; ++writer)
    for (int field = 1; field <= kTagsEach; ++field)
      if (tags.count({"F" + std::to_string(writer), field}) == 0)
        missing.push_back("F" + std::to_string(writer) + "/" + std::to_string(field));
  EXPECT_TRUE(missing.empty()) << missing.size() << " tags lost, the first " << missing.front();
  // Every stored change has its audit event: one per tag (all of state error).
  const ProcessOutcome counts = zqwrev.Run({"counts", "--client", "1", "--json"});
  EXPECT_NE(counts.out.find("\"error\": " + std::to_string(kWriters * kTagsEach)), std::string::npos) << counts.out;
  EXPECT_EQ(Query(home, "SELECT COUNT(*) FROM audit_events"), std::to_string(kWriters * kTagsEach));
}

TEST_P(SeveralUsersOn, AWriterBesideADeletionKeepsWhatCameAfterItAndNothingFromBefore) {
  TempHome home;
  ProcessRunner zqwrev(home.path().string());
  ASSERT_EQ(zqwrev.Run({"init"}).code, 0);
  for (int field = 1; field <= 10; ++field) ASSERT_EQ(zqwrev.Run(TagArgs("2", "OLD", field)).code, 0);
  constexpr int kNewTags = 40;
  const pid_t writer = fork();
  ASSERT_GE(writer, 0);
  if (writer == 0) {
    ProcessRunner mine(home.path().string());
    int failed = 0;
    for (int field = 1; field <= kNewTags; ++field)
      if (mine.Run(TagArgs("2", "NEW", field)).code != 0) ++failed;
    _exit(failed);
  }
  usleep(150 * 1000);  // the writer is under way
  const ProcessOutcome deleted = zqwrev.Run({"delete", "--client", "2", "--answer", "ok"});
  int status = 0;
  waitpid(writer, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "tag commands that did not exit 0";
  ASSERT_EQ(deleted.code, 0) << deleted.err;
  EXPECT_NE(deleted.out.find("answer: OK"), std::string::npos) << deleted.out;

  // The writer tags one field after another: those stored before the deletion are gone with
  // it, those after it are all there. A deleted tag that came back, or a later tag lost,
  // breaks that.
  const auto tags = ListedTags(zqwrev, "2");
  int first_kept = kNewTags + 1;
  for (int field = kNewTags; field >= 1 && tags.count({"NEW", field}) == 1; --field) first_kept = field;
  for (const auto& [form, field] : tags) {
    EXPECT_NE(form, "OLD") << "deleted tag " << field << " came back";
    if (form == "NEW") {
      EXPECT_GE(field, first_kept) << "tags " << field << " to " << first_kept << " lost";
    }
  }
  EXPECT_LE(first_kept, kNewTags) << "the last tag, stored after the deletion, is lost";
}

TEST(SeveralUsers, WritersKilledAtAnyMomentLeaveEveryStoredChangeWithItsAuditEvent) {
  TempHome home;
  ProcessRunner zqwrev(home.path().string());
  ASSERT_EQ(zqwrev.Run({"init"}).code, 0);
  ASSERT_EQ(zqwrev.Run(TagArgs("3", "K", 0)).code, 0);
  std::mt19937 random(15);
  int field = 1;
  for (int round = 0; round < 25; ++round) {
    std::vector<pid_t> batch;
    for (int i = 0; i < 4; ++i) batch.push_back(zqwrev.Start(TagArgs("3", "K", field++)));
    usleep(static_cast<useconds_t>(random() % 40000));
    for (pid_t child : batch) kill(child, SIGKILL);
    for (pid_t child : batch) zqwrev.Wait(child);
  }
  const std::string folder = home.path().string();
  EXPECT_EQ(QueryOne(folder, "PRAGMA integrity_check"), "ok");
  // Each tag command stores one change with one event: as many events as the store's writes.
  EXPECT_EQ(QueryOne(folder, "SELECT COUNT(*) FROM audit_events"),
            QueryOne(folder, "SELECT version FROM client_var_versions WHERE client_id = 3"));
  const ProcessOutcome list = zqwrev.Run({"list", "--client", "3"});
  EXPECT_EQ(list.code, 0) << list.err;
}

// A window's result is one change too. The note window is held open (its script's capture
// writes into a pipe nobody reads yet) while another user tags a second field of the client;
// its OK then meets a document written since it was read, and is made again on that document
// instead of over it.
TEST(SeveralUsers, TheNoteWindowsResultIsMadeAgainOnWhatAnotherUserStoredMeanwhile) {
  TempHome home;
  const std::string folder = home.path().string();
  ProcessRunner zqwrev(folder);
  ASSERT_EQ(zqwrev.Run({"init"}).code, 0);
  ASSERT_EQ(zqwrev.Run(TagArgs("4", "W1", 1)).code, 0);
  const std::string pipe = folder + "/held.png";
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const std::string script = folder + "/note.txt";
  {
    std::ofstream steps(script);
    steps << "capture \"" << pipe << "\"\nselect 1428 #4\nclick 1\n";
  }
  const pid_t note = zqwrev.Start({"--script", script, "note", "--client", "4", "--form", "W1", "--field", "1"});
  // The window is up (it read the document before it opened) once its capture waits for a reader.
  const std::string wchan = "/proc/" + std::to_string(note) + "/wchan";
  bool held_open = false;
  for (int tries = 0; tries < 1000 && !held_open; ++tries) {
    held_open = ReadFileBytes(wchan) == "wait_for_partner";
    if (!held_open) usleep(10 * 1000);
  }
  ASSERT_TRUE(held_open) << "the note window never reached its capture";
  ASSERT_EQ(zqwrev.Run(TagArgs("4", "W2", 2)).code, 0);  // while the window is open
  {
    std::ifstream held(pipe, std::ios::binary);  // lets the capture finish
    std::string drained((std::istreambuf_iterator<char>(held)), {});
  }
  const ProcessOutcome noted = zqwrev.Wait(note);
  ASSERT_EQ(noted.code, 0) << noted.err;
  EXPECT_NE(noted.out.find("stored W1"), std::string::npos) << noted.out;
  const auto tags = ListedTags(zqwrev, "4");
  EXPECT_EQ(tags.count({"W2", 2}), 1u) << "the other user's tag was written over";
  EXPECT_EQ(tags.count({"W1", 1}), 1u);
  EXPECT_EQ(QueryOne(folder, "SELECT COUNT(*) FROM audit_events"), "3");
}

}  // namespace
