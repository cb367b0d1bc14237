# CMake toolchain file for 64-bit Windows programs built with Debian's MinGW-w64 cross compilers
# and run under Wine: cmake --toolchain cmake/mingw-w64-x86_64.cmake ...
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(didirade_mingw_triplet x86_64-w64-mingw32)
# The posix thread model, because the win32 one lacks std::thread, std::mutex and
# std::condition_variable in GCC 12.
set(CMAKE_C_COMPILER ${didirade_mingw_triplet}-gcc-posix)
set(CMAKE_CXX_COMPILER ${didirade_mingw_triplet}-g++-posix)
set(CMAKE_RC_COMPILER ${didirade_mingw_triplet}-windres)

# Libraries, headers and packages come from the target's tree only, never from the build machine;
# programs that run during the build come from the build machine. CMAKE_PREFIX_PATH also becomes a
# root: a prefix outside every root would otherwise be searched only below the target's tree.
set(CMAKE_FIND_ROOT_PATH /usr/${didirade_mingw_triplet} ${CMAKE_PREFIX_PATH})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything the compiler brings (libstdc++, libgcc, winpthread) is linked in, so that an .exe
# runs with no DLL beside it and needs only the DLLs Windows itself has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")

# CTest, gtest_discover_tests and try_run start the programs under Wine.
get_filename_component(didirade_wine_run "${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run" ABSOLUTE)
set(CMAKE_CROSSCOMPILING_EMULATOR ${didirade_wine_run})
