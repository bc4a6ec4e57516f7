# The two commands a newcomer needs: `make play` and `make test`.
JOBS ?= $(shell nproc)
RELEASE_DIR := build/release
TEST_DIR := build/test
FUZZ_DIR := build/fuzz
FUZZ_SECONDS ?= 15

.PHONY: play test test-whole build build-test deps bench fuzz package package-check install clean

play: build
	$(RELEASE_DIR)/hurryhome $(ARGS)

test: build-test
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

# The test binary whole, in one process and a shuffled order: state one test leaves behind shows
# here, where ctest's process per test hides it. SEED repeats an order (default: from the commit).
SEED ?= $(shell echo $$(( 0x$$(git rev-parse --short=6 HEAD 2>/dev/null || echo 1) % 99999 + 1 )))
test-whole: build-test
	@echo "hh_tests whole, shuffled with --gtest_random_seed=$(SEED) (make test-whole SEED=$(SEED) repeats it)"
	SDL_AUDIODRIVER=dummy $(TEST_DIR)/tests/hh_tests --gtest_shuffle --gtest_random_seed=$(SEED) --gtest_brief=1

deps:
	@scripts/deps.sh

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_TESTS=OFF > /dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS)

build-test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DHH_SANITIZE=ON -DHH_BENCH=ON > /dev/null
	cmake --build $(TEST_DIR) -j $(JOBS)

# A Debian package of the game, in build/release (see the README's Installing).
package: build
	cd $(RELEASE_DIR) && cpack -G DEB

# The package as Debian checks one: lintian --pedantic must have nothing to say.
package-check: package
	lintian --pedantic -I --fail-on error,warning,info,pedantic $(RELEASE_DIR)/hurryhome_*_amd64.deb

# Installs where desktops look; PREFIX=/usr/local by default.
PREFIX ?= /usr/local
install: build
	cmake --install $(RELEASE_DIR) --prefix $(PREFIX)

bench: deps
	cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DHH_TESTS=OFF > /dev/null
	cmake --build build/bench -j $(JOBS)

# The whole project with clang (so CI proves both compilers take it), then every loader's libFuzzer
# target for FUZZ_SECONDS, all at once.
fuzz: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHH_SANITIZE=ON \
	  -DHH_FUZZ=ON -DHH_BENCH=ON > /dev/null
	cmake --build $(FUZZ_DIR) -j $(JOBS)
	scripts/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf build
