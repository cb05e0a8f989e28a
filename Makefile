# The two commands of the README: `make run` and `make test`; `make fuzz` runs the fuzz targets.
JOBS ?= $(shell nproc)
SETTINGS ?=
ARGS ?=
FUZZ_SECONDS ?= 60
FUZZ_TARGETS ?=

.PHONY: run test test-busy deps build-release build-ci bench build-fuzz fuzz fuzz-merge clean

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build-release
	./build/release/tessarine $(if $(SETTINGS),--settings $(SETTINGS),) $(ARGS)

build-ci: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)

test: build-ci
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --preset ci -j $(JOBS)

# The same suite with more busy processes than cores (scripts/test-busy.sh).
test-busy: build-ci
	TEST_JOBS=$(JOBS) scripts/test-busy.sh ci

build-fuzz: deps
	cmake --preset fuzz
	cmake --build --preset fuzz -j $(JOBS)

fuzz: build-fuzz
	scripts/fuzz.sh run $(FUZZ_SECONDS) $(FUZZ_TARGETS)

fuzz-merge: build-fuzz
	scripts/fuzz.sh merge $(FUZZ_TARGETS)

bench: build-release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
