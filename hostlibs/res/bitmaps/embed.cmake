# Writes a C++ source holding every PNG file of INPUT_DIR as a byte array, with a table of
# (resource id, bytes, size); the id is the number a file name starts with (990-go-to.png).
# Run by the build (cmake -P) whenever a PNG file changes.
file(GLOB files ${INPUT_DIR}/*.png)
list(SORT files)
set(arrays "")
set(entries "")
set(index 0)
foreach(file IN LISTS files)
  get_filename_component(name ${file} NAME_WE)
  string(REGEX MATCH "^[0-9]+" id "${name}")
  if(id STREQUAL "")
    message(FATAL_ERROR "${file}: a bitmap's file name starts with its resource id")
  endif()
  file(READ ${file} hex HEX)
  string(LENGTH "${hex}" digits)
  math(EXPR size "${digits} / 2")
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char bitmap_${index}[] = {${bytes}};  // ${name}.png\n")
  string(APPEND entries "    {${id}, bitmap_${index}, ${size}},\n")
  math(EXPR index "${index} + 1")
endforeach()
file(WRITE ${OUTPUT}.new
"// Generated from hostlibs/res/bitmaps/*.png by embed.cmake; do not edit.\n"
"#include \"EmbeddedBitmaps.h\"\n\n"
"namespace zqwres {\nnamespace {\n${arrays}\n"
"const EmbeddedBitmap all[] = {\n${entries}};\n}  // namespace\n\n"
"std::span<const EmbeddedBitmap> embedded_bitmaps() { return all; }\n}  // namespace zqwres\n")
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
