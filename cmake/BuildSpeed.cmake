# Shorter full builds: precompiled headers shared by every target of a kind.
#
#   vz_precompile(<target> <kind>)
#
# The first target of a kind compiles cmake/pch/<kind>.h; every later one
# reuses that result, so every target of one kind must be compiled with the
# same flags (they link the same Qt modules). -DVZ_PCH=OFF builds without.
option(VZ_PCH "Precompile the Qt, GoogleTest and standard headers of windows and tests" ON)

if(VZ_PCH AND CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    # Without a timestamp in it, a precompiled header restored by ccache is
    # as good as a freshly compiled one.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
endif()

function(vz_precompile target kind)
    if(NOT VZ_PCH)
        return()
    endif()
    get_property(_owner GLOBAL PROPERTY VZ_PCH_OWNER_${kind})
    if(_owner)
        target_precompile_headers(${target} REUSE_FROM ${_owner})
    else()
        target_precompile_headers(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch/${kind}.h)
        set_property(GLOBAL PROPERTY VZ_PCH_OWNER_${kind} ${target})
    endif()
endfunction()

