// One event of the host's audit log (a row of audit_events without its id and time), as tests
// compare what the code under test recorded.
#pragma once

#include <ostream>
#include <string>

struct AuditEvent {
  long family;
  long client;
  int code;
  int plan_char;
  long audit_value;
  std::string text;
  bool operator==(const AuditEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const AuditEvent& event) {
  return out << "{family " << event.family << ", client " << event.client << ", code " << event.code << ", plan '"
             << static_cast<char>(event.plan_char) << "', audit " << event.audit_value << ", text \"" << event.text
             << "\"}";
}
