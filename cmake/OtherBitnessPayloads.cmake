# cmake -DSOURCE_DIR=... -DBINARY_DIR=... -DTOOLCHAIN=... -P OtherBitnessPayloads.cmake
# Brings the driver and the service (Xfilt.sys, Soundwarden.exe) of the Windows build of the other
# bitness up to date, configuring that build first when it does not exist yet.
if(NOT EXISTS ${BINARY_DIR}/build.ninja)
    execute_process(
        COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${BINARY_DIR} -G Ninja
                -DCMAKE_TOOLCHAIN_FILE=${TOOLCHAIN} -DCMAKE_BUILD_TYPE=Release
        RESULT_VARIABLE result OUTPUT_QUIET)
    if(result)
        message(FATAL_ERROR "the build in ${BINARY_DIR} could not be configured")
    endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${BINARY_DIR} --target Xfilt Soundwarden
                RESULT_VARIABLE result)
if(result)
    message(FATAL_ERROR "the payloads in ${BINARY_DIR} could not be built")
endif()
