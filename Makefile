# Wraps the CMake presets: `make play` runs the game, `make test` the tests, `make bench` the benchmarks.
JOBS ?= $(shell nproc)
TEST_PRESET ?= debug
ARGS ?=

.PHONY: setup play test bench build release debug clean

setup:
	@scripts/setup

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset $(TEST_PRESET) >/dev/null
	@cmake --build --preset $(TEST_PRESET) -j $(JOBS)

build: release

# The window when there is a display, the autopilot when there is none.
play: release
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		build/release/tater play $(ARGS); \
	else \
		build/release/tater run --bot --until-complete $(ARGS); \
	fi

test: debug
	@ctest --preset $(TEST_PRESET) -j $(JOBS)

bench: release
	@build/release/tater_bench $(ARGS)

clean:
	@rm -rf build
