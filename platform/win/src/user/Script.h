// The script language of the headless input source (described in platform/win/SCRIPT.md):
// its parsed form and the parser. Parsing is pure; playing is ScriptSource.cpp.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "win/types.h"

namespace zqw::user {

struct ScriptTarget {
  enum class Kind {
    None,      // not given
    Control,   // a control of the active window by id (its centre, or `at` inside it)
    Point,     // a point in the active window's client area
    Caption,   // the middle of the active window's caption
    CloseBox,  // the active window's close box
  } kind = Kind::None;
  int id = 0;
  bool has_offset = false;
  POINT at{0, 0};
};

struct KeyChord {
  UINT virtual_key = 0;
  BYTE character = 0;  // what the key types with these modifiers (0 none)
  bool shift = false;
  bool control = false;
  bool alt = false;
};

struct ScriptStep {
  enum class Kind { Click, DoubleClick, RightClick, Move, Drag, Key, Type, Select, Wheel, Answer, Capture, Wait } kind;
  int line = 0;
  ScriptTarget target;
  ScriptTarget to;        // Drag: the end point
  KeyChord key;           // Key
  std::string text;       // Type: the characters (8-bit); Select: the entry text; Capture: the file
  int number = 0;         // Wheel: notches; Answer: the ID result; Select: the entry index; Wait: ms
  bool by_index = false;  // Select: the entry is given by its index
};

struct ScriptParse {
  std::vector<ScriptStep> steps;
  std::string error;  // empty when the script parsed
};

ScriptParse ParseScript(const std::string& text);

// The key a character is typed with on a US keyboard (letters, digits, space, Enter, Tab), or
// VK_PACKET carrying the character for everything else.
KeyChord KeyForCharacter(unsigned char character);

}  // namespace zqw::user
