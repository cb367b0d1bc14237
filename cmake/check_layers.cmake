# Fails when a source file includes a header of a layer above its own, or a Qt header outside the
# window program. The layers, from the bottom: text, platform, core, then settings and messages,
# which never include each other; cli and ui stand on all of them and never include each other. Every folder includes from the project root, so the
# compiler cannot tell. Run as: cmake -DROOT=<project folder> -P cmake/check_layers.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "usage: cmake -DROOT=<project folder> -P check_layers.cmake")
endif()

set(layers text platform core settings messages cli ui)
set(rank_text 0)
set(rank_platform 1)
set(rank_core 2)
set(rank_settings 3)
set(rank_messages 3)
set(rank_cli 4)
set(rank_ui 4)

set(faults 0)
foreach(layer IN LISTS layers)
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp)
    foreach(source IN LISTS sources)
        file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(include IN LISTS includes)
            if(include MATCHES "include[ \t]*\"([a-z_]+)/[^\"]*\"")
                set(used ${CMAKE_MATCH_1})
                if(used IN_LIST layers AND NOT used STREQUAL layer
                        AND NOT rank_${used} LESS rank_${layer})
                    message(SEND_ERROR "${source}: ${layer}/ may not include ${used}/: ${include}")
                    math(EXPR faults "${faults} + 1")
                endif()
            elseif(include MATCHES "include[ \t]*<Q" AND NOT layer STREQUAL "ui")
                message(SEND_ERROR "${source}: only ui/ may include Qt: ${include}")
                math(EXPR faults "${faults} + 1")
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults EQUAL 0)
    message(STATUS "every include keeps to its layer")
else()
    message(SEND_ERROR "${faults} includes break the layers")
endif()
