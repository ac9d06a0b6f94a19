# ZAFRO_FUZZ: a clang build whose code carries libFuzzer's coverage
# instrumentation with AddressSanitizer and UndefinedBehaviorSanitizer; the
# fuzz targets under fuzz/ are added to it. Configure a separate build tree:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DZAFRO_FUZZ=ON
option(ZAFRO_FUZZ "Build the libFuzzer targets under fuzz/ (needs clang)" OFF)
if(ZAFRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZAFRO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
