// zqwrev on a family store on a PostgreSQL server: `init --store URI` sets up the tables a
// tag is then stored in (read back as an outside tool reads them), and a URI with a password,
// a wrong password or a database without the tables is refused in one line that repeats no
// password, storing nothing.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "PgTestServer.h"
#include "ProcessRunner.h"
#include "ProgramWithoutModules.h"
#include "ScopedEnv.h"
#include "TempHome.h"

namespace {

class ServerStore : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!server_.skip_reason().empty()) GTEST_SKIP() << server_.skip_reason();
    ASSERT_TRUE(server_.ready()) << server_.error();
  }
  PgTestDatabase server_;
};

bool OneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST_F(ServerStore, InitSetsUpTheServerAndTagsAreStoredThereWithTheirEvents) {
  TempHome home;
  ASSERT_TRUE(server_.Exec("DROP TABLE client_vars, audit_events, zqw_schema_version"));
  ProcessRunner zqwrev(home.path().string());
  const ProcessOutcome refused = zqwrev.Run({"list", "--client", "17"});
  EXPECT_NE(refused.code, 0);
  EXPECT_NE(refused.err.find("init --store"), std::string::npos) << refused.err;
  const ProcessOutcome made = zqwrev.Run({"init", "--store", server_.uri()});
  ASSERT_EQ(made.code, 0) << made.err;
  // Another workstation's data folder on the same server: the tables are there already.
  TempHome other;
  ProcessRunner elsewhere(other.path().string());
  const ProcessOutcome again = elsewhere.Run({"init", "--store", server_.uri()});
  EXPECT_EQ(again.code, 0) << again.err;
  EXPECT_EQ(again.err, "");
  for (int field = 1; field <= 3; ++field)
    ASSERT_EQ(zqwrev
                  .Run({"tag", "--client", "17", "--form", "F1", "--field", std::to_string(field), "--state", "error",
                        "--note",
                        "Montr\xc3\xa9"
                        "al"})
                  .code,
              0);
  const auto rows = server_.Rows(
      "SELECT client_id, name, version, position('Montr\xe9"
      "al' IN convert_from(value, 'WIN1252')) > 0 FROM client_vars");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0], (std::vector<std::string>{"17", "ZQFIELDREVIEW", "3", "t"}));
  EXPECT_EQ(server_.Rows("SELECT COUNT(*) FROM audit_events WHERE client_id = 17")[0][0], "3");
  EXPECT_EQ(server_.Rows("SELECT version FROM zqw_schema_version")[0][0], "2");
  EXPECT_FALSE(std::ifstream(home.file("family.db"))) << "nothing goes to family.db";
  // The users are the server's: the first workstation's init added its user there, the
  // second kept it; neither folder has a security file of its own.
  const auto users = server_.Rows("SELECT code, length(pw_hash) FROM users");
  ASSERT_EQ(users.size(), 1u);
  EXPECT_EQ(users[0][1], "0") << "a user without a password has no digest";
  EXPECT_FALSE(std::ifstream(home.file("security.db")));
  EXPECT_FALSE(std::ifstream(other.file("security.db")));
}

TEST_F(ServerStore, PasswordsAreRefusedInTheUriAndNeverPrinted) {
  TempHome home;
  ProcessRunner zqwrev(home.path().string());
  ASSERT_EQ(zqwrev.Run({"init"}).code, 0);
  const std::string uri = server_.uri();
  const std::string with_password = "postgresql://zqw:Sesame4711@" + uri.substr(uri.find('@') + 1);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--store", with_password, "list", "--client", "17"},
        std::vector<std::string>{"init", "--store", with_password}}) {
    const ProcessOutcome refused = zqwrev.Run(args);
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(OneLine(refused.err)) << refused.err;
    EXPECT_NE(refused.err.find("passfile"), std::string::npos) << refused.err;
    EXPECT_EQ(refused.err.find("Sesame4711"), std::string::npos) << refused.err;
  }
  // A password file with a wrong password: the server refuses, and the line says so.
  const std::string wrong = home.file("wrong-pass");
  const std::string host_port = uri.substr(uri.find('@') + 1, uri.find('/', uri.find('@')) - uri.find('@') - 1);
  std::ofstream(wrong) << host_port << ":*:zqw:NotTheRightOne\n";
  chmod(wrong.c_str(), 0600);
  const std::string wrong_uri = uri.substr(0, uri.find("passfile=")) + "passfile=" + wrong;
  const ProcessOutcome refused =
      zqwrev.Run({"--store", wrong_uri, "tag", "--client", "17", "--form", "F1", "--field", "1", "--state", "error"});
  EXPECT_NE(refused.code, 0);
  EXPECT_TRUE(OneLine(refused.err)) << refused.err;
  EXPECT_NE(refused.err.find("password authentication failed"), std::string::npos) << refused.err;
  EXPECT_EQ(refused.err.find("NotTheRightOne"), std::string::npos) << refused.err;
  EXPECT_EQ(server_.Rows("SELECT COUNT(*) FROM client_vars")[0][0], "0");
  EXPECT_EQ(server_.Rows("SELECT COUNT(*) FROM audit_events")[0][0], "0");
}

TEST_F(ServerStore, OnlyAStoreOnAServerLoadsThePostgreSQLClient) {
  // The dynamic loader names every library it loads (LD_DEBUG=libs, on standard error).
  const std::vector<std::string> tag = {"tag", "--client", "17", "--form", "F1", "--field", "1", "--state", "error"};
  TempHome file_home;
  ProcessRunner on_file(file_home.path().string());
  TempHome server_home;
  ProcessRunner on_server(server_home.path().string());
  {
    ScopedEnv file_store("ZQW_STORE", nullptr);
    ASSERT_EQ(on_file.Run({"init"}).code, 0);
    ScopedEnv debug("LD_DEBUG", "libs");
    const ProcessOutcome tagged = on_file.Run(tag);
    EXPECT_EQ(tagged.code, 0);
    EXPECT_NE(tagged.err.find("libc.so"), std::string::npos) << "LD_DEBUG said nothing";
    EXPECT_EQ(tagged.err.find("libpq"), std::string::npos);
    EXPECT_EQ(tagged.err.find("libzqwflat_pg"), std::string::npos);
  }
  ASSERT_EQ(on_server.Run({"init"}).code, 0);
  ScopedEnv debug("LD_DEBUG", "libs");
  const ProcessOutcome tagged = on_server.Run(tag);
  EXPECT_EQ(tagged.code, 0);
  EXPECT_NE(tagged.err.find("libzqwflat_pg.so"), std::string::npos);
  EXPECT_NE(tagged.err.find("libpq"), std::string::npos);
}

TEST_F(ServerStore, WithoutItsPluginAServerStoreIsRefusedInOneLineWhileTheFileStoreWorks) {
  TempHome scratch;
  ProcessOptions options;
  std::string plugin_path;  // where the refusal says the plugin was looked for
  std::string copied_libraries;
  std::unique_ptr<ScopedEnv> libraries;
  if (ZQWREV_SINGLE_PROGRAM) {
    // The program in a tree of its own whose library folder lacks the plugin.
    options.program = ProgramWithoutModules(scratch.path(), ZQWREV_CLI);
    ASSERT_FALSE(options.program.empty());
    plugin_path = "libzqwflat_pg.so";
  } else {
    // The build's own libraries copied to a folder without the plugin, and loaded from there.
    const std::string build_root = std::filesystem::path(ZQWREV_CLI).parent_path().parent_path().parent_path().string();
    const ReachableProgram copy = reachable_program::CopyOut(ZQWREV_CLI, build_root);
    ASSERT_FALSE(copy.library_path.empty());
    ASSERT_TRUE(std::filesystem::exists(copy.library_path + "/libzqwutil.so.0"));
    ASSERT_FALSE(std::filesystem::exists(copy.library_path + "/libzqwflat_pg.so"));
    copied_libraries = copy.library_path;
    libraries = std::make_unique<ScopedEnv>("LD_LIBRARY_PATH", copy.library_path.c_str());
    plugin_path = copy.library_path + "/libzqwflat_pg.so";
  }
  TempHome home;
  ProcessRunner zqwrev(home.path().string());
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"init", "--store", server_.uri()},
        std::vector<std::string>{"--store", server_.uri(), "list", "--client", "17"}}) {
    const ProcessOutcome refused = zqwrev.Run(args, options);
    EXPECT_NE(refused.code, 0) << args[0];
    EXPECT_TRUE(OneLine(refused.err)) << refused.err;
    EXPECT_NE(refused.err.find("the plugin " + plugin_path + ", which"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("cannot be loaded"), std::string::npos) << refused.err;
  }
  EXPECT_FALSE(std::filesystem::exists(home.file("setup.dat"))) << "init made nothing for a store it cannot use";
  ScopedEnv file_store("ZQW_STORE", nullptr);
  EXPECT_EQ(zqwrev.Run({"init"}, options).code, 0);
  EXPECT_EQ(zqwrev.Run({"tag", "--client", "17", "--form", "F1", "--field", "1", "--state", "error"}, options).code, 0);
  std::error_code ignored;
  if (!copied_libraries.empty()) std::filesystem::remove_all(copied_libraries, ignored);
}

TEST_F(ServerStore, TheDemoAddsNoUsersToTheOfficesServer) {
  TempHome home;
  ProcessRunner zqwrev(home.path().string());
  ASSERT_EQ(zqwrev.Run({"init"}).code, 0);
  const ProcessOutcome refused = zqwrev.Run({"demo"});
  EXPECT_EQ(refused.code, 2);
  EXPECT_TRUE(OneLine(refused.err)) << refused.err;
  EXPECT_EQ(server_.Rows("SELECT code FROM users"), (std::vector<std::vector<std::string>>{{"ab1"}}));
  EXPECT_EQ(server_.Rows("SELECT count(*) FROM client_vars")[0][0], "0");
}

}  // namespace
