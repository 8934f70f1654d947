# Entry points for a fresh Debian machine: `make run` and `make test`.
BUILD   ?= build
DIST    := dist/Tarnwick
JOBS    ?= $(shell nproc)
DEPS     = $(shell scripts/deps.sh --prefix-only)

.PHONY: deps configure build test dist run bench clean

# On a set-up machine this is a quick check that needs no root and asks no
# package tool (scripts/deps.sh says what it would do otherwise).
deps:
	@scripts/deps.sh >/dev/null

# CMake is run here only for a new build folder or new arguments; after that
# the build reruns it itself when a CMakeLists.txt or the dependency cache's
# versions change. BUILD_TESTING=OFF builds the program without the tests
# (make dist BUILD_TESTING=OFF); CMAKE_ARGS passes more.
BUILD_TESTING ?= ON
CONFIGURE_ARGS = -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DTARNWICK_DEPS=$(DEPS) \
  -DBUILD_TESTING=$(BUILD_TESTING) $(CMAKE_ARGS)
configure: deps
	@if [ ! -f $(BUILD)/CMakeCache.txt ] || [ "$$(cat $(BUILD)/.configure-args 2>/dev/null)" != '$(CONFIGURE_ARGS)' ]; then \
	  mkdir -p $(BUILD); \
	  cmake -S . -B $(BUILD) $(CONFIGURE_ARGS) >$(BUILD)/configure.log 2>&1 || { cat $(BUILD)/configure.log; exit 1; }; \
	  echo '$(CONFIGURE_ARGS)' >$(BUILD)/.configure-args; \
	fi

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

dist: build
	@rm -rf $(DIST)
	@cmake --install $(BUILD) --prefix $(DIST) >/dev/null
	@echo "program folder: $(DIST)"

# A test that fails is run again (up to three runs): Wine's X11 driver now and
# then ends a process on a stray X error under parallel load. The summary
# names the tests that passed only on a retry.
test: build dist
	@scripts/with-wine.sh scripts/run-tests.sh $(BUILD) $(JOBS)

run: dist
	@scripts/run-editor.sh $(DIST)

# Ours runs from the program folder as shipped; the bench itself turns the
# CPU latency holder on and off, so the session holds nothing.
bench: dist
	@TARNWICK_IDLE_LATENCY=1 scripts/with-wine.sh scripts/bench.sh $(BUILD)

clean:
	rm -rf $(BUILD) dist
