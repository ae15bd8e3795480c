# The build assembles a runnable program folder; every deliverable lands in it.
set(TALVORA_PROGRAM_DIR ${CMAKE_BINARY_DIR}/talvora CACHE INTERNAL "Assembled program folder")
set(TALVORA_INSTALL_DIR "lib/talvora" CACHE STRING "Program folder below the install prefix")
file(MAKE_DIRECTORY ${TALVORA_PROGRAM_DIR})

# An executable of the program folder (TLV, talvora-sim, ...).
function(talvora_program target)
  set_target_properties(${target} PROPERTIES
    RUNTIME_OUTPUT_DIRECTORY ${TALVORA_PROGRAM_DIR}
    BUILD_RPATH "$ORIGIN"
    INSTALL_RPATH "$ORIGIN")
  install(TARGETS ${target} RUNTIME DESTINATION ${TALVORA_INSTALL_DIR})
endfunction()

# A shared library loaded by file name: no "lib" prefix, ".so" suffix, placed in
# the program folder or in a subfolder of it (SUBDIR CONTROLS/8050T).
function(talvora_loadable target)
  cmake_parse_arguments(ARG "" "SUBDIR" "" ${ARGN})
  set(dir ${TALVORA_PROGRAM_DIR})
  set(dest ${TALVORA_INSTALL_DIR})
  if(ARG_SUBDIR)
    set(dir ${TALVORA_PROGRAM_DIR}/${ARG_SUBDIR})
    set(dest ${TALVORA_INSTALL_DIR}/${ARG_SUBDIR})
  endif()
  set_target_properties(${target} PROPERTIES
    PREFIX "" SUFFIX ".so"
    LIBRARY_OUTPUT_DIRECTORY ${dir}
    CXX_VISIBILITY_PRESET hidden
    VISIBILITY_INLINES_HIDDEN ON)
  install(TARGETS ${target} LIBRARY DESTINATION ${dest})
endfunction()

# A test program registered with CTest.
function(talvora_test target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    TALVORA_PROGRAM_DIR="${TALVORA_PROGRAM_DIR}"
    TALVORA_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}")
  gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60)
endfunction()

# `target` runs from a copy of the assembled program folder: the texts, the runner and every engine
# and control library built here must be in it first; `extra` names further targets it needs.
function(talvora_needs_program_folder target)
  set(needs talvora_resources talvora-runner ${ARGN})
  foreach(library Pdr RvptoTry Fanuc16iTCalc AnalFANUC16IT Anal8050M Calc8050M Proc8050M Proc8050T)
    if(TARGET ${library})
      list(APPEND needs ${library})
    endif()
  endforeach()
  add_dependencies(${target} ${needs})
endfunction()
