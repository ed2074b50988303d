# Entry points: `make run` and `make test` (see README.md).
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
DEMO_FILE := $(BUILD_DIR)/examples/demo.vok5

SANITIZE_DIR ?= build-sanitize

.PHONY: all deps configure build run test gallery bench sanitize po-template clean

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
	@cmake -S . -B $(SANITIZE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DWORTHOLM_SANITIZE=ON -DWORTHOLM_BUILD_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_DIR) -j $(JOBS)
	cd $(SANITIZE_DIR) && QT_QPA_PLATFORM=offscreen SDL_AUDIODRIVER=dummy \
	  ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR)
