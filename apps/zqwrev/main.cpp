// zqwrev: the command-line host.
#include <cstdio>

int main() {
  std::puts("zqwrev: nothing here yet");
  return 0;
}
