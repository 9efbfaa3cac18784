/*
 * Runs an Xvfb server for as long as the object lives or until Stop. The constructor spawns it and
 * reads the display number it chose from a pipe; name_ is set only on success, and a failure
 * leaves its reason in why_.
 */
#include "VirtualDisplay.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "Programs.h"

extern char** environ;

VirtualDisplay::VirtualDisplay() {
  const std::string server = FindProgram("Xvfb");
  if (server.empty()) {
    why_ = "Xvfb is not installed";
    return;
  }
  int ready[2];
  if (pipe(ready) != 0) {
    why_ = "no pipe for Xvfb";
    return;
  }
  const std::string fd = std::to_string(ready[1]);
  std::vector<std::string> argv = {server, "-displayfd", fd, "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
  std::vector<char*> args;
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  // The server keeps the write end, whose number it was given as an argument, and needs no read
  // end.
  posix_spawn_file_actions_addclose(&files, ready[0]);
  posix_spawn_file_actions_addopen(&files, 0, "/dev/null", 0, 0);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", 1, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", 1, 0);
  const int spawned = posix_spawn(&pid_, server.c_str(), &files, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&files);
  // With this copy closed, a server that dies early brings end of file to the read below instead
  // of a wait for the timeout.
  close(ready[1]);
  if (spawned != 0) {
    pid_ = -1;
    close(ready[0]);
    why_ = "Xvfb did not start";
    return;
  }
  // The server writes its display number once it accepts clients.
  std::string number;
  pollfd wait{ready[0], POLLIN, 0};
  while (poll(&wait, 1, 20000) > 0) {
    char c = 0;
    if (read(ready[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(ready[0]);
  if (number.empty()) {
    why_ = "Xvfb did not say which display it opened";
    Stop();
    return;
  }
  name_ = ":" + number;
}

VirtualDisplay::~VirtualDisplay() { Stop(); }

void VirtualDisplay::Stop() {
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  waitpid(pid_, nullptr, 0);
  // Makes a second Stop, such as the destructor's after a test's own, do nothing.
  pid_ = -1;
}
