// The property that keeps Load's two readers one: whatever the bytes, the one-pass reader
// (where it takes a document) and pugixml's path make the same tree, answer the same and
// report the same fault. Shared by the XML fuzzer and the tests that replay its corpus.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "XMLNodeAccess.h"
#include "XmlTreePicture.h"
#include "host/zqwflat.h"

namespace xml_readers {

// Empty when both readers agree on the text (read up to its first zero byte), else both
// outcomes. The text is also read as a stored form, every '|' standing for a '"': the
// one-pass reader turning the bars as it reads (where it takes the text) must make what
// pugixml makes of the text with its bars turned first.
inline std::string Check(const char* data, std::size_t size) {
  const std::string text(data, size);
  const std::size_t length = std::strlen(text.c_str());
  struct Outcome {
    bool loaded;
    std::size_t offset;
    int code;
    std::string picture;
    bool operator==(const Outcome&) const = default;
    std::string Describe() const {
      return (loaded ? "loaded" : "failed at " + std::to_string(offset) + " code " + std::to_string(code)) + "\n" +
             picture;
    }
  };
  using Readers = FM_XMLNodeAccess::Readers;
  using Bars = FM_XMLNodeAccess::Bars;
  auto read = [length](const std::string& bytes, Readers readers, Bars bars) {
    FM_XMLNode root;
    Outcome outcome{false, 0, 0, {}};
    outcome.loaded =
        FM_XMLNodeAccess::LoadText(root, bytes.c_str(), length, &outcome.offset, &outcome.code, readers, bars);
    outcome.picture = xml_picture::Picture(root);
    return outcome;
  };
  const Outcome either = read(text, Readers::kDirectWhereItCan, Bars::kAsTheyAre);
  const Outcome general = read(text, Readers::kGeneralOnly, Bars::kAsTheyAre);
  if (!(either == general)) {
    return "the readers differ on: " + text.substr(0, length) + "\none-pass where it can: " + either.Describe() +
           "\npugixml only: " + general.Describe();
  }
  std::string turned = text;
  for (std::size_t at = 0; at < length; ++at)
    if (turned[at] == '|') turned[at] = '"';
  const Outcome bars_read = read(text, Readers::kDirectWhereItCan, Bars::kQuotes);
  const Outcome turned_read = read(turned, Readers::kGeneralOnly, Bars::kAsTheyAre);
  if (!(bars_read == turned_read)) {
    return "bars read as quotes differ on: " + text.substr(0, length) +
           "\none-pass where it can, bars as quotes: " + bars_read.Describe() +
           "\npugixml only, bars turned first: " + turned_read.Describe();
  }
  return {};
}

}  // namespace xml_readers
