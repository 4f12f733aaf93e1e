# reproducible.cmake: the same source gives the same bytes wherever it is built. Paths of
# the source and build trees reach the objects through the debug information (the
# compilation directory and file names, and with them the build ID of the linked
# program) and through __FILE__; -ffile-prefix-map writes them as relative paths, as
# dpkg-buildflags does for a package built with its reproducible features. The build tree
# comes second, as the later of two maps that both match a path is the one applied. Each
# target is compiled in the build tree's folder of the CMakeLists.txt that makes it, which
# the debug information names as the compilation directory: that folder is written as
# build too, last, so that which folder makes a target changes nothing in its objects.
# Debug builds keep their absolute paths for the debugger; every other build type, the
# packaged ones included, gets the maps. The time stamps come from SOURCE_DATE_EPOCH
# (cpack, the linker and gzip read it); where it is not set, cpack takes the commit's time
# from git in the source tree (packaging/generators.cmake), so CPackConfig.cmake names
# both.
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options($<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_SOURCE_DIR}=.>
    $<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=${PROJECT_BINARY_DIR}=build>
    $<$<NOT:$<CONFIG:Debug>>:-ffile-prefix-map=$<TARGET_PROPERTY:BINARY_DIR>=build>)
endif()
find_package(Git QUIET)
if(GIT_FOUND)
  set(CPACK_VERADUNE_GIT ${GIT_EXECUTABLE})
  set(CPACK_VERADUNE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
endif()
