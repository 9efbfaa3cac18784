// The record operations of host classes that are built into the module: the module copies
// security-file and pipe-client records by value, and reads the master-password field, without
// calling into the host library for it.
#include <cstring>

#include "host/zqwUtil.h"

// Copies the record and its 16-bit member; the open file of the target stays its own, and the
// host library reopens the folder named by the copied record when it next needs the file.
cSecFile& cSecFile::operator=(const cSecFile& other) {
  if (this != &other) {
    std::memcpy(m_record, other.m_record, sizeof m_record);
    m_flags = other.m_flags;
  }
  return *this;
}

// The master-password field is the record's first 32 bytes. A null buffer receives nothing.
int cSecFile::GetMasterPW(char* out) {
  if (out != nullptr) std::memcpy(out, m_record, 32);
  return 1;
}

CPipeClient& CPipeClient::operator=(const CPipeClient& other) {
  if (this != &other) std::memcpy(m_record, other.m_record, sizeof m_record);
  return *this;
}
