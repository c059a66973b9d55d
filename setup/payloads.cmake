# The installer's payloads, embedded as resources of AudioPanelSetup.exe with the types and
# numbers its install steps load:
#   DRIVER 102 / 103       Xfilt.sys, 32-bit / 64-bit
#   Service 105 / 106      Soundwarden.exe, 32-bit / 64-bit
#   APP 107                AudioPanel.exe
#   UNINSTALL 108          Uninstall.exe
#   WindowPatch 110        Microsoft's KB3033929 package, only when AUDIO_KB3033929_PACKAGE names it
# The 32-bit payloads come from this build; the 64-bit ones from a 64-bit build of the same
# sources (AUDIO_WIN64_BUILD), which is configured when needed and brought up to date first.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    # The 64-bit build makes the 64-bit payloads; its own build of the installer carries none.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/payloads/payloads.rc "// no payloads here\n")
    target_include_directories(AudioPanelSetup PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/payloads)
    return()
endif()

# By default the 64-bit build beside this one: build/win32 -> build/win64, build/x-win32 ->
# build/x-win64.
string(REGEX REPLACE "win32$" "win64" default_win64_build "${CMAKE_BINARY_DIR}")
if(default_win64_build STREQUAL CMAKE_BINARY_DIR)
    set(default_win64_build "${CMAKE_BINARY_DIR}-win64")
endif()
set(AUDIO_WIN64_BUILD "${default_win64_build}" CACHE PATH
    "64-bit build whose Xfilt.sys and Soundwarden.exe the installer embeds")
set(AUDIO_KB3033929_PACKAGE "" CACHE FILEPATH
    "Windows6.1-KB3033929-x64.msu to embed (Microsoft's; never shipped with the sources)")

set(win64_driver ${AUDIO_WIN64_BUILD}/companions/xfilt/Xfilt.sys)
set(win64_service ${AUDIO_WIN64_BUILD}/companions/soundwarden/Soundwarden.exe)
add_custom_target(win64_payloads
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${AUDIO_WIN64_BUILD}
            -P ${PROJECT_SOURCE_DIR}/cmake/Win64Payloads.cmake
    BYPRODUCTS ${win64_driver} ${win64_service}
    COMMENT "64-bit payloads in ${AUDIO_WIN64_BUILD}"
    VERBATIM)

# Where the 32-bit payloads of this build are written (plain paths: the resource compiler's
# dependencies take no generator expressions).
function(payload_file target suffix out)
    get_target_property(dir ${target} BINARY_DIR)
    set(${out} ${dir}/${target}${suffix} PARENT_SCOPE)
endfunction()
payload_file(Xfilt .sys driver32)
payload_file(Soundwarden .exe service32)
payload_file(AudioPanel .exe panel)
payload_file(Uninstall .exe uninstaller)

set(payload_lines
    "102 DRIVER \"${driver32}\""
    "103 DRIVER \"${win64_driver}\""
    "105 Service \"${service32}\""
    "106 Service \"${win64_service}\""
    "107 APP \"${panel}\""
    "108 UNINSTALL \"${uninstaller}\"")
set(payload_files ${driver32} ${win64_driver} ${service32} ${win64_service} ${panel} ${uninstaller})
if(AUDIO_KB3033929_PACKAGE)
    if(NOT EXISTS "${AUDIO_KB3033929_PACKAGE}")
        message(FATAL_ERROR "AUDIO_KB3033929_PACKAGE: no file ${AUDIO_KB3033929_PACKAGE}")
    endif()
    list(APPEND payload_lines "110 WindowPatch \"${AUDIO_KB3033929_PACKAGE}\"")
    list(APPEND payload_files ${AUDIO_KB3033929_PACKAGE})
endif()
list(JOIN payload_lines "\n" payload_text)
set(AUDIO_PAYLOADS_RC ${CMAKE_CURRENT_BINARY_DIR}/payloads/payloads.rc)
file(GENERATE OUTPUT ${AUDIO_PAYLOADS_RC} CONTENT "${payload_text}\n")

# setup_resources.rc includes payloads.rc; the resources are compiled again when a payload changes.
target_include_directories(AudioPanelSetup PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/payloads)
set_property(SOURCE setup_resources.rc APPEND PROPERTY OBJECT_DEPENDS ${AUDIO_PAYLOADS_RC}
                                                                      ${payload_files})
add_dependencies(AudioPanelSetup Xfilt Soundwarden AudioPanel Uninstall win64_payloads)

# The same resources in a test program, read back through the resources port under Wine.
audio_add_test(payload_resources_test
    SOURCES ../companions/tests/payload_resources_test.cpp
            ../companions/tests/payload_resources_test.rc
    LIBS foundation platform_win32
    WOW64)
target_include_directories(payload_resources_test PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/payloads)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/companions/tests/payload_resources_test.rc
             APPEND PROPERTY OBJECT_DEPENDS ${AUDIO_PAYLOADS_RC} ${payload_files})
add_dependencies(payload_resources_test Xfilt Soundwarden AudioPanel Uninstall win64_payloads)
target_compile_definitions(payload_resources_test PRIVATE
    "AUDIO_PAYLOAD_102=\"${driver32}\""
    "AUDIO_PAYLOAD_103=\"${win64_driver}\""
    "AUDIO_PAYLOAD_105=\"${service32}\""
    "AUDIO_PAYLOAD_106=\"${win64_service}\""
    "AUDIO_PAYLOAD_107=\"${panel}\""
    "AUDIO_PAYLOAD_108=\"${uninstaller}\""
    "AUDIO_PAYLOAD_110=\"${AUDIO_KB3033929_PACKAGE}\"")

# The installer itself: its resource directory names every payload (read from the file).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME setup_payload_table
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/companions/tests/pe_resources.py
                 $<TARGET_FILE:AudioPanelSetup> "DRIVER:102" "DRIVER:103" "SERVICE:105"
                 "SERVICE:106" "APP:107" "UNINSTALL:108"
                 $<$<BOOL:${AUDIO_KB3033929_PACKAGE}>:WINDOWPATCH:110>)
set_tests_properties(setup_payload_table PROPERTIES LABELS native)
