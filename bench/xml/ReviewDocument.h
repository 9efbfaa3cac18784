// A generated review document just under the store's 50,000-byte limit, the size the
// module's ReadBuffer meets at worst, with the addresses of all its fields for lookups.
#pragma once

#include <string>
#include <vector>

struct FieldAddress {
  std::string plan;
  std::string form;
  int table;
  int field;
};

struct ReviewDocument {
  std::string text;
  std::vector<FieldAddress> fields;
};

// How many notes hold characters the writer must escape (here a '&' and a quote).
enum class Escapes { kEveryFourthNote, kEveryNote };

ReviewDocument MakeReviewDocument(std::size_t size_below, Escapes escapes);

// A sink for FM_XMLNode::Serialize that appends each chunk to the std::string `context`.
int AppendToString(void* context, const char* chunk, int length);
