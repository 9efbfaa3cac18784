// Outside tools run from a test through the shell, the way a person checks a program's output
// (pdftotext, pdfinfo, qpdf on a printed file).
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// What `command` writes to its standard output; empty when it could not be started.
inline std::string CommandOutput(const std::string& command) {
  std::string output;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return output;
  char buffer[4096];
  size_t n = 0;
  while ((n = fread(buffer, 1, sizeof(buffer), pipe.get())) > 0) output.append(buffer, n);
  return output;
}

// Whether `tool` is a command on the PATH (tests that read files with it skip without it).
inline bool HaveTool(const char* tool) {
  return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}
