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
// outcomes.
inline std::string Check(const char* data, std::size_t size) {
  const std::string text(data, size);
  const std::size_t length = std::strlen(text.c_str());
  struct Outcome {
    bool loaded;
    std::size_t offset;
    int code;
    std::string picture;
    std::string Describe() const {
      return (loaded ? "loaded" : "failed at " + std::to_string(offset) + " code " + std::to_string(code)) + "\n" +
             picture;
    }
  };
  auto read = [&](FM_XMLNodeAccess::Readers readers) {
    FM_XMLNode root;
    Outcome outcome{false, 0, 0, {}};
    outcome.loaded = FM_XMLNodeAccess::LoadText(root, text.c_str(), length, &outcome.offset, &outcome.code, readers);
    outcome.picture = xml_picture::Picture(root);
    return outcome;
  };
  const Outcome either = read(FM_XMLNodeAccess::Readers::kDirectWhereItCan);
  const Outcome general = read(FM_XMLNodeAccess::Readers::kGeneralOnly);
  if (either.loaded == general.loaded && either.offset == general.offset && either.code == general.code &&
      either.picture == general.picture) {
    return {};
  }
  return "the readers differ on: " + text.substr(0, length) + "\none-pass where it can: " + either.Describe() +
         "\npugixml only: " + general.Describe();
}

}  // namespace xml_readers
