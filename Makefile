# Hoop Street: the two commands a fresh Debian 12 machine needs are `make run` and `make test`.
BUILD       := build
ASAN_BUILD  := build/asan
FUZZ_BUILD  := build/fuzz
# Seconds per fuzz target: `make fuzz`, and the short run within `make test`.
FUZZ_SECONDS      ?= 60
FUZZ_TEST_SECONDS ?= 4
JOBS        ?= $(shell nproc)
# Unity builds compile eight sources as one (about twice as fast from scratch); UNITY=OFF
# compiles file by file, quicker to rebuild after a one-file edit.
UNITY       ?= ON
CONFIGURE   := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=$(UNITY) -DCMAKE_UNITY_BUILD_BATCH_SIZE=8
# The sanitizer build keeps asserts and line numbers but compiles about twice as fast as -O2 -g.
ASAN_FLAGS  := -O1 -g1

.PHONY: all deps build run test test-main test-asan test-fuzz fuzz fuzz-build bench soak install uninstall clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CONFIGURE)

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/bin/hoopstreet

# Everything: the normal build's tests (unit, headless game, windowed smoke under xvfb-run),
# then the unit tests again under AddressSanitizer + UndefinedBehaviorSanitizer, then a short
# fuzzing run of the save format from the seed corpus in the repository.
test: test-main test-asan test-fuzz

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CONFIGURE) -DHS_SANITIZE=ON -DHS_TESTS_ONLY=ON \
		"-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=$(ASAN_FLAGS)" "-DCMAKE_C_FLAGS_RELWITHDEBINFO=$(ASAN_FLAGS)"

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L unit --timeout 900

# The save-format fuzzers: libFuzzer with ASan + UBSan from clang 14, in a tree of their own.
$(FUZZ_BUILD)/build.ninja:
	cmake -S fuzz -B $(FUZZ_BUILD) $(CONFIGURE) -DCMAKE_CXX_COMPILER=clang++-14

fuzz-build: deps $(FUZZ_BUILD)/build.ninja
	cmake --build $(FUZZ_BUILD) -j $(JOBS)

test-fuzz: fuzz-build
	fuzz/run-fuzzers --fresh $(FUZZ_BUILD) $(FUZZ_TEST_SECONDS)

# Longer runs keep their working corpus in build/fuzz/corpus between runs.
fuzz: fuzz-build
	fuzz/run-fuzzers $(FUZZ_BUILD) $(FUZZ_SECONDS)

bench: build
	scripts/run-benchmarks $(BUILD)

# Crash trials of the save code: the tool saving as fast as it can is killed with SIGKILL
# 1,000 times at seeded random moments (`make test` does a few dozen); after each kill the next
# load must give the last or the one-before-last save. Prints the count. SOAK_SEED picks the moments.
SOAK_TRIALS ?= 1000
SOAK_SEED   ?= 20270305
soak: build
	HS_CRASH_TRIALS=$(SOAK_TRIALS) HS_CRASH_SEED=$(SOAK_SEED) \
		$(BUILD)/tests/hs_profile_file_app_tests --gtest_filter='CrashTrials.*'

# The programs in PREFIX/bin, the assets in PREFIX/share/hoopstreet, the icons, menu entry and
# metainfo in PREFIX/share; DESTDIR stages it all in a folder (packaging). `make uninstall` with the
# same PREFIX and DESTDIR removes what the install put in place.
PREFIX      ?= /usr/local
STAGE       := $(if $(DESTDIR),$(abspath $(DESTDIR)))
CHECK_PREFIX = $(if $(filter /%,$(PREFIX)),,$(error PREFIX must be an absolute path, not "$(PREFIX)"))

install: build
	$(CHECK_PREFIX)
	DESTDIR="$(STAGE)" cmake --install $(BUILD) --prefix "$(PREFIX)"

uninstall:
	$(CHECK_PREFIX)
	DESTDIR="$(STAGE)" cmake -DBUILD="$(abspath $(BUILD))" -DPREFIX="$(PREFIX)" -P cmake/Uninstall.cmake

clean:
	rm -rf $(BUILD)
