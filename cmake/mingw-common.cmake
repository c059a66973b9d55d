set(CMAKE_C_COMPILER ${AUDIO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AUDIO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${AUDIO_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${AUDIO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# Small programs: optimised for size, each function and datum in a section of its own so that
# the linker drops what nothing reaches (audio_windows_program strips the programs' symbols; the
# driver is stripped after a copy is kept for the scan of its code). Set as cache entries, because CMake appends its
# own "-O3" to a *_INIT value. No extra DLLs next to the executables: libgcc, libstdc++ and
# winpthread linked in.
set(AUDIO_RELEASE_FLAGS "-Os -DNDEBUG -ffunction-sections -fdata-sections")
set(CMAKE_C_FLAGS_RELEASE "${AUDIO_RELEASE_FLAGS}" CACHE STRING "Flags of the Release build")
set(CMAKE_CXX_FLAGS_RELEASE "${AUDIO_RELEASE_FLAGS}" CACHE STRING "Flags of the Release build")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ -Wl,--gc-sections")
# ctest and custom commands run Windows executables through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
