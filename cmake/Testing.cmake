# GoogleTest: Debian's package natively; built from Debian's sources for the Windows targets.
if(WIN32)
    set(AUDIO_GTEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
    set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
    set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
    add_subdirectory(${AUDIO_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
    add_library(audio_gtest_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/windows_test_main.cpp)
    target_link_libraries(audio_gtest_main PUBLIC gmock gtest)
else()
    find_package(GTest REQUIRED)
    add_library(audio_gtest_main INTERFACE)
    target_link_libraries(audio_gtest_main INTERFACE GTest::gtest_main GTest::gmock)
    include(GoogleTest)
endif()

# A test executable. Natively each test case shows in ctest. The Windows builds run each
# executable as one ctest entry under Wine (CMAKE_CROSSCOMPILING_EMULATOR): the 64-bit build runs
# them all; the 32-bit build (the product's own bitness, slow to start where the kernel lacks
# 32-bit support and Wine's 32-bit half runs emulated) runs those marked WOW64 and only builds
# the others.
function(audio_add_test name)
    cmake_parse_arguments(T "WOW64" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} audio_gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    audio_warnings(${name})
    if(WIN32)
        if(CMAKE_SIZEOF_VOID_P EQUAL 4 AND NOT T_WOW64)
            return()
        endif()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 900)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native)
    endif()
endfunction()
