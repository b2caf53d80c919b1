# cmake -DTABLE=<x.tsv> -DROWS=<x.inc> -P table_rows.cmake
#
# Turns a table of words, one row each as `word<TAB>kind<TAB>...` under a header row, into the
# rows of a C++ array, `{R"w(word)w", Kind::kind},`, which a source includes into its table.
# The whole text is rewritten at once, since a CMake list would split a word such as `;` or `[`.
file(READ ${TABLE} text)
string(FIND "${text}" "\n" header_end)
math(EXPR body_begin "${header_end} + 1")
string(SUBSTRING "${text}" ${body_begin} -1 text)
string(REGEX REPLACE "([^\t\n]+)\t([^\t\n]+)[^\n]*\n" "    {R\"w(\\1)w\", Kind::\\2},\n" rows
       "${text}")
file(WRITE ${ROWS} "// Made by the build from ${TABLE}.\n${rows}")
