# targets.cmake: the functions that the build's folders share to make a target: the fill
# module at an optimisation level of its own, and Windows' DLLs copied beside a program.

# veradune_fill_module(target options...): the fill module as an object library of its
# own, compiled with the options given after the build type's. The graphics layer takes
# it with none; the fill tests build a second one at another optimisation level.
function(veradune_fill_module target)
  add_library(${target} OBJECT ${PROJECT_SOURCE_DIR}/gfx/fill.cpp)
  target_compile_options(${target} PRIVATE ${ARGN})
  target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/gfx)
  target_link_libraries(${target} PUBLIC SDL2::SDL2 PRIVATE veradune_warnings)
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
