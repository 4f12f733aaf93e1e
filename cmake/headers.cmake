# Every header compiles on its own: veradune_check_headers(target directory libraries...)
# makes the object library target, part of the normal build, with one translation unit per
# header in directory (relative to the calling CMakeLists.txt) that includes that header
# and nothing else. The libraries give the headers the include paths and definitions that
# their users get from them; a header that leans on an include its user happens to make
# first fails to compile here.
function(veradune_check_headers target directory)
  get_filename_component(directory "${directory}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  file(GLOB headers CONFIGURE_DEPENDS "${directory}/*.h")
  set(units)
  foreach(header IN LISTS headers)
    get_filename_component(name "${header}" NAME)
    set(unit ${CMAKE_CURRENT_BINARY_DIR}/${target}/${name}.cpp)
    file(CONFIGURE OUTPUT ${unit} CONTENT "#include \"${name}\"\n" @ONLY)
    list(APPEND units ${unit})
  endforeach()
  add_library(${target} OBJECT ${units})
  target_include_directories(${target} PRIVATE ${directory})
  target_link_libraries(${target} PRIVATE ${ARGN} veradune_warnings)
endfunction()
