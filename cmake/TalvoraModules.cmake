# Adds the module folders named, in order. A named folder that is missing or has no CMakeLists.txt
# stops the configuration, so that a misspelt or lost module is never built around silently.
function(talvora_add_modules)
  foreach(dir ${ARGN})
    if(NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${dir}/CMakeLists.txt)
      message(FATAL_ERROR "Module folder ${CMAKE_CURRENT_SOURCE_DIR}/${dir} is missing or has no CMakeLists.txt")
    endif()
    add_subdirectory(${dir})
  endforeach()
endfunction()
