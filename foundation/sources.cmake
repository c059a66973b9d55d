# Sources of the foundation library, shared by its build and the fuzz build.
set(FOUNDATION_SOURCES
    ini_text.cpp ini_store.cpp
    entry_token.cpp device_id_group.cpp device_search.cpp device_filters.cpp
    device_filter_attach.cpp device_restart_handover.cpp published_group.cpp vid_pid.cpp
    profile_values.cpp split_text.cpp int_conversion.cpp audio_config.cpp
    wow64.cpp windows_version.cpp file_version.cpp resource_data.cpp file_data.cpp shortcut.cpp
    debug_trace.cpp panel_exit.cpp service_wait.cpp
    languages.cpp text_entry.cpp)
list(TRANSFORM FOUNDATION_SOURCES PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
