# Strict warnings for every target of the project; sanitizers on request.
add_compile_options(-Wall -Wextra -Wpedantic)
if(TALVORA_WERROR)
  add_compile_options(-Werror)
endif()
if(TALVORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# GCC 12 reports std::string copies as overlapping at -O3 (a known false positive fixed in GCC 13).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict)
endif()
