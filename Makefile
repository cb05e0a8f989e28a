# The two commands of the README: `make run` and `make test`.
JOBS ?= $(shell nproc)
SETTINGS ?=

.PHONY: run test deps build-release build-ci bench clean

deps:
	@scripts/install-deps.sh

build-release: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

run: build-release
	./build/release/tessarine $(if $(SETTINGS),--settings $(SETTINGS),)

build-ci: deps
	cmake --preset ci
	cmake --build --preset ci -j $(JOBS)

test: build-ci
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --preset ci -j $(JOBS)

bench: build-release
	@for b in build/release/bench/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
