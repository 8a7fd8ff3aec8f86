# Writes OUT, a C++ file holding RES_DIR/icon_<size>.png as byte arrays for
# window_icon_pngs (app/window_icon.h). Run with cmake -P.
set(arrays "")
set(entries "")
set(count 0)
foreach(size 256 48 32 24 16)
  file(READ "${RES_DIR}/icon_${size}.png" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(APPEND arrays "const unsigned char png_${size}[] = {${bytes}};\n")
  string(APPEND entries "    {png_${size}, sizeof png_${size}},\n")
  math(EXPR count "${count} + 1")
endforeach()
file(WRITE "${OUT}" "// Generated from the program icon's PNG files.
#include \"app/window_icon.h\"

namespace {
${arrays}}  // namespace

const EmbeddedPng window_icon_pngs[] = {
${entries}};
const int window_icon_png_count = ${count};
")
