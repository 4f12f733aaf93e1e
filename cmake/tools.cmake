# tools.cmake: finds the programs that the tests run. Each is cached as <TOOL>_PATH, the
# tool's name in upper case with an underscore for each character that is no letter or
# digit (dpkg-deb: DPKG_DEB_PATH). Included by tests/CMakeLists.txt where the build has
# tests.

# veradune_find_tools(TOOLS names... NEEDED_BY who INSTALL "(packages)" [DEFINITIONS
# variable]): finds each tool named; where one is missing, configuring stops with the one
# line "<who> need <tool> (packages)". The packages stand in parentheses, comma-separated,
# as in every message that names them (scripts/lint.sh checks them against
# scripts/packages.sh). DEFINITIONS names a variable that is set to NAME="path" for every
# tool, which hands the paths to a test as C strings.
function(veradune_find_tools)
  cmake_parse_arguments(PARSE_ARGV 0 find "" "NEEDED_BY;INSTALL;DEFINITIONS" "TOOLS")
  set(definitions)
  foreach(tool IN LISTS find_TOOLS)
    string(MAKE_C_IDENTIFIER "${tool}_PATH" variable)
    string(TOUPPER "${variable}" variable)
    find_program(${variable} ${tool})
    if(NOT ${variable})
      message(FATAL_ERROR "${find_NEEDED_BY} need ${tool} ${find_INSTALL}")
    endif()
    list(APPEND definitions ${variable}="${${variable}}")
  endforeach()
  if(find_DEFINITIONS)
    set(${find_DEFINITIONS} ${definitions} PARENT_SCOPE)
  endif()
endfunction()
