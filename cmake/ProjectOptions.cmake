# Compiler settings shared by every target of ours.

option(AUDIO_SANITIZERS "Build with AddressSanitizer and UBSan (native only)" OFF)

if(WIN32)
    add_compile_definitions(UNICODE _UNICODE NOMINMAX WIN32_LEAN_AND_MEAN _WIN32_WINNT=0x0601
                            WINVER=0x0601)
    set(AUDIO_WINDOWS ON)
else()
    set(AUDIO_WINDOWS OFF)
endif()

option(AUDIO_FUZZ "Build the libFuzzer targets of fuzz/ (clang, native only; scripts/fuzz)" OFF)

if(AUDIO_FUZZ)
    if(WIN32 OR NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang" OR NOT CMAKE_C_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "The fuzz targets need clang (libFuzzer): use scripts/fuzz")
    endif()
    # Every library the targets link is instrumented; the targets link libFuzzer's main.
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined
                        -fno-sanitize-recover=undefined -g -O1)
    add_link_options(-fsanitize=address,undefined)
elseif(AUDIO_SANITIZERS AND NOT WIN32)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Warnings are errors on our own code (not on third-party code such as GoogleTest).
# GCC 12's -Wrestrict misfires inside std::string at high optimisation (GCC bug 105329).
# The fuzz build (clang) only reports them: GCC's build holds the line.
function(audio_warnings target)
    if(AUDIO_FUZZ)
        target_compile_options(${target} PRIVATE -Wall -Wextra)
    else()
        target_compile_options(${target} PRIVATE -Wall -Wextra -Werror -Wno-restrict)
    endif()
endfunction()

# A library of ours: sources relative to the caller, include root is the repository.
function(audio_library name)
    cmake_parse_arguments(L "" "" "SOURCES;LIBS;PUBLIC_LIBS" ${ARGN})
    add_library(${name} STATIC ${L_SOURCES})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PRIVATE ${L_LIBS} PUBLIC ${L_PUBLIC_LIBS})
    audio_warnings(${name})
endfunction()

# A Windows GUI program (wWinMain entry, no console, static runtime from the toolchain, a
# terminate handler that does not link the runtime's demangler).
function(audio_windows_program name)
    cmake_parse_arguments(P "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} WIN32 ${P_SOURCES}
                   ${PROJECT_SOURCE_DIR}/platform/win32/runtime/quiet_terminate.cpp)
    target_link_libraries(${name} PRIVATE ${P_LIBS})
    target_link_options(${name} PRIVATE -municode $<$<CONFIG:Release>:-s>)
    audio_warnings(${name})
endfunction()

# A program's resource script that carries the product icon (`1 ICON "AudioPanel.ico"`, the
# program's first icon: Explorer, shortcuts and the uninstall entry show it): the script finds
# the icon the data build stages, and is compiled again when the icon changes.
function(audio_program_icon name resource_script)
    set(icon ${CMAKE_BINARY_DIR}/stage/AudioPanel.ico)
    set_property(SOURCE ${resource_script} APPEND PROPERTY OBJECT_DEPENDS ${icon})
    set_property(SOURCE ${resource_script} APPEND PROPERTY INCLUDE_DIRECTORIES
                 ${CMAKE_BINARY_DIR}/stage)
    add_dependencies(${name} product_data)
endfunction()
