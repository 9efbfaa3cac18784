// Review documents written by hand as the text a person would type, and their stored form:
// the declaration, then the document with every double quote a vertical bar. Nothing of the
// module's or the host's XML code is used, so a test that builds its documents here checks the
// code against the format and not against itself.
#pragma once

#include <algorithm>
#include <string>

namespace review_text {

inline constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n";

// Every double quote a vertical bar, as the store keeps a text; and back.
inline std::string Bars(std::string text) {
  std::replace(text.begin(), text.end(), '"', '|');
  return text;
}
inline std::string Quotes(std::string text) {
  std::replace(text.begin(), text.end(), '|', '"');
  return text;
}

// A document body (written with double quotes) after the declaration.
inline std::string WithDeclaration(const std::string& body) { return kDeclaration + body; }
// The stored form of a document body: the declaration and body, every double quote a bar.
inline std::string StoredForm(const std::string& body) { return Bars(WithDeclaration(body)); }

// The document of client 17 holding `plans`.
inline std::string ClientDocument(const std::string& plans) { return "<cli ver=\"2\" id=\"17\">" + plans + "</cli>"; }

// The tag of field `id` by user "u" on date "d": the note as its text, or an empty element.
inline std::string Tag(int id, const char* state, const char* note = "") {
  std::string text = "<field id=\"" + std::to_string(id) + "\" state=\"" + state + "\" user=\"u\" date=\"d\"";
  return *note ? text + ">" + note + "</field>" : text + "/>";
}

// The tag of field 1 with a state and no user or date: the note as its text, or an empty
// element.
inline std::string Tag(const char* state, const char* note = "") {
  std::string text = std::string("<field id=\"1\" state=\"") + state + "\"";
  return *note ? text + ">" + note + "</field>" : text + "/>";
}

// Form `name` with table 0 holding `fields`.
inline std::string Form(const char* name, const std::string& fields) {
  return std::string("<form id=\"") + name + "\"><table id=\"0\">" + fields + "</table></form>";
}

// The plan of `letter` with form F, table 0, holding `fields`.
inline std::string Plan(const char* letter, const std::string& fields) {
  return std::string("<plan ver=\"") + letter + "\">" + Form("F", fields) + "</plan>";
}

}  // namespace review_text
