# The installer's payloads, embedded as resources of AudioPanelSetup.exe with the types and
# numbers its install steps load:
#   DRIVER 102 / 103       Xfilt.sys, 32-bit / 64-bit
#   Service 105 / 106      Soundwarden.exe, 32-bit / 64-bit
#   APP 107                AudioPanel.exe
#   UNINSTALL 108          Uninstall.exe
#   WindowPatch 110        Microsoft's KB3033929 package, only when AUDIO_KB3033929_PACKAGE names it
# The panel, the uninstaller and this bitness's driver and service come from this build; the
# other bitness's driver and service from the Windows build of the other bitness of the same
# sources (AUDIO_OTHER_BUILD), which is configured when needed and brought up to date first.
# The 32-bit build makes the installer that ships. The 64-bit build makes its twin for the tests
# (a 64-bit panel and uninstaller), which run natively where Wine's 32-bit half is emulated.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
    set(own_bits 64)
    set(other_bits 32)
    set(other_toolchain toolchain-i686-mingw.cmake)
else()
    set(own_bits 32)
    set(other_bits 64)
    set(other_toolchain toolchain-x86_64-mingw.cmake)
endif()

# By default the build beside this one: build/win32 <-> build/win64, build/x-win32 <-> build/x-win64.
string(REGEX REPLACE "win${own_bits}$" "win${other_bits}" default_other_build "${CMAKE_BINARY_DIR}")
if(default_other_build STREQUAL CMAKE_BINARY_DIR)
    set(default_other_build "${CMAKE_BINARY_DIR}-win${other_bits}")
endif()
set(AUDIO_OTHER_BUILD "${default_other_build}" CACHE PATH
    "${other_bits}-bit Windows build whose Xfilt.sys and Soundwarden.exe the installer embeds")
set(AUDIO_KB3033929_PACKAGE "" CACHE FILEPATH
    "Windows6.1-KB3033929-x64.msu to embed (Microsoft's; never shipped with the sources)")

set(other_driver ${AUDIO_OTHER_BUILD}/companions/xfilt/Xfilt.sys)
set(other_service ${AUDIO_OTHER_BUILD}/companions/soundwarden/Soundwarden.exe)
add_custom_target(other_bitness_payloads
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DBINARY_DIR=${AUDIO_OTHER_BUILD}
            -DTOOLCHAIN=${PROJECT_SOURCE_DIR}/cmake/${other_toolchain}
            -P ${PROJECT_SOURCE_DIR}/cmake/OtherBitnessPayloads.cmake
    BYPRODUCTS ${other_driver} ${other_service}
    COMMENT "${other_bits}-bit payloads in ${AUDIO_OTHER_BUILD}"
    VERBATIM)

# Where this build's payloads are written (plain paths: the resource compiler's dependencies
# take no generator expressions).
function(payload_file target suffix out)
    get_target_property(dir ${target} BINARY_DIR)
    set(${out} ${dir}/${target}${suffix} PARENT_SCOPE)
endfunction()
payload_file(Xfilt .sys driver${own_bits})
payload_file(Soundwarden .exe service${own_bits})
payload_file(AudioPanel .exe panel)
payload_file(Uninstall .exe uninstaller)
set(driver${other_bits} ${other_driver})
set(service${other_bits} ${other_service})
# The files an installation on 64-bit Windows holds, in the order panel, uninstaller, driver,
# service (the installer's life-cycle test compares them with what it installed).
set_property(GLOBAL PROPERTY AUDIO_PAYLOADS_FOR_64BIT_WINDOWS
             ${panel} ${uninstaller} ${driver64} ${service64})

# Our payloads are packed by tools/paypack (the installer unpacks them as it writes them);
# Microsoft's package is compressed already and carried as it is.
include(${PROJECT_SOURCE_DIR}/cmake/PayPack.cmake)
set(payload_files)
foreach(name driver32 driver64 service32 service64 panel uninstaller)
    set(packed_${name} ${CMAKE_CURRENT_BINARY_DIR}/payloads/${name}.vpk)
    add_custom_command(OUTPUT ${packed_${name}}
        COMMAND ${AUDIO_PAYPACK} ${${name}} ${packed_${name}}
        DEPENDS ${${name}} ${AUDIO_PAYPACK_DEPENDS}
        COMMENT "Packing the installer's ${name} payload"
        VERBATIM)
    list(APPEND payload_files ${packed_${name}})
endforeach()
add_custom_target(packed_payloads DEPENDS ${payload_files})
add_dependencies(packed_payloads Xfilt Soundwarden AudioPanel Uninstall other_bitness_payloads)

set(payload_lines
    "102 DRIVER \"${packed_driver32}\""
    "103 DRIVER \"${packed_driver64}\""
    "105 Service \"${packed_service32}\""
    "106 Service \"${packed_service64}\""
    "107 APP \"${packed_panel}\""
    "108 UNINSTALL \"${packed_uninstaller}\"")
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
add_dependencies(AudioPanelSetup packed_payloads)

# The same resources in a test program, read back through the resources port under Wine and
# unpacked as the installer unpacks them.
audio_add_test(payload_resources_test
    SOURCES ../companions/tests/payload_resources_test.cpp
            ../companions/tests/payload_resources_test.rc
    LIBS foundation platform_win32 setup_packed
    WOW64)
target_include_directories(payload_resources_test PRIVATE ${CMAKE_CURRENT_BINARY_DIR}/payloads)
set_property(SOURCE ${PROJECT_SOURCE_DIR}/companions/tests/payload_resources_test.rc
             APPEND PROPERTY OBJECT_DEPENDS ${AUDIO_PAYLOADS_RC} ${payload_files})
add_dependencies(payload_resources_test packed_payloads)
target_compile_definitions(payload_resources_test PRIVATE
    "AUDIO_PAYLOAD_102=\"${driver32}\""
    "AUDIO_PAYLOAD_103=\"${driver64}\""
    "AUDIO_PAYLOAD_105=\"${service32}\""
    "AUDIO_PAYLOAD_106=\"${service64}\""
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

# Programs that never talk to the chip load no device API (HID, DirectSound, the multimedia
# mixer) and no picture library; the installer opens only the driver's control device (its
# window toolkit keeps the multimedia player). The same check finds the panel's HID import, so it
# can fail.
set(audio_device_dlls hid.dll dsound.dll winmm.dll)
add_test(NAME service_imports_no_device_api
         COMMAND bash ${PROJECT_SOURCE_DIR}/companions/tests/imports_check.sh ${CMAKE_OBJDUMP}
                 $<TARGET_FILE:Soundwarden> ${audio_device_dlls} gdiplus.dll)
add_test(NAME uninstaller_imports_no_device_api
         COMMAND bash ${PROJECT_SOURCE_DIR}/companions/tests/imports_check.sh ${CMAKE_OBJDUMP}
                 $<TARGET_FILE:Uninstall> ${audio_device_dlls} gdiplus.dll)
add_test(NAME setup_imports_no_device_api
         COMMAND bash ${PROJECT_SOURCE_DIR}/companions/tests/imports_check.sh ${CMAKE_OBJDUMP}
                 $<TARGET_FILE:AudioPanelSetup> hid.dll dsound.dll)
add_test(NAME imports_check_finds_panel_hid
         COMMAND bash ${PROJECT_SOURCE_DIR}/companions/tests/imports_check.sh ${CMAKE_OBJDUMP}
                 $<TARGET_FILE:AudioPanel> hid.dll)
set_tests_properties(imports_check_finds_panel_hid PROPERTIES
                     PASS_REGULAR_EXPRESSION "unwanted imports in AudioPanel.exe: hid.dll")
set_tests_properties(service_imports_no_device_api uninstaller_imports_no_device_api
                     setup_imports_no_device_api imports_check_finds_panel_hid
                     PROPERTIES LABELS native)
