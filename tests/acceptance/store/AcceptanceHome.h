// The acceptance checker's view of the module: a temporary data folder, the family store's
// tables read and written with plain SQLite the way an outside tool does, every stored
// document checked by pugixml in its strict default mode, and the host's error log. Only the
// module's umbrella header is used; nothing internal to the module is reached.
#pragma once

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AuditEvent.h"
#include "FileBytes.h"
#include "OutsideSqlite.h"
#include "ReviewDocumentText.h"
#include "TempHome.h"
#include "zqwrev.h"

namespace acceptance {

inline constexpr long kFamily = 12;
inline constexpr int kSelector = 3;
inline constexpr long kClient = 17;
inline constexpr const char* kVariable = "ZQFIELDREVIEW";

// The schema the host's family store keeps; created here only when the store has not yet
// made it, so the checker can put a value in place before the module ever ran.
inline constexpr const char* kFamilySchema =
    "CREATE TABLE IF NOT EXISTS client_vars("
    " family_id INTEGER, selector INTEGER, client_id INTEGER, name TEXT, value BLOB,"
    " PRIMARY KEY(family_id, selector, client_id, name));"
    "CREATE TABLE IF NOT EXISTS audit_events("
    " id INTEGER PRIMARY KEY, family_id INTEGER, client_id INTEGER, event_code INTEGER,"
    " plan_char INTEGER, audit_value INTEGER, text TEXT, recorded_at TEXT);";

using review_text::Bars;
using review_text::ClientDocument;
using review_text::kDeclaration;
using review_text::Quotes;
using review_text::WithDeclaration;

// Parses a stored form the way the strict checker does: bars back to quotes, pugixml's
// default options, the encoding the declaration names. Returns an empty string when the
// document is well-formed XML with one root (a `cli` one unless any_root) and unique
// attribute names, else why not.
inline std::string StrictProblems(const std::string& stored, bool any_root = false) {
  const std::string text = Quotes(stored);
  if (text.rfind(kDeclaration, 0) != 0) return "does not begin with the declaration";
  pugi::xml_document document;
  const pugi::xml_parse_result result = document.load_buffer(
      text.data(), text.size(), pugi::parse_default | pugi::parse_declaration, pugi::encoding_auto);
  if (!result) return std::string("not well-formed: ") + result.description() + " at " + std::to_string(result.offset);
  int roots = 0;
  for (pugi::xml_node node = document.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_element) ++roots;
    if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) return "text outside the root";
  }
  if (roots != 1) return "has " + std::to_string(roots) + " root elements";
  if (!any_root && std::string(document.document_element().name()) != "cli") return "root is not cli";
  std::vector<pugi::xml_node> pending = {document.document_element()};
  while (!pending.empty()) {
    pugi::xml_node node = pending.back();
    pending.pop_back();
    std::set<std::string> names;
    for (pugi::xml_attribute a = node.first_attribute(); a; a = a.next_attribute()) {
      if (!names.insert(a.name()).second) return std::string("attribute ") + a.name() + " twice on " + node.name();
    }
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
      if (child.type() == pugi::node_element) pending.push_back(child);
  }
  return "";
}

// The local time now as "%Y-%m-%d %H:%M:%S".
inline std::string LocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

class AcceptanceTest : public ::testing::Test {
 protected:
  static constexpr int kBusyTimeoutMs = 5000;

  std::string FamilyDb() const { return home_.file("family.db"); }

  // Runs sql on family.db with the bound blobs (?1, ?2, ...), creating the tables first.
  void Execute(const std::string& sql, const std::vector<std::string>& blobs = {}) {
    const OutsideSqlite db(FamilyDb(), OutsideSqlite::Mode::kCreate, kBusyTimeoutMs);
    ASSERT_TRUE(db.opened());
    ASSERT_EQ(db.Run(kFamilySchema), "");
    ASSERT_EQ(db.RunWith(sql, blobs), "");
  }

  // Runs a script on family.db as it stands, the way an outside tool changes it.
  void Script(const std::string& sql) {
    const OutsideSqlite db(FamilyDb(), OutsideSqlite::Mode::kCreate, kBusyTimeoutMs);
    ASSERT_TRUE(db.opened());
    ASSERT_EQ(db.Run(sql), "");
  }

  // Rows of a query, each column as bytes; NULL as nullopt. None where the module never opened
  // the store (no file, no table yet).
  std::vector<std::vector<std::optional<std::string>>> Rows(const std::string& sql) {
    return OutsideSqlite(FamilyDb(), OutsideSqlite::Mode::kReadOnly).Query(sql).rows;
  }

  // Puts bytes in place as a client's review document, straight into client_vars.
  void PutStored(const std::string& bytes, long client = kClient, long family = kFamily, int selector = kSelector) {
    Execute("INSERT OR REPLACE INTO client_vars(family_id, selector, client_id, name, value) VALUES(" +
                std::to_string(family) + ", " + std::to_string(selector) + ", " + std::to_string(client) +
                ", 'ZQFIELDREVIEW', ?1)",
            {bytes});
  }
  // Puts a document body (double quotes, after the declaration) in its stored form.
  void PutDocument(const std::string& body, long client = kClient) { PutStored(Bars(WithDeclaration(body)), client); }

  // The stored bytes of a client's review document; nullopt when there is no row.
  std::optional<std::string> Stored(long client = kClient, long family = kFamily, int selector = kSelector) {
    const auto rows = Rows("SELECT value FROM client_vars WHERE family_id = " + std::to_string(family) +
                           " AND selector = " + std::to_string(selector) +
                           " AND client_id = " + std::to_string(client) + " AND name = 'ZQFIELDREVIEW'");
    if (rows.empty()) return std::nullopt;
    return rows[0][0].value_or("<NULL>");
  }
  // The stored document, checked by the strict parser (an empty value needs no check).
  std::string StoredChecked(long client = kClient) {
    const std::optional<std::string> stored = Stored(client);
    if (!stored) {
      ADD_FAILURE() << "nothing stored for client " << client;
      return "<absent>";
    }
    if (!stored->empty()) {
      EXPECT_EQ(stored->find('"'), std::string::npos) << "a double quote reached the store";
      EXPECT_EQ(StrictProblems(*stored), "") << *stored;
    }
    return *stored;
  }

  std::vector<AuditEvent> Audit() {
    std::vector<AuditEvent> rows;
    for (const auto& row : Rows("SELECT family_id, client_id, event_code, plan_char, audit_value, text, recorded_at "
                                "FROM audit_events ORDER BY id")) {
      EXPECT_TRUE(row[6].has_value() && row[6]->size() == 19) << "recorded_at";
      rows.push_back({std::stol(row[0].value_or("0")), std::stol(row[1].value_or("0")), std::stoi(row[2].value_or("0")),
                      std::stoi(row[3].value_or("0")), std::stol(row[4].value_or("0")), row[5].value_or("<NULL>")});
    }
    return rows;
  }

  std::string ErrorLog() { return ReadFileBytes(home_.file("zqw-error.log")); }

  // A context initialised for the client and plan and loaded.
  std::unique_ptr<cTaxRev> Open(int plan_bit, const char* user = "rv1", long client = kClient, long audit_value = 0) {
    auto context = std::make_unique<cTaxRev>();
    EXPECT_EQ(context->Initialise(client, kFamily, plan_bit, kSelector, 0, const_cast<char*>(user), audit_value), 0);
    EXPECT_EQ(context->ReadBuffer(), 0);
    return context;
  }

  TempHome home_;
};

// The state, note, user and date of one field as GetFieldState reports them.
struct FieldTag {
  eFieldReviewState state = Norm;
  std::string note;
  std::string user;
  std::string date;
  bool operator==(const FieldTag&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const FieldTag& tag) {
  return out << "{state " << static_cast<int>(tag.state) << ", note \"" << tag.note << "\", user \"" << tag.user
             << "\", date \"" << tag.date << "\"}";
}

// What a lookup that finds no tag reports: state 0, user and date emptied, the note the
// caller passed (Lookup passes "<untouched>").
inline const FieldTag kNoTag{Norm, "<untouched>", "", ""};

inline FieldTag Lookup(cTaxRev& context, const char* form, int table, int table_instance, int section, int field,
                       int line) {
  FieldTag tag;
  eFieldReviewState state = static_cast<eFieldReviewState>(77);
  CString note = "<untouched>";
  char user[100] = "<untouched>";
  char date[100] = "<untouched>";
  const eFieldReviewState result =
      context.GetFieldState(form, table, table_instance, section, field, line, &state, &note, user, date);
  EXPECT_EQ(result, state);
  tag.state = result;
  tag.note = note.GetString();
  tag.user = user;
  tag.date = date;
  return tag;
}

}  // namespace acceptance
