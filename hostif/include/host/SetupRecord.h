// The host setup record: the host's structure that InitZQWRevDLL receives by address and whose
// address the module keeps until the process ends. The module reads two members: the
// descriptor of the host's open setup file (what `open` returned) and the path text, the
// folder that holds the security file.
#pragma once

#include <cstddef>
#include <cstdint>

struct HostSetupRecord {
  std::int32_t setup_file = -1;          // offset 0: the open setup file; every settings read goes through it
  unsigned char host_reserved[24] = {};  // offsets 4 to 27: the host's own
  char path_text[260] = {};              // offset 28: zero-terminated folder text
};

static_assert(offsetof(HostSetupRecord, setup_file) == 0);
static_assert(sizeof(HostSetupRecord::setup_file) == 4);
static_assert(offsetof(HostSetupRecord, path_text) == 28);
static_assert(sizeof(HostSetupRecord::path_text) == 260);
static_assert(sizeof(HostSetupRecord) == 288);
