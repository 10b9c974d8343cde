# The two commands of the README: `make demo` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Looked up when the build folder is made, after the packages are in (ninja among them).
GENERATOR = $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
# ccache hits across checkouts in different folders (CI clones afresh each run).
export CCACHE_BASEDIR := $(CURDIR)
export CCACHE_NOHASHDIR := true

.PHONY: deps demo-deps build demo-build demo test test-asan test-tsan bench format clean windows windows-test package fuzz

deps:
	@bash scripts/install-deps

# Only what the demo's programs need to build and run.
demo-deps:
	@bash scripts/install-deps --demo

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(QV_TESTS_FLAG) $(CMAKE_FLAGS)

# Every target, tests required: a build folder the demo made (tests left out
# where GoogleTest was missing) is configured again to include them.
build: QV_TESTS_FLAG = -DQV_TESTS=ON
build: deps $(BUILD)/CMakeCache.txt
	@grep -q '^QV_TESTS:STRING=ON$$' $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DQV_TESTS=ON
	cmake --build $(BUILD) -j $(JOBS)

# The demo runs lcu-sim, teammates and server (with the page in web/), built in
# a folder of its own, without tests, optimisation or debug information, one
# source file per library (a unity build): the JSON, Beast and Asio headers
# dominate, and are then read once per library instead of once per file.
# Half the CPU time of one file each, and no flags to change in the tests' build.
# (GCC takes a source file included in another for a header, and warns of its
# classes built on types of an anonymous namespace: not so in a file of its own.)
DEMO_BUILD ?= build-demo

$(DEMO_BUILD)/CMakeCache.txt:
	cmake -S . -B $(DEMO_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="-O0 -Wno-subobject-linkage" \
	  -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=0 -DQV_TESTS=OFF $(CMAKE_FLAGS)

demo-build: demo-deps $(DEMO_BUILD)/CMakeCache.txt
	cmake --build $(DEMO_BUILD) -j $(JOBS) --target lcu-sim teammates server web_files

demo: demo-build
	@bash scripts/demo $(DEMO_BUILD)

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Unit tests again under AddressSanitizer + UndefinedBehaviorSanitizer.
test-asan: deps
	$(MAKE) build BUILD=build-asan CMAKE_FLAGS="-DQV_SANITIZE=address -DQV_WERROR=ON -DCMAKE_BUILD_TYPE=Debug"
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE browser

# Tests that use threads under ThreadSanitizer.
test-tsan: deps
	$(MAKE) build BUILD=build-tsan CMAKE_FLAGS="-DQV_SANITIZE=thread -DQV_WERROR=ON -DCMAKE_BUILD_TYPE=Debug"
	cd build-tsan && ctest --output-on-failure -j $(JOBS) -L threads

# libFuzzer targets (clang, ASan+UBSan) in their own build folder, FUZZ_SECONDS
# each, seeded from fuzz/corpus and the real client answers beside the repo.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
LCU_SAMPLES ?= $(CURDIR)/../shared/lcu-samples

$(FUZZ_BUILD)/CMakeCache.txt:
	cmake -S . -B $(FUZZ_BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DQV_WERROR=ON

fuzz: deps $(FUZZ_BUILD)/CMakeCache.txt
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzz_targets
	bash fuzz/run $(FUZZ_BUILD) $(FUZZ_SECONDS) $(LCU_SAMPLES)

bench: build
	@bash scripts/bench $(BUILD)

format:
	git ls-files '*.cpp' '*.h' | grep -v text_width_table | xargs clang-format -i

# Windows: cross-compiled with mingw-w64 into build-win, tested under Wine.
WIN_BUILD ?= build-win

$(WIN_BUILD)/CMakeCache.txt:
	cmake -S . -B $(WIN_BUILD) $(GENERATOR) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQV_WERROR=ON

windows: deps $(WIN_BUILD)/CMakeCache.txt
	cmake --build $(WIN_BUILD) -j $(JOBS)

# The Windows-only tests run lcu-sim and teammates natively beside Wine.
windows-test: windows $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS) --target lcu-sim teammates wm_close
	JOBS=$(JOBS) bash scripts/windows-test $(WIN_BUILD) $(BUILD) $(BUILD)/artifacts

package: windows
	bash scripts/windows-package $(WIN_BUILD) $(BUILD)/Quorvane-win64.zip

clean:
	rm -rf build build-demo build-asan build-tsan build-win build-fuzz
