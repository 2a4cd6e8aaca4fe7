# Front door: `make run` starts the window, `make test` runs the whole suite.
# Both install the missing Debian packages first (apt-get, through sudo when not root).

BUILD      ?= build
SANITIZE   ?= build-sanitize
BENCH      ?= build-bench
JOBS       ?= $(shell n=$$(nproc); [ $$n -gt 8 ] && n=8; echo $$n)
CMAKE_GEN  := -G Ninja

.PHONY: setup build run test bench sanitize format format-check install clean

setup:
	@tools/install-packages tools/build-packages.txt tools/test-packages.txt
	@tools/ensure-locale

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release

build: setup $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

run: build
	$(BUILD)/src/ui/schnittpunkt

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

sanitize: setup
	cmake -S . -B $(SANITIZE) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSCHNITTPUNKT_SANITIZE=ON
	cmake --build $(SANITIZE) -j $(JOBS)
	cd $(SANITIZE) && \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tools/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  ctest --output-on-failure -j $(JOBS)

bench: setup
	@tools/install-packages tools/bench-packages.txt
	@tools/fetch-exprtk $(BENCH)/peers
	cmake -S . -B $(BENCH) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Release -DSCHNITTPUNKT_BUILD_BENCH=ON -DSCHNITTPUNKT_BUILD_TESTS=OFF
	cmake --build $(BENCH) -j $(JOBS)
	bench/run $(BENCH)

# Every C++ file of the tree, as git knows it, through Debian 12's clang-format.
FORMATTED = git ls-files '*.cpp' '*.h'

format:
	@tools/install-packages tools/format-packages.txt
	$(FORMATTED) | xargs clang-format-14 -i

format-check:
	@tools/install-packages tools/format-packages.txt
	$(FORMATTED) | xargs clang-format-14 --dry-run --Werror

install: build
	cmake --install $(BUILD)

clean:
	rm -rf $(BUILD) $(SANITIZE) $(BENCH) build-pkg build-fuzz

.PHONY: fuzz package

# Every libFuzzer target for FUZZ_SECONDS (default 60) each, with ASan and UBSan, in build-fuzz/.
fuzz: setup
	@tools/install-packages tools/fuzz-packages.txt
	CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DSCHNITTPUNKT_BUILD_FUZZ=ON -DSCHNITTPUNKT_BUILD_TESTS=OFF
	cmake --build build-fuzz --target fuzzers -j $(JOBS)
	fuzz/run build-fuzz $(or $(FUZZ_SECONDS),60)

# The Debian packages (source and binary) from debian/ in build-pkg/, the suite run as part of
# the build (DEB_BUILD_OPTIONS=nocheck skips it), then lintian and the check of the package.
package: setup
	@tools/install-packages tools/packaging-packages.txt
	tools/build-package build-pkg $(JOBS)
	tests/package/check_package.sh build-pkg "$$(dpkg-parsechangelog -S Version)" build-pkg/package-check
