# The two commands of the README: `make play` and `make test`.
BUILD      ?= build/release
DEBUG_DIR  ?= build/debug
ASAN_DIR   ?= build/asan
FUZZ_DIR   ?= build/fuzz
FUZZ_SECONDS ?= 300
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja

.PHONY: play test bench balance package debug sanitize fuzz fuzz-build fuzz-if-clang torture messages bootstrap configure build clean format

play: build
	$(BUILD)/app/brightmill

test: build fuzz-if-clang
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: bootstrap
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(BUILD) -j $(JOBS)
	scripts/run-benchmarks $(BUILD)

# The balance report: both simulator strategies through all five worlds, docs/balance.md and
# its charts redrawn (Debian's matplotlib, hence Debian's interpreter).
PYTHON ?= /usr/bin/python3
balance: build
	@scripts/bootstrap balance
	$(PYTHON) scripts/balance $(BUILD)/app/brightmill

# A Debian package of the release build: build/release/packages/brightmill_<version>_<arch>.deb
package: build
	@scripts/bootstrap package
	cd $(BUILD) && cpack -G DEB

debug: bootstrap
	cmake -S . -B $(DEBUG_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(DEBUG_DIR) -j $(JOBS)
	ctest --test-dir $(DEBUG_DIR) --output-on-failure -j $(JOBS)

# The whole suite under AddressSanitizer + UndefinedBehaviorSanitizer (Clang 14).
sanitize: bootstrap
	CC=clang-14 CXX=clang++-14 cmake -S . -B $(ASAN_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DBRIGHTMILL_SANITIZE=ON -DBRIGHTMILL_BENCH=OFF
	cmake --build $(ASAN_DIR) -j $(JOBS)
	ctest --test-dir $(ASAN_DIR) --output-on-failure -j $(JOBS)

# libFuzzer harnesses under fuzz/, each run for FUZZ_SECONDS (at most 4 at a time).
fuzz: fuzz-build
	scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS) 4

fuzz-build: bootstrap
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_DIR) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Fuzz -DBRIGHTMILL_FUZZ=ON -DBRIGHTMILL_TESTS=OFF -DBRIGHTMILL_BENCH=OFF > /dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers

# `make test` runs a few seconds of each harness (the fuzz.smoke test) when clang-14 is there.
fuzz-if-clang: bootstrap
	@if command -v clang++-14 > /dev/null; then $(MAKE) --no-print-directory fuzz-build; \
	else echo "fuzz: clang-14 is not installed; the harnesses are not built and fuzz.smoke is skipped"; fi

# The store's torture test (kills at random moments of real play) for as long as asked:
#   make torture TORTURE_SECONDS=3600      or      make torture TORTURE_SECONDS=0 TORTURE_ROUNDS=5000
TORTURE_SECONDS ?= 600
TORTURE_ROUNDS  ?= 0
torture: build
	BRIGHTMILL_TORTURE_SECONDS=$(TORTURE_SECONDS) BRIGHTMILL_TORTURE_ROUNDS=$(TORTURE_ROUNDS) \
	  BRIGHTMILL_ASSETS=$(CURDIR)/assets $(BUILD)/tests/test_game --gtest_filter='StoreTorture.*'

# The catalogue template (assets/i18n/brightmill.pot) gathered again from the code, the
# layouts and the tables, and merged into every translation (new texts come in untranslated,
# changed ones as fuzzy guesses; docs/languages.md).
messages: build
	$(BUILD)/i18n/brightmill-messages . assets/i18n/brightmill.pot
	@for po in assets/i18n/*.po; do msgmerge --quiet --update --backup=off "$$po" assets/i18n/brightmill.pot; done

bootstrap:
	@scripts/bootstrap

configure: bootstrap
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DBRIGHTMILL_FUZZ_DIR=$(abspath $(FUZZ_DIR)) > /dev/null

build: configure
	cmake --build $(BUILD) -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
