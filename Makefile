# Hoop Street: the two commands a fresh Debian 12 machine needs are `make run` and `make test`.
BUILD       := build
ASAN_BUILD  := build/asan
JOBS        ?= $(shell nproc)
CONFIGURE   := -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test test-main test-asan bench clean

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
# then the unit tests again under AddressSanitizer + UndefinedBehaviorSanitizer.
test: test-main test-asan

test-main: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 600

$(ASAN_BUILD)/build.ninja:
	cmake -S . -B $(ASAN_BUILD) $(CONFIGURE) -DHS_SANITIZE=ON -DHS_TESTS_ONLY=ON

test-asan: deps $(ASAN_BUILD)/build.ninja
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS) -L unit --timeout 900

bench: build
	scripts/run-benchmarks $(BUILD)

clean:
	rm -rf $(BUILD)
