# Azimara: make run | make test | make install | make package | make bench | make bench-e2e |
# make test-asan | make fuzz | make format-check
BUILD ?= build
BENCH_BUILD ?= build-bench
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
# Seconds each fuzz harness runs (make fuzz FUZZ_SECONDS=600).
FUZZ_SECONDS ?= 60
JOBS ?= $(shell nproc)
SAMPLE ?= SampData/Bearings.azi
# Where make install puts the programs and their files (DESTDIR is honoured too).
PREFIX ?= /usr/local
# Extra CMake settings, for example CMAKE_FLAGS=-DAZI_WERROR=ON (CI) or -DAZI_PCH=OFF.
CMAKE_FLAGS ?=
# Sanitizer reports end the test that causes them.
ASAN_ENV = ASAN_OPTIONS=detect_leaks=0:abort_on_error=1:strict_string_checks=1 \
           UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: all setup configure build run test install package bench bench-e2e test-asan fuzz \
        format format-check clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD) $(SAMPLE)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 300 -j $(JOBS)

install: build
	@cmake --install $(BUILD) --prefix $(PREFIX)

# A Debian package in $(BUILD): azimara_<version>_<architecture>.deb.
package: build
	@cd $(BUILD) && cpack -G DEB

bench: setup
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target azi_bench
	@$(BENCH_BUILD)/bench/azi_bench --benchmark_out=$(BENCH_BUILD)/bench-results.json --benchmark_out_format=json
	@echo "Results: $(BENCH_BUILD)/bench-results.json"
	@$(MAKE) --no-print-directory bench-e2e

# End-to-end figures of azimara-cli against their goals; the data files are generated once into
# $(BENCH_BUILD)/bench-data (about 120 MB, never committed). RUNS: runs per figure (best taken).
RUNS ?= 3
bench-e2e: setup
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target azi_endtoend azimara-cli
	@$(BENCH_BUILD)/bench/azi_endtoend $(BENCH_BUILD)/azimara-cli $(BENCH_BUILD)/bench-data $(RUNS)

# The core layers, the command line and their tests with AddressSanitizer and UBSan.
test-asan: setup
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DAZI_SANITIZE=ON -DAZI_GUI=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	@cd $(ASAN_BUILD) && $(ASAN_ENV) QT_QPA_PLATFORM=offscreen \
	  ctest --output-on-failure --timeout 300 -j $(JOBS)

# The libFuzzer harnesses of the readers (a separate clang build of the core libraries only),
# each replaying its kept crashing inputs, then running FUZZ_SECONDS seconds on its corpus.
fuzz: setup
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DAZI_FUZZ=ON -DAZI_GUI=OFF -DAZI_PCH=OFF $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check: setup
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	@echo "Formatting: every C++ file is as clang-format leaves it."

clean:
	rm -rf $(BUILD) $(BENCH_BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
