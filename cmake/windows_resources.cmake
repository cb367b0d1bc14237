# Windows programs' resources from one script, share/windows/didirade.rc.in: the version
# information (the project's version as "0.01.0001", numbers 0, 1, 0, 1) and, for the window
# program, the icon and the manifest.

set(didirade_rc_minor ${PROJECT_VERSION_MINOR})
if(didirade_rc_minor LESS 10)
    set(didirade_rc_minor "0${didirade_rc_minor}")
endif()
string(LENGTH "${PROJECT_VERSION_PATCH}" didirade_rc_patch_digits)
math(EXPR didirade_rc_padding "4 - ${didirade_rc_patch_digits}")
string(REPEAT "0" ${didirade_rc_padding} didirade_rc_patch)
string(APPEND didirade_rc_patch "${PROJECT_VERSION_PATCH}")
set(DIDIRADE_RC_VERSION_TEXT
    "${PROJECT_VERSION_MAJOR}.${didirade_rc_minor}.${didirade_rc_patch}")
set(DIDIRADE_RC_VERSION_NUMBERS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},0,${PROJECT_VERSION_PATCH}")

# didirade_add_windows_resources(TARGET DESCRIPTION [WINDOW]): WINDOW adds the icon and manifest.
function(didirade_add_windows_resources target description)
    set(DIDIRADE_RC_NAME ${target})
    set(DIDIRADE_RC_FILE_DESCRIPTION "${description}")
    set(DIDIRADE_RC_WINDOW_RESOURCES "")
    if(ARGV2 STREQUAL "WINDOW")
        set(windows_dir ${PROJECT_SOURCE_DIR}/share/windows)
        set(DIDIRADE_RC_WINDOW_RESOURCES
            "1 ICON \"${windows_dir}/didirade.ico\"\nCREATEPROCESS_MANIFEST_RESOURCE_ID RT_MANIFEST \"${windows_dir}/didirade.manifest\"")
    endif()
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    configure_file(${PROJECT_SOURCE_DIR}/share/windows/didirade.rc.in ${script} @ONLY)
    target_sources(${target} PRIVATE ${script})
    if(ARGV2 STREQUAL "WINDOW")
        set_property(SOURCE ${script} APPEND PROPERTY OBJECT_DEPENDS
            ${windows_dir}/didirade.ico ${windows_dir}/didirade.manifest)
    endif()
endfunction()
