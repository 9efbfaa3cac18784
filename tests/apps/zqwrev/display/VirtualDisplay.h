// An X display of the test's own: Xvfb on a display number it chooses itself (-displayfd), a
// screen of 1024 x 768 (the window system's screen), stopped with the object.
#pragma once

#include <sys/types.h>

#include <string>

class VirtualDisplay {
 public:
  VirtualDisplay();  // check ready() before use; why() says what failed
  ~VirtualDisplay();
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ready() const { return !name_.empty(); }
  const std::string& why() const { return why_; }
  const std::string& name() const { return name_; }  // ":N"
  // Ends the server now (a test of a display that goes away).
  void Stop();

 private:
  pid_t pid_ = -1;
  std::string name_;
  std::string why_;
};
