# Cross build for 64-bit Arm Linux with Debian's cross compiler and the arm64 libraries
# installed through multiarch (tools/cross-setup installs both). Tests run under qemu-aarch64.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(triple aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${triple}-gcc)
set(CMAKE_CXX_COMPILER ${triple}-g++)
# Multiarch puts the target's libraries and pkg-config files beside the host's, not in a sysroot.
set(CMAKE_LIBRARY_ARCHITECTURE ${triple})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${triple}/pkgconfig:/usr/share/pkgconfig)
# Test programs (gtest_discover_tests, the tools) start through user-mode emulation. No -L: the
# programs' loader, /lib/ld-linux-aarch64.so.1, is then multiarch's, of the same glibc as the
# libc.so.6 it loads. The cross compiler's /usr/${triple} holds an older loader, and that one with
# the newer libc walks a thread-stack list it lays out differently: the first thread a test
# starts never starts.
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
