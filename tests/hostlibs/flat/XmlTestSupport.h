// Helpers of the XML element tests: writing a tree to a string and comparing trees.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "ReviewDocumentText.h"
#include "XmlRoundTripCheck.h"
#include "XmlTreePicture.h"
#include "host/zqwflat.h"

using xml_round_trip::Serialized;

using xml_picture::Picture;

// Serialises `node` and loads the text into a fresh tree.
inline std::string PictureAfterRoundTrip(const FM_XMLNode& node, bool pretty = false) {
  FM_XMLNode copy;
  copy.Load(Serialized(node, pretty, 2).c_str(), nullptr, nullptr);
  return Picture(copy);
}

// The text with the store's substitution applied both ways: every double quote to a bar on
// writing, every bar back to a double quote on reading.
inline std::string ThroughBarSubstitution(std::string text) {
  return review_text::Quotes(review_text::Bars(std::move(text)));
}
