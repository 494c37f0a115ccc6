# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 The Numira developers
#
# Every target of ours is made here, so that each links numira_build_options (the warnings,
# -Werror, hardening and sanitizers) without being told to. QT makes it through Qt's own
# qt_add_library / qt_add_executable, for a target that needs Qt's finalizers.

# numira_add_library(<name> [QT] <STATIC|OBJECT|...> <source>...)
function(numira_add_library name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "QT" "" "")
    if(ARG_QT)
        qt_add_library(${name} ${ARG_UNPARSED_ARGUMENTS})
    else()
        add_library(${name} ${ARG_UNPARSED_ARGUMENTS})
    endif()
    target_link_libraries(${name} PRIVATE numira_build_options)
endfunction()

# numira_add_executable(<name> [QT] [EXCLUDE_FROM_ALL] <source>...)
function(numira_add_executable name)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "QT" "" "")
    if(ARG_QT)
        qt_add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    else()
        add_executable(${name} ${ARG_UNPARSED_ARGUMENTS})
    endif()
    target_link_libraries(${name} PRIVATE numira_build_options)
endfunction()
