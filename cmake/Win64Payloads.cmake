# cmake -DSOURCE_DIR=... -DBINARY_DIR=... -P Win64Payloads.cmake
# Brings the 64-bit payloads (Xfilt.sys, Soundwarden.exe) of a 64-bit build up to date,
# configuring that build first when it does not exist yet.
if(NOT EXISTS ${BINARY_DIR}/build.ninja)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja
                -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/toolchain-x86_64-mingw.cmake
                -DCMAKE_BUILD_TYPE=Release
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(result)
        message(FATAL_ERROR "the 64-bit build in ${BINARY_DIR} could not be configured")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target Xfilt Soundwarden
                RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the 64-bit payloads in ${BINARY_DIR} could not be built")
endif()
