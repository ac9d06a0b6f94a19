# Two entry points: `make run` (the program only) and `make test` (all of
# it, tests included). Everything else is CMake.
# These targets are what CI runs, so warnings are errors here (WERROR=OFF to
# look at a build that has some).
BUILD    ?= build
ASAN     ?= build-asan
JOBS     ?= 2
WERROR   ?= ON
LAUNCHER := $(shell command -v ccache >/dev/null 2>&1 && echo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CMAKE    := cmake -G Ninja $(LAUNCHER) -DZAFRO_WERROR=$(WERROR)
# LeakSanitizer stays on; what the system's font and graphics libraries keep
# until exit is listed in the suppressions file, our own leaks are reported.
SANITIZER_ENV := ASAN_OPTIONS=detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/.ci/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1

.PHONY: deps configure configure-asan build run test test-asan bench clean format check-format

deps:
	@scripts/install-deps

# Run every time, so that a build folder made without the CI options gets them.
configure:
	@$(CMAKE) -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

configure-asan:
	@$(CMAKE) -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DZAFRO_SANITIZE=ON >/dev/null

build: deps configure
	ninja -C $(BUILD) -j$(JOBS)

# Only what the program needs (the executable, its command line and the
# program folder's data): the first window comes without the tests.
run: deps configure
	ninja -C $(BUILD) -j$(JOBS) zafro zafro-cli zafro_data
	cd $(BUILD)/bin && ./zafro

# The order desk's tests run against a throw-away PostgreSQL server that
# scripts/pg-server starts for the run and always stops.
test: check-format build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen $(CURDIR)/scripts/pg-server ctest --output-on-failure -j$(JOBS)

test-asan: deps configure-asan
	ninja -C $(ASAN) -j$(JOBS)
	cd $(ASAN) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) $(CURDIR)/scripts/pg-server ctest --output-on-failure -j$(JOBS)

# Every benchmark program runs; the first one that fails stops the target.
# The project files the storage benchmarks share are made once for the run.
# The run ends with one table of every goal the programs measured.
bench: build
	ninja -C $(BUILD) -j$(JOBS) benchmarks
	@set -e; fixtures=$$(mktemp -d); trap 'rm -rf "$$fixtures"' EXIT; \
	export ZAFRO_BENCH_FIXTURES="$$fixtures" ZAFRO_BENCH_GOALS="$$fixtures/goals"; \
	: > "$$ZAFRO_BENCH_GOALS"; \
	for b in $(BUILD)/bench/bench_*; do \
		if [ -f "$$b" ] && [ -x "$$b" ]; then echo "== $$b"; "$$b"; fi; \
	done; \
	echo; echo "== Goals (load average: $$(cut -d' ' -f1-3 /proc/loadavg))"; \
	{ printf 'goal\tfigure\ttarget\tresult\n'; cat "$$ZAFRO_BENCH_GOALS"; } | column -t -s "$$(printf '\t')"

# The tree's one style (.clang-format); `make test` refuses a tree that is not in it.
format: deps
	git ls-files -z -co --exclude-standard -- '*.cpp' '*.h' | xargs -0 clang-format -i

check-format: deps
	@scripts/check-format

clean:
	rm -rf $(BUILD) $(ASAN)
