# Wraps the CMake presets: `make play` runs the game, `make test` the tests, `make test-quick` the tests
# without the long end-to-end ones and the robustness campaign, `make bench` the benchmarks,
# `make install PREFIX=DIR` installs, `make package` builds a Debian package.
JOBS ?= $(shell nproc)
TEST_PRESET ?= debug
ARGS ?=
PREFIX ?= /usr/local

.PHONY: setup play game test test-quick bench build release debug install package clean

setup:
	@scripts/setup

release: setup
	@cmake --preset release >/dev/null
	@cmake --build --preset release -j $(JOBS)

debug: setup
	@cmake --preset $(TEST_PRESET) >/dev/null
	@cmake --build --preset $(TEST_PRESET) -j $(JOBS)

build: release

# Only the game, quietly: its build log is shown when the build fails. The build regenerates itself
# when the CMake files change, so configuring once is enough.
game: setup
	@[ -f build/release/CMakeCache.txt ] || cmake --preset release >/dev/null
	@[ -x build/release/tater ] || echo "make play: building the game (the first time takes a few minutes)"
	@cmake --build --preset release -j $(JOBS) --target tater >build/release/game-build.log 2>&1 || \
		{ cat build/release/game-build.log; exit 1; }

# The window when there is a display, the autopilot when there is none.
play: game
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
		build/release/tater play $(ARGS); \
	else \
		echo "make play: no display, so the autopilot plays the chain of franchises from its own save"; \
		build/release/tater run --bot --until-complete $(ARGS); \
	fi

test: debug
	@ctest --preset $(TEST_PRESET) -j $(JOBS)

test-quick: debug
	@ctest --preset $(TEST_PRESET) -j $(JOBS) -LE "long|robustness"

# Medians of five runs of each benchmark, then the speed table; the load is printed first since the
# machine may be shared. ARGS adds options (--benchmark_filter=Tweens).
BENCH_REPETITIONS ?= 5
bench: release
	@uptime
	@build/release/tater_bench --benchmark_repetitions=$(BENCH_REPETITIONS) --benchmark_report_aggregates_only=true $(ARGS)

install: game
	@cmake --install build/release --prefix $(PREFIX)

# The .deb lands in build/release; install it with `apt install ./build/release/tater-harbor_*.deb`.
package: game
	@cd build/release && cpack -G DEB

clean:
	@rm -rf build
