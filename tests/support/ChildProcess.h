// Work done in a child process of the test: another user's process on the same store, with a
// connection and a state of its own.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// Runs `work` in a child and answers the child's exit code, which is what `work` returned;
// -1 when the child could not be started or did not exit by itself.
inline int ExitCodeInChild(const std::function<int()>& work) {
  const pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) _exit(work());
  int status = 0;
  if (waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
