# windows_resources.cmake: the resources of the Windows program TARGET: its icon, made at
# build time from packaging/veradune.svg in the sizes that Windows shows (16 to 256
# pixels), and its version information, with the project's version. Needs rsvg-convert
# (librsvg2-bin) and icotool (icoutils) on the build machine and the toolchain's
# resource compiler (windres).
function(veradune_windows_resources target)
  find_program(RSVG_CONVERT_PATH rsvg-convert)
  find_program(ICOTOOL_PATH icotool)
  if(NOT (RSVG_CONVERT_PATH AND ICOTOOL_PATH))
    message(FATAL_ERROR "The Windows icon needs rsvg-convert and icotool "
      "(librsvg2-bin, icoutils)")
  endif()

  set(svg ${PROJECT_SOURCE_DIR}/packaging/veradune.svg)
  set(icon_dir ${CMAKE_CURRENT_BINARY_DIR}/icon)
  set(icon ${icon_dir}/veradune.ico)
  set(pngs)
  set(images)
  foreach(size 16 24 32 48 64 128 256)
    set(png ${icon_dir}/veradune-${size}.png)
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

  # The copyright line is LICENSE's first.
  file(STRINGS ${PROJECT_SOURCE_DIR}/LICENSE copyright LIMIT_COUNT 1)
  set(rc ${CMAKE_CURRENT_BINARY_DIR}/veradune.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/veradune.rc.in ${rc} @ONLY)
  target_sources(${target} PRIVATE ${rc})
  # windres reads the icon when it compiles the script: build the icon first.
  set_source_files_properties(${rc} PROPERTIES OBJECT_DEPENDS ${icon})
endfunction()
