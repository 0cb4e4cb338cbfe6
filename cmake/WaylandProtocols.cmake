# Client code for Wayland protocols, generated at build time with
# wayland-scanner from their XML descriptions: the stable and staging ones
# from wayland-protocols, the others from descriptions kept in the source tree.
# Linux only; the Windows build never includes this file.
find_package(PkgConfig REQUIRED)
pkg_check_modules(WAYLAND_CLIENT REQUIRED IMPORTED_TARGET wayland-client wayland-cursor)
pkg_get_variable(TIKLOOM_WAYLAND_SCANNER wayland-scanner wayland_scanner)
pkg_get_variable(TIKLOOM_WAYLAND_PROTOCOLS wayland-protocols pkgdatadir)
if(NOT TIKLOOM_WAYLAND_SCANNER OR NOT TIKLOOM_WAYLAND_PROTOCOLS)
    message(FATAL_ERROR "wayland-scanner (libwayland-bin) and wayland-protocols are needed")
endif()
enable_language(C)

# A static library `target` of the protocols' code; its headers are
# included as "NAME-client-protocol.h".
function(tikloom_wayland_protocols target)
    set(folder ${CMAKE_CURRENT_BINARY_DIR}/${target})
    file(MAKE_DIRECTORY ${folder})
    set(sources)
    foreach(xml ${ARGN})
        get_filename_component(name ${xml} NAME_WE)
        add_custom_command(
            OUTPUT ${folder}/${name}-client-protocol.h ${folder}/${name}-protocol.c
            COMMAND ${TIKLOOM_WAYLAND_SCANNER} client-header ${xml} ${folder}/${name}-client-protocol.h
            COMMAND ${TIKLOOM_WAYLAND_SCANNER} private-code ${xml} ${folder}/${name}-protocol.c
            DEPENDS ${xml} VERBATIM)
        list(APPEND sources ${folder}/${name}-client-protocol.h ${folder}/${name}-protocol.c)
    endforeach()
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} SYSTEM PUBLIC ${folder})
    target_link_libraries(${target} PUBLIC PkgConfig::WAYLAND_CLIENT)
    set_target_properties(${target} PROPERTIES C_STANDARD 11 AUTOMOC OFF)
endfunction()
