# Warnings are errors in our own code. Applied per target so that generated
# code (moc, uic, rcc) is not held to the same rule.
function(tikloom_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
        -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Wunused -Woverloaded-virtual
        -Wnull-dereference -Werror)
endfunction()

# Collects the sources of a folder and its subfolders (one per subsystem):
# *.cpp plus, on the platform named by the suffix, *_x11.cpp / *_win.cpp (and
# the Linux-only wayland/ folder).
# Platform files of the other platform are left out, so a new file, or a
# Windows build, needs no list edited.
function(tikloom_sources out dir)
    file(GLOB_RECURSE all CONFIGURE_DEPENDS ${dir}/*.cpp)
    set(result)
    foreach(f ${all})
        if(f MATCHES "_win\\.cpp$")
            if(WIN32)
                list(APPEND result ${f})
            endif()
        elseif(f MATCHES "_x11\\.cpp$" OR f MATCHES "/wayland/")
            if(UNIX AND NOT APPLE)
                list(APPEND result ${f})
            endif()
        else()
            list(APPEND result ${f})
        endif()
    endforeach()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${dir}/*.h)
    if(NOT (UNIX AND NOT APPLE))
        # Their classes would be moc'ed with nothing to link them to.
        list(FILTER headers EXCLUDE REGEX "/wayland/")
    endif()
    file(GLOB_RECURSE resources CONFIGURE_DEPENDS ${dir}/*.qrc)
    set(${out} ${result} ${headers} ${resources} PARENT_SCOPE)
endfunction()
