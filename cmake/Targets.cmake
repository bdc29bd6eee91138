# One folder is one target: these functions make it from the sources that lie there.
#
# A target in src/ includes only its own headers, those of the targets that it names, the UTF-8
# library's and the standard library's, and other libraries' headers only if it names one of them.
# Building it checks that first, so that an include against the grain stops the build.

# tolvane_library(NAME [RECURSE] [FILES files...] [USES targets...] [HIDES targets...])
# USES appear in the library's headers; HIDES only in its sources. FILES makes a library of a few
# files of the folder, which the folder's own library then leaves out.
function(tolvane_library name)
    cmake_parse_arguments(arg "RECURSE" "" "FILES;USES;HIDES" ${ARGN})
    tolvane_files(files "${arg_FILES}" ${arg_RECURSE})
    set(sources ${files})
    list(FILTER sources INCLUDE REGEX "\\.cpp$")
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
    if(NOT name STREQUAL "utf8")
        target_link_libraries(${name} PRIVATE utf8)
    endif()

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/src ${CMAKE_CURRENT_SOURCE_DIR})
    if(NOT folder MATCHES "^\\.\\.") # The tests' own libraries go unchecked.
        tolvane_header_patterns(headers ${folder} "${arg_FILES}" ${arg_RECURSE})
        set_property(TARGET ${name} PROPERTY tolvane_headers ${headers})
        tolvane_note_rules(${name} "${headers}" ${arg_USES} ${arg_HIDES})
        tolvane_check_includes(${name} ${name} "${files}")
    endif()
endfunction()

# The sources and headers of a library: the FILES given, or else those of the folder (and its
# folders where RECURSE is true) that no library made of FILES has taken.
function(tolvane_files out files recurse)
    if(files)
        list(TRANSFORM files PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
        set_property(DIRECTORY APPEND PROPERTY tolvane_taken ${files})
    else()
        if(recurse)
            file(GLOB_RECURSE files CONFIGURE_DEPENDS *.cpp *.h)
        else()
            file(GLOB files CONFIGURE_DEPENDS *.cpp *.h)
        endif()
        get_property(taken DIRECTORY PROPERTY tolvane_taken)
        if(taken)
            list(REMOVE_ITEM files ${taken})
        endif()
    endif()
    set(${out} ${files} PARENT_SCOPE)
endfunction()

# Patterns for the paths below src/ of a library's headers.
function(tolvane_header_patterns out folder files recurse)
    if(files)
        list(FILTER files INCLUDE REGEX "\\.h$")
        list(TRANSFORM files REPLACE "\\." "\\\\.")
        list(TRANSFORM files PREPEND "^${folder}/")
        list(TRANSFORM files APPEND "$")
        set(${out} ${files} PARENT_SCOPE)
    elseif(recurse)
        set(${out} "^${folder}/" PARENT_SCOPE)
    else()
        set(${out} "^${folder}/[^/]+$" PARENT_SCOPE)
    endif()
endfunction()

# tolvane_program(NAME SOURCE LIBRARY)
# A program is made of one source of a folder, and links the folder's library. It may include what
# that library may.
function(tolvane_program name source library)
    add_executable(${name} ${source})
    target_link_libraries(${name} PRIVATE ${library})
    tolvane_check_includes(${name} ${library} ${CMAKE_CURRENT_SOURCE_DIR}/${source})
endfunction()

# Notes that NAME may include the headers that match PATTERNS, the UTF-8 library's, the standard
# library's, those of the TARGETS, and any at all if one of them is not ours.
function(tolvane_note_rules name patterns)
    get_property(utf8_headers TARGET utf8 PROPERTY tolvane_headers)
    set(allowed ${patterns} ${utf8_headers})
    set(ours "")
    set(foreign FALSE)
    foreach(target IN LISTS ARGN)
        get_property(headers TARGET ${target} PROPERTY tolvane_headers)
        if(headers)
            list(APPEND allowed ${headers})
            list(APPEND ours ${target})
        else()
            set(foreign TRUE)
        endif()
    endforeach()
    set_property(TARGET ${name} PROPERTY tolvane_allowed ${allowed})
    set_property(TARGET ${name} PROPERTY tolvane_ours ${ours})
    set_property(TARGET ${name} PROPERTY tolvane_foreign ${foreign})
endfunction()

# Checks, before NAME builds, that FILES include only what LIBRARY may.
function(tolvane_check_includes name library files)
    get_property(allowed TARGET ${library} PROPERTY tolvane_allowed)
    get_property(ours TARGET ${library} PROPERTY tolvane_ours)
    get_property(foreign TARGET ${library} PROPERTY tolvane_foreign)
    set(rules ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.cmake)
    file(CONFIGURE OUTPUT ${rules} @ONLY CONTENT "set(target ${library})
set(files [==[${files}]==])
set(allowed [==[${allowed}]==])
set(ours [==[${ours}]==])
set(foreign ${foreign})
")
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}_includes.checked)
    add_custom_command(
        OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DRULES=${rules} -DSTAMP=${stamp} -DSOURCE=${PROJECT_SOURCE_DIR}
                -P ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        DEPENDS ${files} ${rules} ${PROJECT_SOURCE_DIR}/cmake/CheckIncludes.cmake
        COMMENT "Checking what ${name} includes"
        VERBATIM)
    target_sources(${name} PRIVATE ${stamp})
endfunction()

# tolvane_tests(NAME USES targets...)
# The tests run in the build folder, and leave the pictures they draw in its pictures/.
function(tolvane_tests name)
    cmake_parse_arguments(arg "" "" "USES" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE ${arg_USES} support GTest::gmock_main)
    # Optimising the assertion macros takes far longer than running them.
    target_compile_options(${name} PRIVATE -O0)
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                         WORKING_DIRECTORY ${PROJECT_BINARY_DIR})
endfunction()
