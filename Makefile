# Entry points: `make run` and `make test` (see README.md).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DEMO_FILE := $(BUILD_DIR)/examples/demo.vok5

SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

.PHONY: all deps configure build run test gallery bench sanitize fuzz po-template package package-test clean

all: build

deps:
	@scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/wortholm5 $(abspath $(DEMO_FILE))

test: build
	cd $(BUILD_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS)

gallery: build
	cmake --build $(BUILD_DIR) --target gallery

# The Debian package, $(BUILD_DIR)/wortholm5_<version>_<architecture>.deb, and its
# check: fields, files, validators, lintian, the programs run from an unpacked copy.
package: build
	cmake --build $(BUILD_DIR) --target package

package-test: package
	tests/package/check-package.sh $(BUILD_DIR)

# Template of every interface text for translators (build/wortholm5.pot).
po-template: build
	cmake --build $(BUILD_DIR) --target po-template

# One table for the whole program (also written to $(BUILD_DIR)/bench/results.md);
# exits non-zero when a row missed its target.
bench: build
	@bench/run-all.sh $(BUILD_DIR)

# The whole suite built with AddressSanitizer and UndefinedBehaviorSanitizer in
# a build folder of its own.
sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWORTHOLM_SANITIZE=ON -DWORTHOLM_BUILD_BENCH=OFF \
	  -DWORTHOLM_BUILD_GALLERY=OFF >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

# libFuzzer targets (clang) in a build folder of their own, each run for
# FUZZ_SECONDS on its seeds; FUZZ_TARGETS picks some ("csv ini").
fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DWORTHOLM_FUZZ=ON -DWORTHOLM_BUILD_TESTS=OFF -DWORTHOLM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_DIR) --target fuzz_targets -j $(JOBS)
	fuzz/run-fuzzers.sh $(FUZZ_DIR) $(FUZZ_SECONDS) $(FUZZ_TARGETS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR)
