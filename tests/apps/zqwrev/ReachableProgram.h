// The command-line program as another user can start it. Tests that run zqwrev as another
// user (a nameless account, a user without access to a folder) need that user to reach the
// program: a build folder below a private folder (a clean clone in a mode-0700 temporary
// folder, as CI makes) cannot be reached. Then the program and the build's own shared
// libraries it loads are copied once into a folder anyone can read, and the child finds the
// libraries there through LD_LIBRARY_PATH (searched before the program's run path).
#pragma once

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

struct ReachableProgram {
  std::string program;       // what to execute
  std::string library_path;  // LD_LIBRARY_PATH for it; empty when the build itself is reachable
};

namespace reachable_program {

// Whether `uid` can execute `program`, asked of a child that becomes that user.
inline bool CanExecute(const std::string& program, int uid) {
  const pid_t child = ::fork();
  if (child == 0) {
    const bool became = ::setgid(static_cast<gid_t>(uid)) == 0 && ::setuid(static_cast<uid_t>(uid)) == 0;
    ::_exit(became && ::access(program.c_str(), X_OK) == 0 ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Copies `program` and every library it loads from below `build_root` into a new folder of
// mode 0755; the copy's path, or `program` when something could not be copied.
inline ReachableProgram CopyOut(const std::string& program, const std::string& build_root) {
  namespace fs = std::filesystem;
  std::string folder = "/tmp/zqw-reachable.XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) return {program, ""};
  std::error_code error;
  fs::permissions(folder,
                  fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                      fs::perms::others_exec,
                  error);
  const std::string copy = folder + "/zqwrev";
  fs::copy_file(program, copy, fs::copy_options::overwrite_existing, error);
  if (error) return {program, ""};
  // ldd prints "libname.so.0 => /resolved/path (0x...)"; the build's own lie below its root.
  if (FILE* listing = ::popen(("ldd '" + program + "'").c_str(), "r")) {
    char line[4096];
    while (std::fgets(line, sizeof line, listing) != nullptr) {
      const std::string text = line;
      const std::size_t arrow = text.find(" => ");
      const std::size_t open = text.rfind(" (");
      if (arrow == std::string::npos || open == std::string::npos || open < arrow) continue;
      const std::string name = text.substr(text.find_first_not_of(" \t"), arrow - text.find_first_not_of(" \t"));
      const std::string resolved = text.substr(arrow + 4, open - arrow - 4);
      if (resolved.rfind(build_root, 0) != 0) continue;
      fs::copy_file(resolved, folder + "/" + name, fs::copy_options::overwrite_existing, error);
    }
    ::pclose(listing);
  }
  for (const auto& entry : fs::directory_iterator(folder, error))
    fs::permissions(entry.path(),
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                        fs::perms::others_exec,
                    error);
  return {copy, folder};
}

}  // namespace reachable_program

// Call in the parent, before forking the child that becomes `uid`. A copy made is removed when
// the test program ends.
inline const ReachableProgram& ProgramReachableBy(int uid) {
  struct Copies {
    std::map<int, ReachableProgram> by_uid;
    ~Copies() {
      std::error_code ignored;
      for (const auto& [uid, made] : by_uid)
        if (!made.library_path.empty()) std::filesystem::remove_all(made.library_path, ignored);
    }
  };
  static Copies copies;
  auto found = copies.by_uid.find(uid);
  if (found != copies.by_uid.end()) return found->second;
  const std::string program = ZQWREV_CLI;
  ReachableProgram made{program, ""};
  if (uid >= 0 && !reachable_program::CanExecute(program, uid)) {
    // The build folder: the program lies in <root>/apps/zqwrev/.
    const std::string root = std::filesystem::path(program).parent_path().parent_path().parent_path().string();
    made = reachable_program::CopyOut(program, root);
  }
  return copies.by_uid.emplace(uid, made).first->second;
}
