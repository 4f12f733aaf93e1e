# hardening.cmake: Debian's hardening flags, the ones dpkg-buildflags gives a package
# built with hardening=+all: the stack protector, fortified C library calls, format
# checks, and a read-only relocation table resolved at start-up (relro, bind-now). The
# optimisation level is the build type's; the hardened presets pick RelWithDebInfo, whose
# -O2 -g is Debian's. Position-independent executables are already Debian's compiler
# default. -Wdate-time, which dpkg-buildflags adds for reproducible builds, comes along.
#
# The flags are for ELF systems with GCC or Clang: a Windows or other non-Linux build
# ignores VERADUNE_HARDENING, so presets for such builds may inherit a hardened one.
option(VERADUNE_HARDENING "Build with Debian's hardening flags (Linux only)" OFF)

set(VERADUNE_HARDENING_FLAGS "")
if(VERADUNE_HARDENING AND CMAKE_SYSTEM_NAME STREQUAL "Linux"
    AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(hardening_compile -fstack-protector-strong -Wformat -Werror=format-security -Wdate-time)
  # Fortification needs the optimiser; a debug build would only get a warning from glibc.
  set(hardening_fortify -D_FORTIFY_SOURCE=2)
  set(hardening_link -Wl,-z,relro -Wl,-z,now)
  add_compile_options(${hardening_compile} $<$<NOT:$<CONFIG:Debug>>:${hardening_fortify}>)
  add_link_options(${hardening_link})
  string(JOIN " " VERADUNE_HARDENING_FLAGS ${hardening_compile} ${hardening_fortify}
    ${hardening_link})
endif()
