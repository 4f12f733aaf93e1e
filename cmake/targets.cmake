# targets.cmake: the functions that the build's folders share to make a target: a fill
# module at an optimisation level of its own, a target that starts the program, and
# Windows' DLLs copied beside a program.

# veradune_fill_module(target SOURCES files... [OPTIONS options...]): a fill module as an
# object library of its own, made from the sources given (relative to the calling
# CMakeLists.txt) and compiled with the options given after the build type's. Its users
# find its header beside its sources. The graphics layer makes its own with no options;
# the fill tests build a second one from the same sources (gfx_fill's SOURCES) at another
# optimisation level.
function(veradune_fill_module target)
  cmake_parse_arguments(PARSE_ARGV 1 module "" "" "SOURCES;OPTIONS")
  set(sources)
  set(folders)
  foreach(source IN LISTS module_SOURCES)
    get_filename_component(source "${source}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(folder "${source}" DIRECTORY)
    list(APPEND sources ${source})
    list(APPEND folders ${folder})
  endforeach()
  list(REMOVE_DUPLICATES folders)
  add_library(${target} OBJECT ${sources})
  target_compile_options(${target} PRIVATE ${module_OPTIONS})
  target_include_directories(${target} PUBLIC ${folders})
  target_link_libraries(${target} PUBLIC SDL2::SDL2 PRIVATE veradune_warnings)
endfunction()

# veradune_hand_program(target): target starts the program: it is told where the program
# is (VERADUNE_PATH, a C string) and is built after it.
function(veradune_hand_program target)
  target_compile_definitions(${target} PRIVATE VERADUNE_PATH="$<TARGET_FILE:veradune>")
  add_dependencies(${target} veradune)
endfunction()

# veradune_copy_runtime_dlls(target): Windows finds a program's DLLs beside it, so SDL2.dll
# is copied next to the program, which then runs from the build tree.
function(veradune_copy_runtime_dlls target)
  if(WIN32)
    add_custom_command(TARGET ${target} POST_BUILD
      COMMAND ${CMAKE_COMMAND} -E copy_if_different $<TARGET_RUNTIME_DLLS:${target}>
        $<TARGET_FILE_DIR:${target}>
      COMMAND_EXPAND_LISTS)
  endif()
endfunction()
