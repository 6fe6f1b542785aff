# The two commands of the README: `make play` and `make test`.
BUILD      ?= build/release
DEBUG_DIR  ?= build/debug
ASAN_DIR   ?= build/asan
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: play test bench debug sanitize torture bootstrap configure build clean format

play: build
	$(BUILD)/app/brightmill

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: bootstrap
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)
	scripts/run-benchmarks $(BUILD)

debug: bootstrap
	cmake -S . -B $(DEBUG_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(DEBUG_DIR) -j $(JOBS)
	ctest --test-dir $(DEBUG_DIR) --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer + UndefinedBehaviorSanitizer (Clang 14).
sanitize: bootstrap
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(ASAN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBRIGHTMILL_SANITIZE=ON -DBRIGHTMILL_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# The store's torture test (kills at random moments of real play) for as long as asked:
#   make torture TORTURE_SECONDS=3600      or      make torture TORTURE_SECONDS=0 TORTURE_ROUNDS=5000
TORTURE_SECONDS ?= 600
TORTURE_ROUNDS  ?= 0
torture: build
	BRIGHTMILL_TORTURE_SECONDS=$(TORTURE_SECONDS) BRIGHTMILL_TORTURE_ROUNDS=$(TORTURE_ROUNDS) \
	  BRIGHTMILL_ASSETS=$(CURDIR)/assets $(BUILD)/tests/test_game --gtest_filter='StoreTorture.*'

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release > /dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
