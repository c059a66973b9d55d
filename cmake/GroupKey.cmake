# The group key of the device-ID tokens: 8 ASCII bytes, one build setting shared by both
# programs and the token tool. It is written into a generated header of the build tree only.
include_guard(DIRECTORY)

set(AUDIO_GROUP_KEY "Vy7AxxK1" CACHE STRING
    "Group key of the device-ID tokens (exactly 8 printable ASCII characters)")

if(NOT AUDIO_GROUP_KEY MATCHES "^[ -~][ -~][ -~][ -~][ -~][ -~][ -~][ -~]$")
    message(FATAL_ERROR "AUDIO_GROUP_KEY must be exactly 8 printable ASCII characters")
endif()

string(HEX "${AUDIO_GROUP_KEY}" AUDIO_GROUP_KEY_HEX)
string(REGEX REPLACE "(..)" "'\\\\x\\1', " _audio_key_chars "${AUDIO_GROUP_KEY_HEX}")
set(AUDIO_GENERATED_DIR ${CMAKE_BINARY_DIR}/generated)
file(CONFIGURE OUTPUT ${AUDIO_GENERATED_DIR}/foundation/group_key.h
     CONTENT "// Generated from the build setting AUDIO_GROUP_KEY.\n#pragma once\n\ninline constexpr char kAudioGroupKey[] = {${_audio_key_chars}0};\n"
     @ONLY)
