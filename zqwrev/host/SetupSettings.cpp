// Reading and keeping the setup settings. Each setting is read into a scratch buffer and
// converted only when the read succeeded, so a failed read never leaves a half-read value.
#include "host/SetupSettings.h"

#include <cstdlib>
#include <cstring>

#include "host/zqwUtil.h"

namespace {

struct ModuleSetup {
  const HostSetupRecord* record = nullptr;
  SetupSettings settings;
};

// Built on the first call, so a static initialiser in another file can already use it.
ModuleSetup& module_setup() {
  static ModuleSetup setup;
  return setup;
}

bool read_at(int file, long offset, void* destination, int size) {
  return lSeekReadOrWrite(offset, static_cast<char*>(destination), size, file, 0, 0) != 0;
}

}  // namespace

bool ReadSetupSettings(int file, SetupSettings& s) {
  {
    char footer[4];
    if (!read_at(file, 980, footer, sizeof footer)) return false;
    // Four bytes go into an eight-byte field; the zeros behind them end the text.
    std::memset(s.footer_code, 0, sizeof s.footer_code);
    std::memcpy(s.footer_code, footer, sizeof footer);
  }
  {
    char language;
    if (!read_at(file, 1062, &language, 1)) return false;
    s.report_language = language;
  }
  {
    // Explicitly signed, because plain char may be unsigned: byte FF must give -1, not 255.
    signed char type;
    if (!read_at(file, 776, &type, 1)) return false;
    s.return_type = type;
  }
  {
    char flag;
    if (!read_at(file, 993, &flag, 1)) return false;
    s.d_flag = flag == 'D';
  }
  {
    unsigned char year[2];
    if (!read_at(file, 2130, year, 2)) return false;
    // Low byte first on any host; the 16-bit cast restores the sign, so bytes FE FF make 65534 and
    // are kept as -2.
    s.year_setting = static_cast<std::int16_t>(year[0] | (year[1] << 8));
  }
  {
    unsigned char value[2];
    if (!read_at(file, 1056, value, 2)) return false;
    s.kept_1056 = static_cast<std::int16_t>(value[0] | (value[1] << 8));
  }
  {
    unsigned char block[64];
    if (!read_at(file, 5042, block, sizeof block)) return false;
    std::memcpy(s.kept_5042, block, sizeof block);
  }
  {
    unsigned char value[2];
    if (!read_at(file, 1012, value, 2)) return false;
    std::memcpy(s.kept_1012, value, sizeof value);
  }
  {
    char digits[3] = {};
    if (!read_at(file, 840, digits, 2)) return false;
    digits[2] = '\0';
    // atoi stops at the first non-digit: "07" gives 7, two blanks give 0. Two characters yield -9
    // to 99, which fits a signed char.
    s.kept_840 = static_cast<signed char>(std::atoi(digits));
  }
  return true;
}

const SetupSettings& CurrentSetupSettings() { return module_setup().settings; }

const HostSetupRecord* CurrentSetupRecord() { return module_setup().record; }

int CurrentSetupFile() {
  const HostSetupRecord* record = module_setup().record;
  // Read from the host's record at each call, so a descriptor changed there is seen here.
  return record != nullptr ? record->setup_file : -1;
}

const char* CurrentSetupPathText() {
  static char text[sizeof HostSetupRecord::path_text];
  std::memset(text, 0, sizeof text);
  // The limit of one less than the buffer leaves the last zero from memset in place, even when the
  // record's text has no terminator.
  if (const HostSetupRecord* record = module_setup().record)
    std::memcpy(text, record->path_text, strnlen(record->path_text, sizeof text - 1));
  return text;
}

void KeepSetupRecord(const HostSetupRecord* record) { module_setup().record = record; }

// Assigns into the same object, so references handed out by CurrentSetupSettings stay valid and
// show the new values.
void KeepSetupSettings(const SetupSettings& settings) { module_setup().settings = settings; }
