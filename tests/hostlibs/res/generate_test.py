"""The resource generator (hostlibs/res/generate.py): texts come out byte for byte in both the
C++ table and the resource script, PNG rows reach the BMP files unflipped with their channels in
BMP order, and a fault in the written resources stops the build with its file and line."""

import os
import struct
import sys
import tempfile
import unittest
import zlib

sys.path.insert(0, sys.argv.pop(1))
import generate  # noqa: E402


def write(folder, name, text):
    path = os.path.join(folder, name)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)
    return path


def png(width, height, rows, filter_kind):
    """An 8-bit RGB PNG whose every row uses `filter_kind` (0 none, 1 sub, 2 up)."""
    raw = bytearray()
    previous = bytes(width * 3)
    for row in rows:
        raw.append(filter_kind)
        for i, value in enumerate(row):
            base = {0: 0, 1: row[i - 3] if i >= 3 else 0, 2: previous[i]}[filter_kind]
            raw.append((value - base) & 0xFF)
        previous = row

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw))) + chunk(b"IEND", b""))


class Texts(unittest.TestCase):
    def test_escapes_reach_both_outputs_as_the_same_bytes(self):
        cases = [
            ("plain", b"plain", '"plain"', '"plain"'),
            ("two\\nlines", b"two\nlines", '"two\\012lines"', '"two\\nlines"'),
            ("a \\\\ b", b"a \\ b", '"a \\\\ b"', '"a \\\\ b"'),
            ('say "so"', b'say "so"', '"say \\"so\\""', '"say ""so"""'),
            ("caf\\xE9 \\x80", b"caf\xe9 \x80", '"caf\\351 \\200"', '"caf\\351 \\200"'),
            ("café", b"caf\xe9", '"caf\\351"', '"caf\\351"'),
            # An octal escape never swallows the digit after it, as \xE9 followed by "1" would.
            ("\\xE91", b"\xe91", '"\\3511"', '"\\3511"'),
        ]
        for written, data, cpp, rc in cases:
            with self.subTest(written=written):
                self.assertEqual(generate.decode_text("t", 1, written), data)
                self.assertEqual(generate.cpp_literal(data), cpp)
                self.assertEqual(generate.rc_literal(data), rc)

    def test_faults_in_the_strings_name_their_line(self):
        cases = [
            ("806 a\n806 b\n", ":2: string 806 is out of order or given twice"),
            ("806 a\n805 b\n", ":2: string 805 is out of order or given twice"),
            ("# note\n\n70000 big\n", ":3: string number 70000 is not from 1 to 65535"),
            ("806\n", ":1: a string is its number"),
            ("806 bad \\t\n", ":1: unknown escape"),
            ("806 snow \u2603\n", ":1: '\u2603' has no Windows-1252 byte"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for text, message in cases:
                with self.subTest(text=text):
                    path = write(folder, "strings.txt", text)
                    with self.assertRaises(generate.InputError) as raised:
                        generate.read_strings(path)
                    self.assertIn(message, str(raised.exception))


DIALOG = 'dialog 7 "T" 0 0 100 50 font "MS Shell Dlg" 8 style WS_POPUP|DS_SETFONT\n'


class Dialogs(unittest.TestCase):
    def test_items_keep_their_order_ids_styles_and_hidden_mark(self):
        with tempfile.TemporaryDirectory() as folder:
            path = write(folder, "dialogs.txt", DIALOG +
                         'BUTTON IDOK "&OK" 1 2 30 12 style BS_DEFPUSHBUTTON|WS_TABSTOP\n'
                         'STATIC 2088 "" 5 6 7 8 style SS_BLACKFRAME hidden\n'
                         'EDIT 2674 "" 1 1 9 9 style ES_MULTILINE exstyle WS_EX_CLIENTEDGE\n')
            (dialog,) = generate.read_dialogs(path)
        self.assertEqual([(i["class"], i["id"], i["hidden"]) for i in dialog["items"]],
                         [("BUTTON", "1", False), ("STATIC", "2088", True), ("EDIT", "2674", False)])
        self.assertEqual(dialog["items"][0]["style"], ["BS_DEFPUSHBUTTON", "WS_TABSTOP"])
        self.assertEqual(dialog["items"][2]["exstyle"], ["WS_EX_CLIENTEDGE"])
        self.assertEqual(dialog["rect"], [0, 0, 100, 50])

    def test_faults_in_the_dialogs_name_their_line(self):
        cases = [
            ('BUTTON 1 "a" 1 2 3 4 style BS_PUSHBUTTON\n', ":1: an item before any dialog"),
            (DIALOG + 'LISTVIEW 1 "a" 1 2 3 4 style WS_TABSTOP\n', ":2: 'LISTVIEW' is not a predefined control"),
            (DIALOG + 'BUTTON 1 "a" 1 2 3 4 style ws_tabstop\n', ":2: 'ws_tabstop' is not a style name"),
            (DIALOG + 'BUTTON 1 "a" 1 2 3 x style WS_TABSTOP\n', ":2: 'x' is not a number"),
            (DIALOG + 'BUTTON IDYES "a" 1 2 3 4 style WS_TABSTOP\n', ":2: 'IDYES' is not a number"),
            (DIALOG + 'BUTTON 1 "a" 1 2 3 4 exstyle WS_EX_CLIENTEDGE\n', ":2: no style given"),
            (DIALOG + 'BUTTON 1 "a 1 2 3 4 style WS_TABSTOP\n', ":2: No closing quotation"),
        ]
        with tempfile.TemporaryDirectory() as folder:
            for text, message in cases:
                with self.subTest(text=text):
                    path = write(folder, "dialogs.txt", text)
                    with self.assertRaises(generate.InputError) as raised:
                        generate.read_dialogs(path)
                    self.assertIn(message, str(raised.exception))


class Bitmaps(unittest.TestCase):
    def test_rows_come_bottom_up_in_bgr_order_padded_to_four_bytes(self):
        # Two rows of two pixels: 6 bytes a row, padded to 8 in the BMP.
        rows = [bytes([10, 20, 30, 40, 50, 60]), bytes([70, 80, 90, 100, 110, 120])]
        expected_pixels = bytes([90, 80, 70, 120, 110, 100, 0, 0, 30, 20, 10, 60, 50, 40, 0, 0])
        with tempfile.TemporaryDirectory() as folder:
            for filter_kind in (0, 1, 2):
                with self.subTest(filter=filter_kind):
                    source = os.path.join(folder, "1-x.png")
                    with open(source, "wb") as f:
                        f.write(png(2, 2, rows, filter_kind))
                    target = os.path.join(folder, "1-x.bmp")
                    generate.png_to_bmp(source, target)
                    with open(target, "rb") as f:
                        bmp = f.read()
                    self.assertEqual(bmp[:2], b"BM")
                    offset = struct.unpack("<I", bmp[10:14])[0]
                    self.assertEqual(struct.unpack("<iiHH", bmp[18:30]), (2, 2, 1, 24))
                    self.assertEqual(bmp[offset:], expected_pixels)

    def test_only_what_the_drawing_program_writes_is_converted(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "1-x.png")
            good = png(1, 1, [bytes([1, 2, 3])], 0)
            rgba = good.replace(struct.pack(">IIBBBBB", 1, 1, 8, 2, 0, 0, 0), struct.pack(">IIBBBBB", 1, 1, 8, 6, 0, 0, 0))
            for data, message in [(b"GIF89a", "not a PNG file"), (good[:40], "cut short"),
                                  (rgba, "only 8-bit RGB PNG files")]:
                with self.subTest(message=message):
                    with open(source, "wb") as f:
                        f.write(data)
                    with self.assertRaises(generate.InputError) as raised:
                        generate.png_to_bmp(source, os.path.join(folder, "1-x.bmp"))
                    self.assertIn(message, str(raised.exception))


if __name__ == "__main__":
    unittest.main(argv=[sys.argv[0]], verbosity=1)
