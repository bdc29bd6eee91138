# One folder is one target: these functions make it from the sources that lie there.

# tolvane_library(NAME [RECURSE] [USES targets...] [HIDES targets...])
# USES appear in the library's headers; HIDES only in its sources.
function(tolvane_library name)
    cmake_parse_arguments(arg "RECURSE" "" "USES;HIDES" ${ARGN})
    if(arg_RECURSE)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS *.cpp)
    else()
        file(GLOB sources CONFIGURE_DEPENDS *.cpp)
    endif()
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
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
