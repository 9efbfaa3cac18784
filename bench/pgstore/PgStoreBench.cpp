// The review document of 49,999 characters on a PostgreSQL server, read and written by the
// module beside the same SELECT and UPDATE done without it, in the same run and in turns (a
// round of ours, a round of the reference) so that a changing load falls on both:
//   in one process:   ReadBuffer / WriteBuffer on an open store connection beside libpq's
//                     PQexecParams of the SELECT / UPDATE on an open connection;
//   whole processes:  `zqwrev version` (start-up alone) beside `psql -c 'SELECT 1'`,
//                     `zqwrev export` (connect, ReadBuffer, print) beside `psql -c SELECT`,
//                     `zqwrev tag` (connect, ReadBuffer, WriteBuffer) beside `psql -c SELECT
//                     -c UPDATE` with the document's bytes; and `zqwrev export` on the server
//                     beside the same on family.db, the command's cost apart from the server.
// Then tags per second of 16 processes tagging fields of one client at once, on family.db and
// on the server. The server is the suite's own test server (started and stopped here), or the
// one ZQW_BENCH_SERVER names (a postgresql:// URI of a database that may be emptied).
#include <libpq-fe.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TempHome.h"
#include "host/zqwflat.h"
#include "store/TaxRev.h"
#include "zqwflat/StoreLocation.h"

namespace {

constexpr long kFamily = 1;
constexpr long kClient = 17;
constexpr std::size_t kDocumentSize = 49999;
using Clock = std::chrono::steady_clock;

// One plan (A), form and table with fields until the text is 49,999 characters; field 1 is
// checked and has no note (the whole-process writer toggles it between two states of the
// same length, so the size stays).
std::string MakeStoredDocument() {
  const std::string open =
      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<cli ver=\"2\" id=\"17\"><plan ver=\"A\">"
      "<form id=\"F100\"><table id=\"0\">";
  const std::string close = "</table></form></plan></cli>";
  std::string fields = "<field id=\"1\" state=\"Checked\" user=\"ab1\" date=\"2025-03-05 14:07:31\"/>";
  for (int n = 2;; ++n) {
    const std::string field = "<field id=\"" + std::to_string(n) +
                              "\" state=\"Suspect\" user=\"ab1\" date=\"2025-03-05 14:07:31\">Compared with item " +
                              std::to_string(n) + "</field>";
    if (open.size() + fields.size() + field.size() + close.size() > kDocumentSize - 20) {
      const std::size_t pad = kDocumentSize - (open.size() + fields.size() + close.size());
      const std::string last = "<field id=\"" + std::to_string(n) + "\" state=\"Suspect\">";
      fields += last + std::string(pad - last.size() - std::string("</field>").size(), 'p') + "</field>";
      break;
    }
    fields += field;
  }
  std::string text = open + fields + close;
  if (text.size() != kDocumentSize) std::abort();
  for (char& c : text)
    if (c == '"') c = '|';
  return text;
}

int Run(const std::vector<std::string>& args, bool quiet = true) {
  std::fflush(stdout);  // else the child's copy of the buffer is printed again
  const pid_t child = fork();
  if (child == 0) {
    if (quiet) {
      if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(127);
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Rounds of ours and of the reference in turns; the medians in microseconds.
void Compare(const char* what, int rounds, const std::function<void()>& ours, const std::function<void()>& reference) {
  std::vector<double> mine, theirs;
  for (int round = 0; round < rounds; ++round) {
    auto start = Clock::now();
    ours();
    mine.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    start = Clock::now();
    reference();
    theirs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  const double a = Median(mine), b = Median(theirs);
  std::printf("  %-58s %10.0f us  reference %10.0f us  ratio %.2f\n", what, a, b, a / b);
}

// The state folder of the server this run started; stopped however the run ends.
std::string started_state;

void StopStartedServer() {
  if (started_state.empty()) return;
  Run({ZQW_TEST_SERVER_SCRIPT, "stop", started_state}, false);
  rmdir(started_state.substr(0, started_state.size() - std::string("/state").size()).c_str());
  started_state.clear();
}

void Need(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "bench_pgstore: %s\n", what);
  std::exit(1);
}

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string text = "\\x";
  for (unsigned char c : bytes) {
    text += digits[c >> 4];
    text += digits[c & 15];
  }
  return text;
}

// Tags per second of 16 processes each tagging 30 fields of client 1, on the store ZQW_STORE names.
double SixteenWriters(const std::string& home) {
  constexpr int kWriters = 16, kTagsEach = 30;
  std::fflush(stdout);
  const auto start = Clock::now();
  std::vector<pid_t> writers;
  for (int writer = 0; writer < kWriters; ++writer) {
    const pid_t child = fork();
    if (child == 0) {
      int failed = 0;
      for (int field = 1; field <= kTagsEach; ++field)
        failed += Run({ZQWREV_CLI, "--home", home, "--user", "ab1", "tag", "--client", "1", "--form",
                       "F" + std::to_string(writer), "--field", std::to_string(field), "--state", "error"}) != 0;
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
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  Need(failed == 0, "a tag command of the 16 writers failed");
  return kWriters * kTagsEach / seconds;
}

}  // namespace

int main() {
  // The server: the one named, or the suite's own test server for this run.
  std::string state;
  std::string uri;
  if (const char* named = std::getenv("ZQW_BENCH_SERVER"); named != nullptr && *named != '\0') {
    uri = named;
  } else {
    char pattern[] = "/tmp/zqw-bench-pg.XXXXXX";
    Need(mkdtemp(pattern) != nullptr, "cannot make a temporary folder");
    state = std::string(pattern) + "/state";
    started_state = state;
    std::atexit(StopStartedServer);
    Need(Run({ZQW_TEST_SERVER_SCRIPT, "start", state}, false) == 0, "the test server did not start");
    std::ifstream skipped(state + "/skipped");
    Need(!skipped, "no PostgreSQL server programs: nothing to measure");
    std::ifstream in(state + "/uri");
    Need(static_cast<bool>(std::getline(in, uri)), "the test server left no URI");
    const std::string base = uri;
    const std::size_t at = uri.find("/postgres?");
    uri = uri.substr(0, at) + "/zqwbench" + uri.substr(at + 9);
    Need(Run({"psql", "-Xq", base, "-c", "CREATE DATABASE zqwbench"}) == 0, "cannot create the bench database");
  }
  {
    auto made = zqwflat::CreateServerStore(uri);
    Need(made.ok(), made.error().c_str());
  }
  PGconn* direct = PQconnectdb(uri.c_str());
  Need(PQstatus(direct) == CONNECTION_OK, "libpq cannot connect");
  PQclear(PQexec(direct, "DELETE FROM client_vars; DELETE FROM audit_events"));

  TempHome home;
  const std::string folder = home.path().string();
  Need(Run({ZQWREV_CLI, "--home", folder, "--user", "ab1", "init", "--store", uri}) == 0, "zqwrev init failed");
  setenv("ZQW_STORE", uri.c_str(), 1);
  const std::string stored = MakeStoredDocument();
  {
    int status = 0;
    ZQFHANDLE family = ZQFlat_GetFamHandle(kFamily, 0, 0, &status);
    Need(family != nullptr && ZQFlat_SetVarValue(family, kClient, "ZQFIELDREVIEW", stored.c_str()) == 0,
         "the document could not be stored");
    ZQFlat_ReleaseFamHandle(family, 1, &status);
  }
  const char* key_sql = " WHERE family_id = 1 AND selector = 0 AND client_id = 17 AND name = 'ZQFIELDREVIEW'";
  const std::string select = std::string("SELECT value FROM client_vars") + key_sql;
  const std::string update = std::string("UPDATE client_vars SET value = $1") + key_sql;

  std::printf("PostgreSQL store, review document of %zu characters (medians)\n", kDocumentSize);
  std::printf(" in one process, open connections (reference: libpq PQexecParams)\n");
  cTaxRev reader;
  reader.Initialise(kClient, kFamily, 1, 0, 0, const_cast<char*>("ab1"), 0);
  Compare(
      "ReadBuffer", 300, [&] { Need(reader.ReadBuffer() == 0, "ReadBuffer failed"); },
      [&] {
        PGresult* result = PQexecParams(direct, select.c_str(), 0, nullptr, nullptr, nullptr, nullptr, 1);
        Need(PQresultStatus(result) == PGRES_TUPLES_OK && PQntuples(result) == 1, "SELECT failed");
        PQclear(result);
      });
  cTaxRev writer;
  writer.Initialise(kClient, kFamily, 1, 0, 0, const_cast<char*>("ab1"), 0);
  Need(writer.ReadBuffer() == 0, "ReadBuffer failed");
  int round = 0;
  std::string value = stored;
  Compare(
      "WriteBuffer (a changed field, its audit event)", 300,
      [&] {
        writer.SetFieldState("F100", 0, 0, 0, 1, 0, (++round & 1) != 0 ? Suspect : Checked, "");
        if (writer.WriteBuffer() != 0) {
          std::fprintf(stderr, "round %d code %d %s\n", round, ZQFlat_LastErrorCode(), ZQFlat_LastErrorText());
          std::ifstream log(folder + "/zqw-error.log");
          std::string line;
          while (std::getline(log, line)) std::fprintf(stderr, "%s\n", line.c_str());
          Need(false, "WriteBuffer failed");
        }
      },
      [&] {
        value[200] = (round & 1) != 0 ? '1' : '2';
        const char* values[] = {value.data()};
        const int lengths[] = {static_cast<int>(value.size())};
        const int formats[] = {1};
        PGresult* result = PQexecParams(direct, update.c_str(), 1, nullptr, values, lengths, formats, 0);
        Need(PQresultStatus(result) == PGRES_COMMAND_OK, "UPDATE failed");
        PQclear(result);
      });
  // Put the document back as it was for the whole-process rounds.
  {
    const char* values[] = {stored.data()};
    const int lengths[] = {static_cast<int>(stored.size())};
    const int formats[] = {1};
    PQclear(PQexecParams(direct, update.c_str(), 1, nullptr, values, lengths, formats, 0));
  }

  std::printf(" whole processes: connect, work, exit (reference: psql)\n");
  const std::string update_literal = "UPDATE client_vars SET value = '" + Hex(stored) + "'::bytea" + key_sql;
  // What the process costs before it reaches the store: start-up, the module's setup file.
  Compare(
      "zqwrev version (start-up alone) / psql -c 'SELECT 1'", 40,
      [&] {
        Need(Run({ZQWREV_CLI, "--home", folder, "--user", "ab1", "version"}) == 0, "version");
      },
      [&] {
        Need(Run({"psql", "-XAtq", uri, "-c", "SELECT 1"}) == 0, "psql SELECT 1");
      });
  Compare(
      "zqwrev export (ReadBuffer)", 40,
      [&] {
        Need(Run({ZQWREV_CLI, "--home", folder, "--user", "ab1", "export", "--client", "17"}) == 0, "export");
      },
      [&] {
        Need(Run({"psql", "-XAtq", uri, "-c", select}) == 0, "psql SELECT");
      });
  round = 0;
  Compare(
      "zqwrev tag (ReadBuffer, WriteBuffer)", 40,
      [&] {
        Need(Run({ZQWREV_CLI, "--home", folder, "--user", "ab1", "tag", "--client", "17", "--plan", "A", "--form",
                  "F100", "--field", "1", "--state", (++round & 1) != 0 ? "suspect" : "checked"}) == 0,
             "tag");
      },
      [&] {
        Need(Run({"psql", "-XAtq", uri, "-c", select, "-c", update_literal}) == 0, "psql SELECT, UPDATE");
      });
  // The same command on family.db holding the same document: what the command costs apart
  // from the server.
  {
    TempHome sqlite_home;
    const std::string sqlite_folder = sqlite_home.path().string();
    std::string text = stored;
    for (char& c : text)
      if (c == '|') c = '"';
    std::ofstream(sqlite_folder + "/doc.xml", std::ios::binary) << text;
    Need(Run({ZQWREV_CLI, "--home", sqlite_folder, "--user", "ab1", "--store", "", "init"}) == 0, "init");
    unsetenv("ZQW_STORE");
    Need(Run({ZQWREV_CLI, "--home", sqlite_folder, "--user", "ab1", "import", "--client", "17",
              sqlite_folder + "/doc.xml"}) == 0,
         "import into family.db");
    Compare(
        "zqwrev export on the server / the same on family.db", 40,
        [&] {
          Need(Run({ZQWREV_CLI, "--home", folder, "--user", "ab1", "--store", uri, "export", "--client", "17"}) == 0,
               "export");
        },
        [&] {
          Need(Run({ZQWREV_CLI, "--home", sqlite_folder, "--user", "ab1", "export", "--client", "17"}) == 0,
               "export from family.db");
        });
    setenv("ZQW_STORE", uri.c_str(), 1);
  }
  PQfinish(direct);

  std::printf(" 16 processes tagging 30 fields each of one client at once\n");
  {
    TempHome sqlite_home;
    unsetenv("ZQW_STORE");
    Need(Run({ZQWREV_CLI, "--home", sqlite_home.path().string(), "--user", "ab1", "init"}) == 0, "init");
    std::printf("  %-58s %10.0f tags/s\n", "SQLite (family.db)", SixteenWriters(sqlite_home.path().string()));
  }
  {
    TempHome server_home;
    setenv("ZQW_STORE", uri.c_str(), 1);
    Need(Run({ZQWREV_CLI, "--home", server_home.path().string(), "--user", "ab1", "init"}) == 0, "init");
    std::printf("  %-58s %10.0f tags/s\n", "PostgreSQL server", SixteenWriters(server_home.path().string()));
  }
  return 0;
}
