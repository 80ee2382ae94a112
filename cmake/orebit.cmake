# Layer and module helpers.
#
# A layer (engine, framework, game, ...) is a folder at the top of the tree. Each of its subfolders that holds a
# CMakeLists.txt is a module library named <layer>_<module>, declared with orebit_module(). The layer's aggregate
# target <layer> links all its modules.
#
# Upward includes fail to build: a layer's code sees, on its include path, a folder that holds only links to itself
# and to the layers below it, so `#include "game/..."` from engine code finds nothing.

set(OREBIT_LAYER_ROOT "${CMAKE_BINARY_DIR}/layers")

function(orebit_layer layer)
  cmake_parse_arguments(L "" "" "DEPS" ${ARGN})
  set(inc "${OREBIT_LAYER_ROOT}/${layer}")
  file(MAKE_DIRECTORY "${inc}")
  if(NOT EXISTS "${inc}/${layer}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${layer}" "${inc}/${layer}" SYMBOLIC)
  endif()
  set_property(GLOBAL PROPERTY OREBIT_LAYER_${layer}_DEPS "${L_DEPS}")
  add_library(${layer} INTERFACE)
  foreach(dep IN LISTS L_DEPS)
    target_link_libraries(${layer} INTERFACE ${dep})
  endforeach()
  set(OREBIT_CURRENT_LAYER ${layer})
  if(EXISTS "${CMAKE_SOURCE_DIR}/${layer}")
    file(GLOB children LIST_DIRECTORIES true "${CMAKE_SOURCE_DIR}/${layer}/*")
    list(SORT children)
    foreach(child IN LISTS children)
      if(IS_DIRECTORY "${child}" AND EXISTS "${child}/CMakeLists.txt")
        get_filename_component(child_name "${child}" NAME)
        add_subdirectory("${child}" "${CMAKE_BINARY_DIR}/${layer}/${child_name}")
      endif()
    endforeach()
  endif()
endfunction()

# orebit_module(<module> [DEPS targets...] [PRIVATE_DEPS targets...])
# Sources: every .cpp under the module's folder, backends (gl/, sdl/, null/) included.
function(orebit_module module)
  cmake_parse_arguments(M "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  set(layer ${OREBIT_CURRENT_LAYER})
  set(target ${layer}_${module})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    set(stub "${CMAKE_BINARY_DIR}/stubs/${target}.cpp")
    file(WRITE "${stub}" "// ${target} has no sources yet\n")
    set(sources "${stub}")
  endif()
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${OREBIT_LAYER_ROOT}/${layer}")
  get_property(layer_deps GLOBAL PROPERTY OREBIT_LAYER_${layer}_DEPS)
  target_link_libraries(${target} PUBLIC ${layer_deps} ${M_DEPS} PRIVATE ${M_PRIVATE_DEPS})
  target_compile_definitions(${target} PUBLIC OREBIT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                              OREBIT_VERSION="${PROJECT_VERSION}"
                                              $<$<CONFIG:Debug>:OREBIT_DEVELOPMENT_BUILD=1>)
  target_link_libraries(${layer} INTERFACE ${target})
endfunction()

# orebit_test(<name> DEPS targets... [THREADS]): one test program from every .cpp in the calling folder.
# THREADS marks a program whose code uses threads: scripts/test also runs it under the thread sanitizer.
function(orebit_test name)
  cmake_parse_arguments(T "THREADS" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    message(STATUS "${name}: no test sources yet")
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${T_DEPS} GTest::gmock GTest::gtest_main)
  target_include_directories(${name} PRIVATE "${CMAKE_SOURCE_DIR}/tests")
  target_compile_definitions(${name} PRIVATE OREBIT_TEST_BUILD_DIR="${CMAKE_CURRENT_BINARY_DIR}"
                                             OREBIT_FIXTURES_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures")
  # Single values only: a list (two labels, two variables) is split into separate properties on its way into the
  # discovered tests. scripts/test sets SDL_AUDIODRIVER=dummy for the whole run.
  set(labels unit)
  if(T_THREADS)
    set(labels threads)
    if(TARGET orebit_thread_tests)
      add_dependencies(orebit_thread_tests ${name})
    endif()
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                                  LABELS "${labels}")
endfunction()

# orebit_bench(<name> SOURCES files... DEPS targets...): one Google Benchmark program, run by scripts/bench.
function(orebit_bench name)
  cmake_parse_arguments(B "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${B_SOURCES})
  target_link_libraries(${name} PRIVATE ${B_DEPS} benchmark::benchmark)
  set_property(GLOBAL APPEND PROPERTY OREBIT_BENCHMARKS ${name})
endfunction()
