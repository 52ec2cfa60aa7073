# Shorter full builds: precompiled headers shared by every target of a kind,
# and the lld linker where the compiler can use it.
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

# lld links the test programs with their debug information several times
# faster than the default linker. -DVZ_LLD=OFF links with the default one.
option(VZ_LLD "Link with lld when the compiler accepts -fuse-ld=lld" ON)
if(VZ_LLD AND NOT MSVC)
    include(CheckLinkerFlag)
    check_linker_flag(CXX -fuse-ld=lld VZ_HAVE_LLD)
    if(VZ_HAVE_LLD)
        add_link_options(-fuse-ld=lld)
    endif()
endif()
