# Two entry points: `make run` (the program only) and `make test` (all of
# it, tests included). Everything else is CMake.
BUILD    ?= build
ASAN     ?= build-asan
JOBS     ?= 2
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)

.PHONY: deps configure build run test test-asan bench clean

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(LAUNCHER)

build: deps $(BUILD)/build.ninja
	ninja -C $(BUILD) -j$(JOBS)

# Only what the program needs (the executable, its command line and the
# program folder's data): the first window comes without the tests.
run: deps $(BUILD)/build.ninja
	ninja -C $(BUILD) -j$(JOBS) zafro zafro-cli zafro_data
	cd $(BUILD)/bin && ./zafro

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j$(JOBS)

$(ASAN)/build.ninja:
	cmake -S . -B $(ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZAFRO_SANITIZE=ON $(LAUNCHER)

test-asan: deps $(ASAN)/build.ninja
	ninja -C $(ASAN) -j$(JOBS)
	# Leaks inside the system's font and graphics libraries are not ours to fix.
	cd $(ASAN) && QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=0 \
		UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j$(JOBS)

bench: build
	ninja -C $(BUILD) -j$(JOBS) benchmarks
	for b in $(BUILD)/bench/bench_*; do [ -d "$$b" ] || $$b || exit 1; done

clean:
	rm -rf $(BUILD) $(ASAN)
