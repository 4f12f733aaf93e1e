# sanitizers.cmake: the address, leak and undefined-behaviour sanitizers, written once.
# VERADUNE_SANITIZERS builds every C++ target with them (the asan and arm64-asan presets);
# the fuzzer's room applies the same flags to its own targets only. deadlines.cmake reads
# the option. The Wayland tests' compositor module is C and stays unsanitized: it is
# loaded into the machine's own compositor.
option(VERADUNE_SANITIZERS "Build every C++ target with AddressSanitizer and UBSan" OFF)
# An error stops the program at once, and reports give whole stacks.
set(VERADUNE_SANITIZER_COMPILE_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=all
  -fno-omit-frame-pointer)
set(VERADUNE_SANITIZER_LINK_FLAGS -fsanitize=address,undefined)
if(VERADUNE_SANITIZERS)
  add_compile_options("$<$<COMPILE_LANGUAGE:CXX>:${VERADUNE_SANITIZER_COMPILE_FLAGS}>")
  add_link_options("$<$<LINK_LANGUAGE:CXX>:${VERADUNE_SANITIZER_LINK_FLAGS}>")
endif()
