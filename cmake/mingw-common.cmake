set(CMAKE_C_COMPILER ${AUDIO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${AUDIO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${AUDIO_MINGW_TRIPLET}-windres)
set(CMAKE_FIND_ROOT_PATH /usr/${AUDIO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
# No extra DLLs next to the executables: libgcc, libstdc++ and winpthread linked in.
set(CMAKE_C_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
set(CMAKE_CXX_FLAGS_RELEASE_INIT "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
# ctest and custom commands run Windows executables through Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../scripts/wine-run)
