# Writes the bytes of IN as the definition of the array NAME into OUT (C++).
# Usage: cmake -DIN=file -DOUT=file.cpp -DNAME=symbol -DHEADER=header.h -P bin_to_cpp.cmake
file(READ ${IN} hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
file(WRITE ${OUT}.tmp "// Generated from ${IN} by cmake/bin_to_cpp.cmake.\n#include \"${HEADER}\"\n\nconst uint8_t ${NAME}[] = {\n  ${bytes}\n};\n")
file(COPY_FILE ${OUT}.tmp ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.tmp)
