# Writes OUTPUT, a table with a row for each file below ROOT: its path and its text.

file(GLOB_RECURSE paths RELATIVE ${ROOT} ${ROOT}/*)
list(FILTER paths EXCLUDE REGEX "\\.md$")
list(SORT paths)
set(rows "")
foreach(path IN LISTS paths)
    file(READ ${ROOT}/${path} text)
    string(APPEND rows "{\"${path}\", R\"asset(${text})asset\"},\n")
endforeach()
file(WRITE ${OUTPUT} "${rows}")
