# Thin wrapper over CMake. `make run` installs what the build needs, builds the program alone and
# starts it; `make test` installs what the tests need, builds everything with warnings as errors
# and runs every test. tools/deps.sh installs only what is missing.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# More cmake options for make test, such as CMAKE_ARGS=-DCMAKE_BUILD_TYPE=Release.
CMAKE_ARGS ?=

PREFIX ?= /usr/local

.PHONY: all build program run install deb test golden test-sanitize fuzz bench bench-verbose pictures web clean

all: build

# The whole tree: the program, its tests, tools and benchmarks.
build:
	tools/deps.sh test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)

# Just the program. A build directory made here has no tests and needs no GoogleTest; one that
# `make test` made keeps its tests.
program:
	tools/deps.sh build
	test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS) --target quorlix

run: program
	$(BUILD)/quorlix

# The program (stripped of its debug information, as the package has it), its manual page and its
# licence under PREFIX, inside DESTDIR when that is set.
install: program
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)" --strip

# The Debian package, quorlix_VERSION_ARCH.deb in the build directory.
deb: program
	tools/deps.sh package
	cd $(BUILD) && cpack -G DEB

test:
	tools/deps.sh test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON -DQUORLIX_WERROR=ON $(CMAKE_ARGS)
	cmake --build $(BUILD) -j $(JOBS)
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The golden screens (tests/golden/*.txt) written again from the program as it now draws them:
# run after a change meant to alter a screen, and review `git diff tests/golden` before committing.
golden:
	tools/deps.sh test
	cmake -S . -B $(BUILD) -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS) --target quorlix_tests
	QUORLIX_WRITE_GOLDEN=1 $(BUILD)/tests/quorlix_tests --gtest_brief=1

# The whole suite again with AddressSanitizer and UBSan, which stop at the first report.
test-sanitize:
	tools/deps.sh test
	cmake -S . -B build-sanitize -DQUORLIX_SANITIZE=ON -DQUORLIX_WERROR=ON
	cmake --build build-sanitize -j $(JOBS)
	ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# The libFuzzer targets (clang), each run for FUZZ_SECONDS from the seed corpus in fuzz/corpus.
FUZZ_SECONDS ?= 10
fuzz:
	tools/deps.sh ci
	CXX=clang++ cmake -S . -B build-fuzz -DQUORLIX_FUZZ=ON -DBUILD_TESTING=OFF
	cmake --build build-fuzz -j $(JOBS) --target fuzz_field fuzz_settings fuzz_menu fuzz_input
	for t in field settings menu input; do \
	  mkdir -p build-fuzz/corpus/$$t && \
	  build-fuzz/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -artifact_prefix=build-fuzz/ \
	    build-fuzz/corpus/$$t fuzz/corpus/$$t || exit 1; \
	done

# The cost of the program to a terminal, beside a bare ncurses program doing the same drawing and
# the fewest bytes any program could send, and the browser page's size and times; bench-verbose
# also prints every key's output and that minimum, decoded.
bench: build
	$(BUILD)/bench/quorlix_bench $(BUILD)
	-tests/web/run.sh $(BUILD) $(BUILD)/tools/quorlix_screens --bench

bench-verbose: build
	$(BUILD)/bench/quorlix_bench --verbose $(BUILD)

# The README's pictures (doc/*.svg), drawn from the program's own screens, and the browser page's
# (doc/web.png, and on a phone and a tablet doc/web-phone.png, doc/web-tablet.png), taken by
# headless Chromium: run after changing them.
pictures: build
	tools/pictures.sh $(BUILD)/tools/quorlix_screens doc
	tests/web/run.sh $(BUILD) $(BUILD)/tools/quorlix_screens --picture doc/web.png --write-picture
	tests/web/run.sh $(BUILD) $(BUILD)/tools/quorlix_screens --touch --pictures doc --write-pictures

# The program as one page for a browser: build-web/quorlix.html (emscripten).
web:
	tools/deps.sh web
	JOBS=$(JOBS) tools/web.sh build-web

clean:
	rm -rf $(BUILD) build-web
