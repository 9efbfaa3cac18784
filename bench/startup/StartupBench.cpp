// The start of zqwrev commands, timed as whole processes beside sqlite3 reading the same value.
//
// A data folder is made with `zqwrev init` and given a client of 400 review tags. Then `show`,
// `tag` and `list` of zqwrev run in turn with `sqlite3 family.db "SELECT value ..."` (the
// client's review document, read whole and written to /dev/null, as zqwrev's output is):
// zqwrev, sqlite3, zqwrev, sqlite3... so that both see the same machine. Each run is one
// process from fork to wait4; wait4's rusage gives its peak memory (ru_maxrss). Printed per
// command: the median wall time and peak memory of both, and the ratios (the median of the
// ratios of each pair, and the ratio of the medians). The target: within 1.5x of sqlite3's
// time, at most 2x its peak memory.
//
// `tag` also writes, each commit on disk, which a read does not; the row "tag/w" times it
// again beside sqlite3 making the same durable write (kWriteReference), so that what a tag
// costs beyond any write shows by itself.
//
// Two data folders are measured: one of a single local user (no security.db: nothing is
// checked at login) and one with the security file `init` makes (the login checks the user's
// password, which costs what the password hash costs), so that each cost shows by itself.
//
//   bench_startup [--runs N] [--zqwrev PATH] [--sqlite3 PATH]
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Sample {
  double milliseconds = 0;
  long peak_kib = 0;
  int status = -1;
};

// Runs `argv` with standard output to /dev/null (or to `output`) and standard error to
// /dev/null; the wall time from spawn to wait4, and the child's peak resident size.
Sample run(const std::vector<std::string>& argv, const std::string& output = "/dev/null") {
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  Sample sample;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ) != 0) {
    posix_spawn_file_actions_destroy(&actions);
    return sample;
  }
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  const auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  sample.milliseconds = std::chrono::duration<double, std::milli>(end - start).count();
  sample.peak_kib = usage.ru_maxrss;
  sample.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return sample;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string find_program(const std::string& name) {
  if (name.find('/') != std::string::npos) return name;
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  size_t begin = 0;
  while (begin <= dirs.size()) {
    const size_t end = std::min(dirs.find(':', begin), dirs.size());
    const std::string candidate = dirs.substr(begin, end - begin) + "/" + name;
    if (access(candidate.c_str(), X_OK) == 0) return candidate;
    begin = end + 1;
  }
  return "";
}

// The review document of client 17: 400 tags on four forms, each with a short note (the
// document stays under the 49,999 characters a stored document may have).
std::string review_document() {
  static const char* const states[] = {"NeedsRev", "Suspect", "Err", "Checked", "Checked2"};
  std::string doc = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<cli ver=\"2\" id=\"17\"><plan ver=\"A\">";
  for (int form = 0; form < 4; ++form) {
    doc += "<form id=\"F" + std::to_string(100 + form) + "\"><table id=\"3\" inst=\"1\" elem=\"6\">";
    for (int field = 1; field <= 100; ++field) {
      doc += "<field id=\"" + std::to_string(field) + "\" inst=\"2\" state=\"" + states[(form * 100 + field) % 5] +
             "\" user=\"ab1\" date=\"2026-12-24 10:00:00\">Check amount " + std::to_string(field) + "</field>";
    }
    doc += "</table></form>";
  }
  return doc + "</plan></cli>";
}

struct Folder {
  std::string label;
  std::filesystem::path home;
};

bool make_folder(const std::string& zqwrev, const Folder& folder, bool keep_security_file) {
  std::filesystem::create_directories(folder.home.parent_path());
  if (run({zqwrev, "--home", folder.home.string(), "--user", "ab1", "init"}).status != 0) return false;
  if (!keep_security_file) std::filesystem::remove(folder.home / "security.db");
  const std::string doc = (folder.home.parent_path() / (folder.home.filename().string() + "-doc.xml")).string();
  std::ofstream(doc) << review_document();
  return run({zqwrev, "--home", folder.home.string(), "--user", "ab1", "import", "--client", "17", doc}).status == 0;
}

struct Command {
  const char* name;
  std::vector<std::string> args;
  bool beside_a_write = false;  // timed beside sqlite3 writing the value, not reading it
};

// sqlite3 doing the durable part of what `tag` does, in one transaction: the value read, one
// of its bytes changed (in the first note, so the document stays whole; the value keeps its
// length, as a tag's new date does), its version counted up and an audit event added, each
// commit on disk (synchronous=FULL).
const char* const kWriteReference =
    "PRAGMA synchronous=FULL; BEGIN IMMEDIATE;"
    " SELECT value FROM client_vars WHERE family_id = 1 AND selector = 0 AND client_id = 17;"
    " UPDATE client_vars SET value = CAST(substr(value, 1, instr(value, 'heck amount') - 2)"
    " || char(65 + abs(random()) % 26) || substr(value, instr(value, 'heck amount')) AS BLOB)"
    " WHERE family_id = 1 AND selector = 0 AND client_id = 17;"
    " UPDATE client_var_versions SET version = version + 1 WHERE family_id = 1 AND selector = 0 AND client_id = 17;"
    " INSERT INTO audit_events(family_id, client_id, event_code, plan_char, audit_value, text, recorded_at)"
    " VALUES (1, 17, 1, 65, 0, 'F102 field 12', datetime('now'));"
    " COMMIT;";

void measure(const std::string& zqwrev, const std::string& sqlite3, const Folder& folder, int runs) {
  const std::string home = folder.home.string();
  const std::vector<std::string> read_reference = {
      sqlite3, (folder.home / "family.db").string(),
      "SELECT value FROM client_vars WHERE family_id = 1 AND selector = 0 AND client_id = 17"};
  const std::vector<std::string> write_reference = {sqlite3, (folder.home / "family.db").string(), kWriteReference};
  const std::vector<std::string> field = {"--client", "17", "--plan",           "A", "--form",    "F102",
                                          "--table",  "3",  "--table-instance", "1", "--section", "6",
                                          "--field",  "12", "--line",           "2"};
  auto on_the_field = [&field](std::vector<std::string> args) {
    args.insert(args.begin() + 1, field.begin(), field.end());
    return args;
  };
  const std::vector<std::string> show = on_the_field({"show"});
  const std::vector<std::string> tag = on_the_field({"tag", "--state", "suspect", "--note", "Looked at again"});
  const std::vector<Command> commands = {
      {"show", show}, {"tag", tag}, {"list", {"list", "--client", "17", "--plan", "A"}}, {"tag/w", tag, true}};

  std::printf("\n%s\n", folder.label.c_str());
  std::printf("  %-6s %12s %12s %9s %9s %10s %10s %7s\n", "", "zqwrev ms", "sqlite3 ms", "ratio", "(medians)",
              "zqwrev KiB", "sqlite KiB", "memory");
  for (const Command& command : commands) {
    const std::vector<std::string>& reference = command.beside_a_write ? write_reference : read_reference;
    std::vector<std::string> argv = {zqwrev, "--home", home, "--user", "ab1"};
    argv.insert(argv.end(), command.args.begin(), command.args.end());
    // One run of each first: the files are in the page cache and the libraries mapped once.
    if (run(argv).status != 0 || run(reference).status != 0) {
      std::printf("  %-6s failed: %s exits with an error\n", command.name,
                  run(argv).status != 0 ? "zqwrev" : "sqlite3");
      continue;
    }
    std::vector<double> ours, theirs, ratios, our_peak, their_peak;
    for (int i = 0; i < runs; ++i) {
      const Sample a = run(argv);
      const Sample b = run(reference);
      ours.push_back(a.milliseconds);
      theirs.push_back(b.milliseconds);
      ratios.push_back(a.milliseconds / b.milliseconds);
      our_peak.push_back(static_cast<double>(a.peak_kib));
      their_peak.push_back(static_cast<double>(b.peak_kib));
    }
    const double time_ratio = median(ratios);
    const double memory_ratio = median(our_peak) / median(their_peak);
    std::printf("  %-6s %12.2f %12.2f %8.2fx %8.2fx %10.0f %10.0f %6.2fx   %s\n", command.name, median(ours),
                median(theirs), time_ratio, median(ours) / median(theirs), median(our_peak), median(their_peak),
                memory_ratio, time_ratio <= 1.5 && memory_ratio <= 2.0 ? "target met" : "target NOT met");
  }
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 21;
  std::string zqwrev = ZQWREV_CLI;
  std::string sqlite3 = "sqlite3";
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (option == "--zqwrev" && i + 1 < argc) {
      zqwrev = argv[++i];
    } else if (option == "--sqlite3" && i + 1 < argc) {
      sqlite3 = argv[++i];
    } else {
      std::fprintf(stderr, "usage: bench_startup [--runs N] [--zqwrev PATH] [--sqlite3 PATH]\n");
      return 2;
    }
  }
  sqlite3 = find_program(sqlite3);
  if (sqlite3.empty() || access(zqwrev.c_str(), X_OK) != 0) {
    std::fprintf(stderr, "bench_startup: needs %s and sqlite3 (Debian package sqlite3)\n", zqwrev.c_str());
    return 1;
  }

  char pattern[] = "/tmp/zqw-bench-startup.XXXXXX";
  if (mkdtemp(pattern) == nullptr) return 1;
  const std::filesystem::path scratch = pattern;
  const Folder single{"single local user (no security.db): the start of the command itself", scratch / "single"};
  const Folder secured{"with security.db (user ab1, no password): the start and the login's password check",
                       scratch / "secured"};
  int result = 0;
  if (!make_folder(zqwrev, single, false) || !make_folder(zqwrev, secured, true)) {
    std::fprintf(stderr, "bench_startup: cannot make the data folders with %s\n", zqwrev.c_str());
    result = 1;
  } else {
    std::printf(
        "zqwrev show, tag and list on a client of 400 review tags, each run in turn with sqlite3 reading\n"
        "the client's review document; %d runs each, medians; ratio = the median of the pairs' ratios.\n"
        "Target: within 1.5x of sqlite3's time, at most 2x its peak memory (wait4 ru_maxrss).\n"
        "tag/w: tag again, beside sqlite3 doing the same durable write (value, version, audit event).\n",
        runs);
    measure(zqwrev, sqlite3, single, runs);
    measure(zqwrev, sqlite3, secured, runs);
  }
  std::error_code ignored;
  std::filesystem::remove_all(scratch, ignored);
  return result;
}
