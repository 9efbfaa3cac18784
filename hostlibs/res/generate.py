#!/usr/bin/env python3
"""Makes the host's resources for each platform from their one written form.

  generate.py strings <strings.txt> <out.cpp>      the string table of the platform stand-in
  generate.py dialogs <dialogs.txt> <out.cpp>      the DLGTEMPLATE table of the platform stand-in
  generate.py rc <strings.txt> <dialogs.txt> <bitmaps folder> <out.rc> <bmp folder>
                                                   the Windows resource script, with every PNG
                                                   bitmap written beside it as a BMP file

The PNG files of the bitmaps folder are named <id>-<name>.png; the stand-in embeds them as they
are (bitmaps/embed.cmake), Windows loads BITMAP resources, which are device-independent bitmaps.
An output is only rewritten when its contents change, so that nothing is rebuilt needlessly.
Any fault in the inputs stops the build with the file, the line and what is wrong.
"""

import os
import re
import shlex
import struct
import sys
import zlib

NAME = re.compile(r"^[A-Z_][A-Z0-9_]*$")
NUMBER = re.compile(r"^[0-9]+$")
IDS = {"IDOK": 1, "IDCANCEL": 2}


class InputError(Exception):
    pass


def fail(path, line, what):
    raise InputError(f"{path}:{line}: {what}")


def decode_text(path, line, text):
    """The escapes of the text files (\\n, \\\\, \\xHH) into Windows-1252 bytes."""
    out = bytearray()
    i = 0
    while i < len(text):
        c = text[i]
        if c != "\\":
            try:
                out += c.encode("cp1252")
            except UnicodeEncodeError:
                fail(path, line, f"{c!r} has no Windows-1252 byte")
            i += 1
            continue
        escape = text[i + 1:i + 2]
        if escape == "n":
            out.append(10)
            i += 2
        elif escape == "\\":
            out.append(92)
            i += 2
        elif escape == "x" and re.match(r"[0-9A-Fa-f]{2}", text[i + 2:i + 4]):
            out.append(int(text[i + 2:i + 4], 16))
            i += 4
        else:
            fail(path, line, f"unknown escape {text[i:i + 4]!r}")
    return bytes(out)


def content_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if line.strip() and not line.lstrip().startswith("#"):
                yield number, line


def read_strings(path):
    strings = []
    for line, text in content_lines(path):
        match = re.match(r"^([0-9]+) (.*)$", text)
        if not match:
            fail(path, line, "a string is its number, one space and its text")
        number = int(match.group(1))
        if number < 1 or number > 65535:
            fail(path, line, f"string number {number} is not from 1 to 65535")
        if strings and number <= strings[-1][0]:
            fail(path, line, f"string {number} is out of order or given twice")
        strings.append((number, decode_text(path, line, match.group(2))))
    return strings


def parse_flags(path, line, text):
    flags = text.split("|")
    for flag in flags:
        if not NAME.match(flag):
            fail(path, line, f"{flag!r} is not a style name")
    return flags


def parse_id(path, line, text, allow_names):
    if NUMBER.match(text):
        return text
    if text in IDS:
        return str(IDS[text])
    if allow_names and NAME.match(text):
        return text
    fail(path, line, f"{text!r} is not a number")


def parse_options(path, line, words):
    options = {"style": None, "exstyle": None, "hidden": False}
    i = 0
    while i < len(words):
        word = words[i]
        if word in ("style", "exstyle") and i + 1 < len(words):
            options[word] = parse_flags(path, line, words[i + 1])
            i += 2
        elif word == "hidden":
            options["hidden"] = True
            i += 1
        else:
            fail(path, line, f"unexpected {word!r}")
    if options["style"] is None:
        fail(path, line, "no style given")
    return options


def numbers(path, line, words):
    for word in words:
        if not re.match(r"^-?[0-9]+$", word):
            fail(path, line, f"{word!r} is not a number")
    return [int(w) for w in words]


def read_dialogs(path):
    dialogs = []
    for line, text in content_lines(path):
        try:
            words = shlex.split(text, posix=True)
        except ValueError as error:
            fail(path, line, str(error))
        if words[0] == "dialog":
            if len(words) < 12 or words[7] != "font":
                fail(path, line, 'dialog <number> "<title>" <x> <y> <cx> <cy> font "<face>" <points> style ...')
            dialog = {
                "id": parse_id(path, line, words[1], True),
                "title": decode_text(path, line, words[2]),
                "rect": numbers(path, line, words[3:7]),
                "face": decode_text(path, line, words[8]),
                "points": numbers(path, line, words[9:10])[0],
                "items": [],
            }
            dialog.update(parse_options(path, line, words[10:]))
            if dialog["hidden"] or dialog["exstyle"]:
                fail(path, line, "a dialog takes a style only")
            dialogs.append(dialog)
        else:
            if not dialogs:
                fail(path, line, "an item before any dialog")
            if len(words) < 9:
                fail(path, line, '<class> <id> "<text>" <x> <y> <cx> <cy> style ...')
            if words[0] not in ("BUTTON", "EDIT", "STATIC", "LISTBOX", "SCROLLBAR", "COMBOBOX"):
                fail(path, line, f"{words[0]!r} is not a predefined control class")
            item = {
                "class": words[0],
                "id": parse_id(path, line, words[1], False),
                "text": decode_text(path, line, words[2]),
                "rect": numbers(path, line, words[3:7]),
            }
            item.update(parse_options(path, line, words[7:]))
            dialogs[-1]["items"].append(item)
    return dialogs


def cpp_literal(data):
    """A C++ string literal of bytes; octal escapes, which never run into the next character."""
    out = []
    for b in data:
        c = chr(b)
        if c in '"\\':
            out.append("\\" + c)
        elif 32 <= b < 127:
            out.append(c)
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def rc_literal(data):
    """A resource-script string literal of Windows-1252 bytes."""
    out = []
    for b in data:
        c = chr(b)
        if c == '"':
            out.append('""')
        elif c == "\\":
            out.append("\\\\")
        elif b == 10:
            out.append("\\n")
        elif 32 <= b < 127:
            out.append(c)
        else:
            out.append(f"\\{b:03o}")
    return '"' + "".join(out) + '"'


def write_if_changed(path, text):
    data = text.encode("ascii")
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return
    except FileNotFoundError:
        pass
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)


GENERATED = "// Generated by hostlibs/res/generate.py from {}; do not edit.\n"


def strings_cpp(source, out):
    entries = "".join(
        f"    {{RT_STRING, {number}, {cpp_literal(text)}, {len(text)}}},\n" for number, text in read_strings(source))
    write_if_changed(out, GENERATED.format(os.path.basename(source)) +
                     '#include "ResourceTables.h"\n\n'
                     "namespace zqwres {\n\n"
                     "std::span<const ZQW_RESOURCE_ENTRY> string_table() {\n"
                     "  static const ZQW_RESOURCE_ENTRY table[] = {\n" + entries + "  };\n"
                     "  return table;\n}\n\n}  // namespace zqwres\n")


def dialogs_cpp(source, out):
    blocks = []
    entries = []
    for index, dialog in enumerate(read_dialogs(source)):
        items = []
        for item in dialog["items"]:
            x, y, cx, cy = item["rect"]
            exstyle = "|".join(item["exstyle"]) if item["exstyle"] else "0"
            hidden = "true" if item["hidden"] else "false"
            items.append(f'    {{"{item["class"]}", {cpp_literal(item["text"])}, {item["id"]}, '
                         f'{"|".join(item["style"])}, {x}, {y}, {cx}, {cy}, {exstyle}, {hidden}}},\n')
        x, y, cx, cy = dialog["rect"]
        blocks.append(
            f"constexpr Item kItems{index}[] = {{\n{''.join(items)}}};\n"
            f"constexpr Dialog kDialog{index}{{{cpp_literal(dialog['title'])}, {'|'.join(dialog['style'])}, "
            f"{x}, {y}, {cx}, {cy}, {cpp_literal(dialog['face'])}, {dialog['points']}, kItems{index}}};\n"
            f"alignas(4) constexpr auto kTemplate{index} = Build<TemplateWords(kDialog{index})>(kDialog{index});\n")
        entries.append(f"      {{RT_DIALOG, {dialog['id']}, kTemplate{index}.data(), "
                       f"static_cast<DWORD>(sizeof(kTemplate{index}))}},\n")
    write_if_changed(out, GENERATED.format(os.path.basename(source)) +
                     '#include "ResourceTables.h"\n#include "win/dlgtemplate.h"\n#include "zqwres/DialogIds.h"\n\n'
                     "namespace zqwres {\nnamespace {\n\nusing namespace zqw::dlg;\n\n" + "\n".join(blocks) +
                     "\n}  // namespace\n\n"
                     "std::span<const ZQW_RESOURCE_ENTRY> dialog_table() {\n"
                     "  static const ZQW_RESOURCE_ENTRY table[] = {\n" + "".join(entries) + "  };\n"
                     "  return table;\n}\n\n}  // namespace zqwres\n")


def png_to_bmp(png_path, bmp_path):
    """An 8-bit RGB PNG (what bitmaps/draw_bitmaps.cpp writes) as a 24-bit bottom-up BMP file."""
    with open(png_path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise InputError(f"{png_path}: not a PNG file")
    pos, header, compressed, ended = 8, None, bytearray(), False
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if len(body) != length:
            raise InputError(f"{png_path}: cut short")
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            ended = True
            break
        pos += 12 + length
    if not ended:
        raise InputError(f"{png_path}: cut short")
    if header is None:
        raise InputError(f"{png_path}: no header")
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour != 2 or interlace != 0:
        raise InputError(f"{png_path}: only 8-bit RGB PNG files without interlacing are converted")
    try:
        raw = zlib.decompress(bytes(compressed))
    except zlib.error as error:
        raise InputError(f"{png_path}: {error}")
    stride = width * 3
    if len(raw) != height * (stride + 1):
        raise InputError(f"{png_path}: the image data does not match its size")
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = row[i - 3] if i >= 3 else 0
            up = previous[i]
            upper_left = previous[i - 3] if i >= 3 else 0
            if kind == 0:
                add = 0
            elif kind == 1:
                add = left
            elif kind == 2:
                add = up
            elif kind == 3:
                add = (left + up) // 2
            elif kind == 4:
                p = left + up - upper_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - upper_left)
                add = left if pa <= pb and pa <= pc else (up if pb <= pc else upper_left)
            else:
                raise InputError(f"{png_path}: row {y} has an unknown filter {kind}")
            row[i] = (row[i] + add) & 0xFF
        rows.append(row)
        previous = row
    padding = (4 - stride % 4) % 4
    pixels = bytearray()
    for row in reversed(rows):
        for i in range(0, stride, 3):
            pixels += bytes((row[i + 2], row[i + 1], row[i]))
        pixels += b"\0" * padding
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    file_header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(pixels), 0, 0, 14 + len(info))
    bmp = file_header + info + pixels
    try:
        with open(bmp_path, "rb") as f:
            if f.read() == bmp:
                return
    except FileNotFoundError:
        pass
    with open(bmp_path, "wb") as f:
        f.write(bmp)


def resource_script(strings_path, dialogs_path, bitmaps_folder, out, bmp_folder):
    os.makedirs(bmp_folder, exist_ok=True)
    lines = [GENERATED.format("strings.txt, dialogs.txt and bitmaps/*.png").replace("//", "/*", 1).rstrip() + " */",
             "#include <windows.h>", '#include "zqwres/DialogIds.h"', "", "STRINGTABLE", "BEGIN"]
    lines += [f"  {number}, {rc_literal(text)}" for number, text in read_strings(strings_path)]
    lines += ["END", ""]
    for dialog in read_dialogs(dialogs_path):
        x, y, cx, cy = dialog["rect"]
        lines.append(f"{dialog['id']} DIALOG {x}, {y}, {cx}, {cy}")
        lines.append(f"STYLE {' | '.join(dialog['style'])}")
        lines.append(f"CAPTION {rc_literal(dialog['title'])}")
        lines.append(f"FONT {dialog['points']}, {rc_literal(dialog['face'])}")
        lines.append("BEGIN")
        for item in dialog["items"]:
            x, y, cx, cy = item["rect"]
            style = " | ".join(["WS_CHILD"] + item["style"]) + (" | NOT WS_VISIBLE" if item["hidden"] else "")
            exstyle = f", {' | '.join(item['exstyle'])}" if item["exstyle"] else ""
            lines.append(f'  CONTROL {rc_literal(item["text"])}, {item["id"]}, "{item["class"]}", {style}, '
                         f"{x}, {y}, {cx}, {cy}{exstyle}")
        lines += ["END", ""]
    for name in sorted(os.listdir(bitmaps_folder)):
        if not name.endswith(".png"):
            continue
        match = re.match(r"^([0-9]+)-", name)
        if not match:
            raise InputError(f"{os.path.join(bitmaps_folder, name)}: a bitmap's file name starts with its number")
        bmp = os.path.join(bmp_folder, name[:-4] + ".bmp")
        png_to_bmp(os.path.join(bitmaps_folder, name), bmp)
        lines.append(f'{match.group(1)} BITMAP "{bmp}"')
    write_if_changed(out, "\n".join(lines) + "\n")


def main(argv):
    try:
        if len(argv) == 4 and argv[1] == "strings":
            strings_cpp(argv[2], argv[3])
        elif len(argv) == 4 and argv[1] == "dialogs":
            dialogs_cpp(argv[2], argv[3])
        elif len(argv) == 7 and argv[1] == "rc":
            resource_script(*argv[2:7])
        else:
            print(__doc__, file=sys.stderr)
            return 2
    except (InputError, OSError) as error:
        print(f"generate.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
