# Run by CPack between installing into its staging folder and packing it: compresses the manual
# pages and the changelog the way Debian wants them (gzip -9n: smallest, and no name or time
# stamp, so the same sources give the same package).
file(GLOB_RECURSE documents
    ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/man/man[1-9]/*.[1-9]
    ${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*/share/doc/didirade/changelog)
foreach(document IN LISTS documents)
    execute_process(COMMAND gzip -9nf ${document} COMMAND_ERROR_IS_FATAL ANY)
endforeach()
