// Several people on one family store, as real zqwrev processes: writers on different fields
// of one client lose no tag, and a writer beside a deletion neither brings deleted tags back
// nor loses its own.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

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

std::vector<std::string> TagArgs(const std::string& client, const std::string& form, int field) {
  return {"tag", "--client", client, "--form", form, "--field", std::to_string(field), "--state", "error"};
}

TEST(SeveralUsers, SixteenWritersOnDifferentFieldsOfOneClientLoseNoTag) {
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
}

TEST(SeveralUsers, AWriterBesideADeletionKeepsWhatCameAfterItAndNothingFromBefore) {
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

}  // namespace
