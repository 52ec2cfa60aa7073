# One static library of plain computation per folder (no Qt Widgets), plus an
# object library of that folder's windows. Windows meet each other only through
# the window registry, so a window library never links another one.
#
#   vz_subsystem(<name> [WINDOWS a.cpp b.cpp ...] [DEPENDS other ...] [QTCORE])
#
# Every .cpp of the folder not listed under WINDOWS is computation.
function(vz_subsystem name)
    cmake_parse_arguments(A "QTCORE" "" "WINDOWS;DEPENDS" ${ARGN})
    file(GLOB _all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(_win "")
    foreach(w IN LISTS A_WINDOWS)
        list(APPEND _win ${CMAKE_CURRENT_SOURCE_DIR}/${w})
    endforeach()
    set(_core ${_all})
    if(_win)
        list(REMOVE_ITEM _core ${_win})
    endif()
    set(_deps "")
    foreach(d IN LISTS A_DEPENDS)
        list(APPEND _deps vz_${d})
    endforeach()

    if(_core)
        add_library(vz_${name} STATIC ${_core})
        target_include_directories(vz_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(vz_${name} PUBLIC ${_deps})
        if(A_QTCORE)
            target_link_libraries(vz_${name} PUBLIC Qt6::Core)
        endif()
    else()
        add_library(vz_${name} INTERFACE)
        target_include_directories(vz_${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
        target_link_libraries(vz_${name} INTERFACE ${_deps})
    endif()

    if(_win)
        add_library(vz_${name}_windows OBJECT ${_win})
        set_target_properties(vz_${name}_windows PROPERTIES AUTOMOC ON)
        vz_precompile(vz_${name}_windows windows)
        target_link_libraries(vz_${name}_windows PUBLIC vz_${name} vz_platform
                              Qt6::Widgets Qt6::PrintSupport)
        set_property(GLOBAL APPEND PROPERTY VZ_WINDOW_LIBS vz_${name}_windows)
    endif()
endfunction()

# How long one test may run before CTest ends it as hung. The limit only ends
# a hang, so it is wide: the longest test takes seconds in the optimised
# build, and its sanitizer build, unoptimised, runs many times slower again on
# a machine loaded several times over by builds beside it. Listing a test
# program's tests gets the same margin.
if(VZ_SANITIZE)
    set(VZ_TEST_TIMEOUT 3600)
else()
    set(VZ_TEST_TIMEOUT 600)
endif()

# One test program per tests/ folder; every TEST runs as its own CTest test,
# offscreen so that window tests need no display.
#   vz_tests_in(<name> <folder> LIBS ...)
function(vz_tests_in name dir)
    cmake_parse_arguments(A "" "" "LIBS" ${ARGN})
    file(GLOB _src CONFIGURE_DEPENDS ${dir}/*.cpp)
    if(NOT _src)
        return()
    endif()
    add_executable(test_${name} ${_src} ${PROJECT_SOURCE_DIR}/tests/test_main.cpp)
    set_target_properties(test_${name} PROPERTIES AUTOMOC ON
                          RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
    target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/tests)
    target_link_libraries(test_${name} PRIVATE ${A_LIBS} GTest::gtest GTest::gmock
                          Qt6::Widgets Qt6::PrintSupport Qt6::Test)
    target_compile_definitions(test_${name} PRIVATE
        VZ_SOURCE_DIR="${PROJECT_SOURCE_DIR}" VZ_DATA_DIR="${VZ_DATA_DIR}")
    add_dependencies(test_${name} vz_data)
    # A test program with windows gives them, as the program does, the
    # windows' own font as the application's default.
    if(vz_platform IN_LIST A_LIBS)
        target_compile_definitions(test_${name} PRIVATE VZ_WINDOWS_FONT)
    endif()
    # The tests' own code needs little optimising: -O1 compiles it a fifth
    # faster than the optimised build's -O2, while the code under test keeps
    # the build's flags. Sanitizer builds keep their own level.
    if(NOT VZ_SANITIZE AND NOT MSVC AND CMAKE_BUILD_TYPE STREQUAL "RelWithDebInfo")
        target_compile_options(test_${name} PRIVATE -O1)
    endif()
    vz_precompile(test_${name} tests)
    gtest_discover_tests(test_${name}
        DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;VZ_DATA_DIR=${VZ_DATA_DIR}"
                   TIMEOUT ${VZ_TEST_TIMEOUT}
        DISCOVERY_TIMEOUT ${VZ_TEST_TIMEOUT})
endfunction()
