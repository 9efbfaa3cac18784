// The setup settings: nine fields of the host's setup file, read once by InitZQWRevDLL and
// kept for the rest of the run. This is the one place later parts of the module ask for them
// (forms file, security file, report wording and footer).
#pragma once

#include "host/SetupRecord.h"

struct SetupSettings {
  char footer_code[8] = {};          // 1: file offset 980, 4 bytes, then zeros: the report footer code
  char report_language = 0;          // 2: offset 1062: 'E' English, any other French
  int return_type = 0;               // 3: offset 776, a signed byte
  bool d_flag = false;               // 4: offset 993 equals 'D'; kept only
  int year_setting = 0;              // 5: offset 2130, a signed 16-bit value
  int kept_1056 = 0;                 // 6: offset 1056, a signed 16-bit value; kept only
  unsigned char kept_5042[64] = {};  // 7: offset 5042, 64 bytes; kept only
  unsigned char kept_1012[2] = {};   // 8: offset 1012, 2 bytes; kept only
  signed char kept_840 = 0;          // 9: offset 840, two decimal characters as a number; kept only

  bool IsEnglish() const { return report_language == 'E'; }
};

// Reads the nine settings in their order from the open setup file `setup_file` into
// `settings`, each converted as it is read. Stops at the first read that fails and answers
// false: settings read before it have their new values, the rest are left as they were.
bool ReadSetupSettings(int setup_file, SetupSettings& settings);

// The settings in force: all zero until InitZQWRevDLL has read them.
const SetupSettings& CurrentSetupSettings();
// The host setup record given to InitZQWRevDLL; null before.
const HostSetupRecord* CurrentSetupRecord();
// The descriptor of the setup file; -1 before InitZQWRevDLL.
int CurrentSetupFile();
// The record's path text, always terminated (cut at 259 characters); empty before
// InitZQWRevDLL. Valid until the next call.
const char* CurrentSetupPathText();

// Called by InitZQWRevDLL only.
void KeepSetupRecord(const HostSetupRecord* record);
void KeepSetupSettings(const SetupSettings& settings);
