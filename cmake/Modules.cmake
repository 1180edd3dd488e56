# rh_module(NAME DIR <dir> [DEPS ...] [USES ...]): an object library of every .cpp in <dir>.
# Object libraries keep each translation unit in the final link, so components that
# register themselves from a static initialiser are never dropped. DEPS are linked; USES are
# modules whose headers it includes without linking them (they include this one too). The
# layering check (cmake/Layering.cmake) holds every include to these two lists.
function(rh_module name)
  cmake_parse_arguments(M "" "DIR" "DEPS;USES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${M_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_library(${name} OBJECT ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${M_DEPS})
  set_property(GLOBAL APPEND PROPERTY RH_MODULES ${name})
  set_property(GLOBAL PROPERTY RH_MODULE_DIR_${name} ${M_DIR})
  set_property(GLOBAL PROPERTY RH_MODULE_USES_${name} ${M_USES})
endfunction()

# The module objects a target needs: object libraries hand their objects only to the target that
# links them directly, so executables link the whole closure of modules themselves.
function(rh_module_closure out)
  set(result "")
  set(queue ${ARGN})
  while(queue)
    list(POP_FRONT queue item)
    if(NOT TARGET ${item} OR item IN_LIST result)
      continue()
    endif()
    list(APPEND result ${item})
    get_target_property(type ${item} TYPE)
    if(type STREQUAL "INTERFACE_LIBRARY")
      get_target_property(deps ${item} INTERFACE_LINK_LIBRARIES)
    else()
      get_target_property(deps ${item} LINK_LIBRARIES)
    endif()
    if(deps)
      list(APPEND queue ${deps})
    endif()
  endwhile()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# rh_link_modules(TARGET deps...): links `deps` and every module they reach.
function(rh_link_modules target)
  rh_module_closure(closure ${ARGN})
  target_link_libraries(${target} PRIVATE ${closure})
  if(TARGET rh_keep_libraries_loaded)
    target_link_libraries(${target} PRIVATE rh_keep_libraries_loaded)
    target_link_options(${target} PRIVATE -Wl,--export-dynamic-symbol=dlclose)
  endif()
endfunction()

# rh_test(NAME DIR <dir> DEPS ...): one GoogleTest executable of every .cpp in <dir>.
function(rh_test name)
  cmake_parse_arguments(T "" "DIR" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${T_DIR}/*.cpp)
  if(NOT sources)
    message(STATUS "${name}: no sources yet, skipped")
    return()
  endif()
  add_executable(${name} ${sources})
  rh_link_modules(${name} ${T_DEPS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(${name} PRIVATE RH_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
                                             RH_BINARY_DIR="${PROJECT_BINARY_DIR}")
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                       PROPERTIES LABELS ${name})
endfunction()

# Add every subfolder of the current folder that has a CMakeLists.txt.
macro(rh_add_present_subdirectories)
  file(GLOB _children RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT _children)
  foreach(_child ${_children})
    if(IS_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR}/${_child} AND EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${_child}/CMakeLists.txt)
      add_subdirectory(${_child})
    endif()
  endforeach()
endmacro()
