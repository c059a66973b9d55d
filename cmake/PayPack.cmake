# Access to the payload packer at build time: AUDIO_PAYPACK is the command, AUDIO_PAYPACK_DEPENDS
# what a custom command depends on. Native builds build tools/paypack as a target; cross builds
# build the same folder for the build machine as an external project.
include_guard(GLOBAL)

if(CMAKE_CROSSCOMPILING)
    include(ExternalProject)
    set(_paypack_dir ${CMAKE_BINARY_DIR}/paypack-host)
    ExternalProject_Add(paypack_host
        SOURCE_DIR ${PROJECT_SOURCE_DIR}/tools/paypack
        BINARY_DIR ${_paypack_dir}
        CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_COMPILER=c++
        BUILD_ALWAYS ON
        INSTALL_COMMAND ""
        BUILD_BYPRODUCTS ${_paypack_dir}/paypack)
    set(AUDIO_PAYPACK ${_paypack_dir}/paypack)
    set(AUDIO_PAYPACK_DEPENDS paypack_host ${_paypack_dir}/paypack)
else()
    set(AUDIO_PAYPACK $<TARGET_FILE:paypack>)
    set(AUDIO_PAYPACK_DEPENDS paypack)
endif()
