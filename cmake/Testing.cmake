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

# One ctest entry per test suite of a 32-bit executable. Where Wine's 32-bit half runs under
# an emulator, a long process is what makes the emulator crash; short ones pass.
function(audio_add_suite_tests name)
    set(suites)
    foreach(source ${ARGN})
        if(NOT source MATCHES "\\.cpp$")
            continue()
        endif()
        file(STRINGS ${CMAKE_CURRENT_SOURCE_DIR}/${source} lines REGEX "^TEST(_F|_P)?\\(")
        foreach(line ${lines})
            string(REGEX REPLACE "^TEST(_F|_P)?\\(([A-Za-z0-9_]+),.*" "\\2" suite "${line}")
            list(APPEND suites ${suite})
        endforeach()
    endforeach()
    list(REMOVE_DUPLICATES suites)
    foreach(suite ${suites})
        add_test(NAME ${name}.${suite}
                 COMMAND ${name} --gtest_brief=1 "--gtest_filter=${suite}.*:*/${suite}.*")
        set_tests_properties(${name}.${suite} PROPERTIES LABELS wine TIMEOUT 900)
    endforeach()
endfunction()

# A test executable. Natively each test case shows in ctest. The Windows builds run each
# executable as one ctest entry under Wine (CMAKE_CROSSCOMPILING_EMULATOR): the 64-bit build runs
# them all; the 32-bit build (the product's own bitness, whose long runs crash where the kernel
# lacks 32-bit support and Wine's 32-bit half runs emulated) runs those marked WOW64, one entry
# per test suite, and only builds the others.
function(audio_add_test name)
    cmake_parse_arguments(T "WOW64" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} audio_gtest_main)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    audio_warnings(${name})
    if(WIN32)
        if(CMAKE_SIZEOF_VOID_P EQUAL 4)
            if(T_WOW64)
                audio_add_suite_tests(${name} ${T_SOURCES})
            endif()
            return()
        endif()
        add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
        set_tests_properties(${name} PROPERTIES LABELS wine TIMEOUT 900)
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS native)
    endif()
endfunction()

# A test that builds the control panel on the product's own data (tests/support/product_data.h):
# it learns where the build stages that data and is built after it.
function(audio_test_uses_product_data name)
    target_compile_definitions(${name} PRIVATE AUDIO_DATA_STAGE_DIR="${CMAKE_BINARY_DIR}/stage")
    add_dependencies(${name} product_data)
endfunction()

# Labels of a Wine test that runs in both Windows builds: in the 32-bit build "twinned" (where
# Wine's 32-bit half is emulated, scripts/test leaves it to the 64-bit build), in the 64-bit
# build "twin" (run there only where the 32-bit one is left out).
function(audio_wine_bitness_labels)
    if(CMAKE_SIZEOF_VOID_P EQUAL 8)
        set_tests_properties(${ARGN} PROPERTIES LABELS "wine;twin")
    else()
        set_tests_properties(${ARGN} PROPERTIES LABELS "wine;twinned")
    endif()
endfunction()
