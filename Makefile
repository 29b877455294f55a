# Chipsmith: make run (build and open the editor), make test (build with sanitizers and run
# every test), make bench, make build, make fuzz (FUZZ_SECONDS, FUZZ_WORKERS), make install
# (PREFIX, default /usr/local).
BUILD_DIR ?= build
TEST_DIR ?= build-test
BENCH_DIR ?= build-bench
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 1800
FUZZ_WORKERS ?= 1
PREFIX ?= /usr/local
GENERATOR := -G Ninja

.PHONY: deps build run install test bench fuzz clean

deps:
	@./scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCHIPSMITH_TESTS=OFF >/dev/null
	@cmake --build $(BUILD_DIR)

run: build
	./$(BUILD_DIR)/bin/chipsmith

install: build
	@cmake --install $(BUILD_DIR) --prefix $(PREFIX)

test: deps
	@cmake -S . -B $(TEST_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DCHIPSMITH_SANITIZE=ON >/dev/null
	@cmake --build $(TEST_DIR)
	@./scripts/run-tests.sh $(TEST_DIR)

bench: deps
	@cmake -S . -B $(BENCH_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=Release -DCHIPSMITH_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_DIR) --target benchmarks chipsmith-cli chipsmith-bench-projects
	@for b in $(BENCH_DIR)/bin/bench_*; do [ -x "$$b" ] && "$$b" || exit 1; done
	@./bench/cli-bench.sh $(BENCH_DIR)

# Outside the default build: clang with libFuzzer, ASan and UBSan.
fuzz: deps
	@./scripts/install-deps.sh fuzz
	@cmake -S . -B $(FUZZ_DIR) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DCHIPSMITH_FUZZ=ON -DCHIPSMITH_TESTS=OFF -DCHIPSMITH_GUI=OFF -DCHIPSMITH_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --target chip_files_fuzzer
	@./scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_WORKERS)

clean:
	rm -rf $(BUILD_DIR) $(TEST_DIR) $(BENCH_DIR) $(FUZZ_DIR)
