# ZAFRO_FUZZ: a clang build whose code carries libFuzzer's coverage
# instrumentation with AddressSanitizer and UndefinedBehaviorSanitizer; the
# fuzz targets under fuzz/ are added to it. Configure a separate build tree:
#   cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DZAFRO_FUZZ=ON
# ZAFRO_FUZZ_ASAN=OFF leaves AddressSanitizer out, for long runs of the
# slower targets (several times the executions per second; a crash still
# stops the run, and UndefinedBehaviorSanitizer stays).
option(ZAFRO_FUZZ "Build the libFuzzer targets under fuzz/ (needs clang)" OFF)
option(ZAFRO_FUZZ_ASAN "With ZAFRO_FUZZ: add AddressSanitizer" ON)
# ZAFRO_FUZZ_FOCUS=ON gives coverage instrumentation only to the text import
# and the bar typing it drives (fuzz/focus.txt). The sheet and the store are
# then plain code: a text-import input runs several times faster, which the
# long runs need; the guidance still follows every branch of the import.
option(ZAFRO_FUZZ_FOCUS "With ZAFRO_FUZZ: instrument only the files of fuzz/focus.txt" OFF)
if(ZAFRO_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "ZAFRO_FUZZ needs clang (-DCMAKE_CXX_COMPILER=clang++-14)")
  endif()
  if(ZAFRO_FUZZ_ASAN)
    set(zafro_fuzz_sanitizers address,undefined)
  else()
    set(zafro_fuzz_sanitizers undefined)
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link,${zafro_fuzz_sanitizers} -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=${zafro_fuzz_sanitizers})
  if(ZAFRO_FUZZ_FOCUS)
    add_compile_options(-fsanitize-coverage-allowlist=${CMAKE_SOURCE_DIR}/fuzz/focus.txt)
  endif()
endif()
