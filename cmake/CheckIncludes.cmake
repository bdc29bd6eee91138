# Refuses an include against the grain. RULES names a file that sets `target`, its `files`, the
# patterns of the `allowed` headers (paths below src/), the targets of `ours` that it names and
# whether it may use `foreign` libraries. STAMP is written when every include is allowed.

cmake_minimum_required(VERSION 3.25)
include(${RULES})

# The C++20 standard library, and its versions of the C headers.
set(standard
    algorithm any array atomic barrier bit bitset charconv chrono codecvt compare complex concepts
    condition_variable coroutine deque exception execution filesystem format forward_list fstream
    functional future initializer_list iomanip ios iosfwd iostream istream iterator latch limits
    list locale map memory memory_resource mutex new numbers numeric optional ostream queue random
    ranges ratio regex scoped_allocator semaphore set shared_mutex source_location span sstream
    stack stdexcept stop_token streambuf string string_view syncstream system_error thread tuple
    type_traits typeindex typeinfo unordered_map unordered_set utility valarray variant vector
    version
    cassert cctype cerrno cfenv cfloat cinttypes climits clocale cmath csetjmp csignal cstdarg
    cstddef cstdint cstdio cstdlib cstring ctime cuchar cwchar cwctype)

function(is_allowed line result)
    set(${result} FALSE PARENT_SCOPE)
    if(line MATCHES "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\"")
        set(header ${CMAKE_MATCH_1})
        foreach(pattern IN LISTS allowed)
            if(header MATCHES "${pattern}")
                set(${result} TRUE PARENT_SCOPE)
            endif()
        endforeach()
    elseif(line MATCHES "^[ \t]*#[ \t]*include[ \t]*<([^>]*)>")
        set(header ${CMAKE_MATCH_1})
        if(foreign OR header IN_LIST standard)
            set(${result} TRUE PARENT_SCOPE)
        endif()
    endif()
endfunction()

set(refused "")
foreach(file IN LISTS files)
    file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include")
    file(RELATIVE_PATH path ${SOURCE} ${file})
    foreach(line IN LISTS lines)
        is_allowed("${line}" fits)
        if(NOT fits)
            string(STRIP "${line}" line)
            string(APPEND refused "\n  ${path}: ${line}")
        endif()
    endforeach()
endforeach()

if(refused)
    set(may "its own headers, utf8's")
    if(ours)
        list(JOIN ours ", " named)
        string(APPEND may ", those of ${named}")
    endif()
    if(foreign)
        string(APPEND may " and any library's")
    else()
        string(APPEND may " and the standard library's")
    endif()
    message(FATAL_ERROR "An include against the grain: ${target} may include only ${may}.${refused}")
endif()
file(TOUCH ${STAMP})
