# windows_resources.cmake: the resources of a Windows program,
# veradune_windows_resources(target ICON svg SCRIPT template COPYRIGHT file): its icon,
# made at build time from the picture svg in the sizes that Windows shows (16 to 256
# pixels), and its version information, the resource script that template configures
# with the project's version and the first line of file as its copyright. Needs
# rsvg-convert (librsvg2-bin) and icotool (icoutils) on the build machine and the
# toolchain's resource compiler (windres).
function(veradune_windows_resources target)
  cmake_parse_arguments(PARSE_ARGV 1 resources "" "ICON;SCRIPT;COPYRIGHT" "")
  find_program(RSVG_CONVERT_PATH rsvg-convert)
  find_program(ICOTOOL_PATH icotool)
  if(NOT (RSVG_CONVERT_PATH AND ICOTOOL_PATH))
    message(FATAL_ERROR "The Windows icon needs rsvg-convert and icotool "
      "(librsvg2-bin, icoutils)")
  endif()

  set(svg ${resources_ICON})
  set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
  set(icon ${icon_dir}/${target}.ico)
  set(pngs)
  set(images)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${icon_dir}/${target}-${size}.png)
    add_custom_command(OUTPUT ${png}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${icon_dir}
      COMMAND ${RSVG_CONVERT_PATH} -w ${size} -h ${size} -o ${png} ${svg}
      DEPENDS ${svg} VERBATIM)
    list(APPEND pngs ${png})
    # The largest image stays PNG inside the icon, as Windows reads it: as a bitmap it
    # would take 256 KiB.
    if(size EQUAL 256)
      list(APPEND images --raw=${png})
    else()
      list(APPEND images ${png})
    endif()
  endforeach()
  add_custom_command(OUTPUT ${icon}
    COMMAND ${ICOTOOL_PATH} --create --output=${icon} ${images}
    DEPENDS ${pngs} VERBATIM)

  file(STRINGS ${resources_COPYRIGHT} copyright LIMIT_COUNT 1)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${resources_SCRIPT} ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres reads the icon when it compiles the script: build the icon first.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${icon})
endfunction()
