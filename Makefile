# Azimara: make run | make test | make bench
BUILD ?= build
BENCH_BUILD ?= build-bench
JOBS ?= $(shell nproc)
SAMPLE ?= SampData/Bearings.azi

.PHONY: all setup configure build run test bench format clean

all: build

setup:
	@bash scripts/setup.sh

configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	@bash scripts/run.sh $(BUILD) $(SAMPLE)

test: build
	@cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

bench: setup
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target azi_bench
	@$(BENCH_BUILD)/bench/azi_bench --benchmark_out=$(BENCH_BUILD)/bench-results.json --benchmark_out_format=json
	@echo "Results: $(BENCH_BUILD)/bench-results.json"

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BENCH_BUILD)
