# Strict warnings for every target of the project; sanitizers on request.
add_compile_options(-Wall -Wextra -Wpedantic)
if(TALVORA_WERROR)
  add_compile_options(-Werror)
endif()
if(TALVORA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
