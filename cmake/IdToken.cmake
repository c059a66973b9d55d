# Access to the token tool at build time: AUDIO_IDTOKEN is the command, AUDIO_IDTOKEN_DEPENDS
# what a custom command depends on. Native builds build tools/idtoken as a target; cross builds
# build the same folder for the build machine as an external project.
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/GroupKey.cmake)

if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(_idtoken_dir ${CMAKE_BINARY_DIR}/idtoken-host)
    ExternalProject_Add(idtoken_host
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/idtoken
        BINARY_DIR ${_idtoken_dir}
        CMAKE_ARGS -DAUDIO_GROUP_KEY=${AUDIO_GROUP_KEY} -DCMAKE_BUILD_TYPE=Release
                   -DCMAKE_CXX_COMPILER=c++
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${_idtoken_dir}/idtoken)
    set(AUDIO_IDTOKEN ${_idtoken_dir}/idtoken)
    set(AUDIO_IDTOKEN_DEPENDS idtoken_host)
else()
    set(AUDIO_IDTOKEN $<TARGET_FILE:idtoken>)
    set(AUDIO_IDTOKEN_DEPENDS idtoken)
endif()

# The shipped program copy of the configuration file, tokens issued with this build's key.
set(AUDIO_CONFIG_FILE ${CMAKE_BINARY_DIR}/data/AudioConfig.cfg CACHE FILEPATH
    "Program copy of AudioConfig.cfg generated at build time" FORCE)
add_custom_command(
    OUTPUT ${AUDIO_CONFIG_FILE}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/data
    COMMAND ${AUDIO_IDTOKEN} fill ${PROJECT_SOURCE_DIR}/data/AudioConfig.cfg.in
            ${AUDIO_CONFIG_FILE}
    DEPENDS ${PROJECT_SOURCE_DIR}/data/AudioConfig.cfg.in ${AUDIO_IDTOKEN_DEPENDS}
    COMMENT "Issuing the device-ID tokens of AudioConfig.cfg"
    VERBATIM)
add_custom_target(audio_config ALL DEPENDS ${AUDIO_CONFIG_FILE})
