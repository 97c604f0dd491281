# cmake -DIN=<file> -DOUT=<source.cc> -DSYMBOL=<name> -P EmbedFile.cmake
# Writes <source.cc> defining `const unsigned char <name>[]` with the bytes of <file> and
# `const std::size_t <name>Size` with their count (the literal's own final NUL not counted).
file(READ "${IN}" hex HEX)
string(LENGTH "${hex}" hex_length)
math(EXPR size "${hex_length} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "\\\\x\\1" escaped "${hex}")
string(REPEAT "." 256 chunk)  # 64 bytes, each written as \xHH
string(REGEX REPLACE "(${chunk})" "\\1\"\n    \"" escaped "${escaped}")
file(WRITE "${OUT}" "// Generated from ${IN} by cmake/EmbedFile.cmake.\n#include <cstddef>\n\nnamespace tovan {\nextern const unsigned char ${SYMBOL}[];\nextern const std::size_t ${SYMBOL}Size;\nconst unsigned char ${SYMBOL}[] =\n    \"${escaped}\";\nconst std::size_t ${SYMBOL}Size = ${size};\n}  // namespace tovan\n")
