# Writes the test tokens header: tokens issued by the token tool with the build's key, and the
# same pattern encrypted independently with openssl, with the right and with a wrong key.
#   cmake -DIDTOKEN=... -DKEY_HEX=... -DOUTPUT=... -P make_test_tokens.cmake
set(pattern "USB\\VID_D47A&PID_7AXX&REV_0100&MI_00")
set(short_pattern "HID\\VID_D47A&PID_7AXX&MI_03")

function(issue out text)
    execute_process(COMMAND ${IDTOKEN} issue "${text}" OUTPUT_VARIABLE token
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "idtoken issue failed for ${text}")
    endif()
    set(${out} "${token}" PARENT_SCOPE)
endfunction()

function(openssl_token out text key_hex)
    get_filename_component(dir ${OUTPUT} DIRECTORY)
    file(WRITE ${dir}/openssl_input.txt "${text}")
    execute_process(
        COMMAND openssl enc -des-cbc -K ${key_hex} -iv 0000000000000000 -provider legacy
                -provider default -base64 -A -in ${dir}/openssl_input.txt
        OUTPUT_VARIABLE token OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
        message(FATAL_ERROR "openssl enc -des-cbc failed")
    endif()
    set(${out} "${token}" PARENT_SCOPE)
endfunction()

issue(issued "${pattern}")
issue(issued_short "${short_pattern}")
openssl_token(openssl "${pattern}" ${KEY_HEX})
# Another key: the group key with its first byte changed.
string(SUBSTRING ${KEY_HEX} 2 14 key_tail)
if(KEY_HEX MATCHES "^00")
    set(wrong_key "01${key_tail}")
else()
    set(wrong_key "00${key_tail}")
endif()
openssl_token(wrong "${pattern}" ${wrong_key})

string(REPLACE "\\" "\\\\" c_pattern "${pattern}")
string(REPLACE "\\" "\\\\" c_short_pattern "${short_pattern}")
file(WRITE ${OUTPUT}.tmp
"// Generated at build time by make_test_tokens.cmake.
#pragma once

namespace foundation::testing {
inline constexpr const wchar_t* kTokenPattern = L\"${c_pattern}\";
inline constexpr const wchar_t* kIssuedToken = L\"${issued}\";
inline constexpr const wchar_t* kOpensslToken = L\"${openssl}\";
inline constexpr const wchar_t* kWrongKeyToken = L\"${wrong}\";
inline constexpr const wchar_t* kShortPattern = L\"${c_short_pattern}\";
inline constexpr const wchar_t* kIssuedShortToken = L\"${issued_short}\";
}  // namespace foundation::testing
")
file(COPY_FILE ${OUTPUT}.tmp ${OUTPUT} ONLY_IF_DIFFERENT)
