# Two commands a newcomer needs: `make run` and `make test`. Each installs what is missing first.
BUILD ?= build
PACKAGE_BUILD ?= build-pkg
# The library, the programs and their tests built as the package is, for CI.
PACKAGER_TEST_BUILD ?= build-packager
# More CMake arguments for the package build; CI turns warnings into errors there.
PACKAGE_CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# The Windows build: MinGW-w64 cross compilers, with GoogleTest built for Windows in its gtest/.
WINDOWS_BUILD ?= build-windows
WINDOWS_GTEST = $(abspath $(WINDOWS_BUILD))/gtest

.PHONY: all deps build run test bench fuzz package packager-test windows-configure windows-test \
	windows-package format clean

all: build

deps:
	@scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDIDIRADE_WERROR=ON >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) -- --no-print-directory

run: build
	@scripts/run $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@$(BUILD)/bench/didirade_bench

# Ten minutes per fuzz target, in its own build folder (build-fuzz, with clang).
fuzz:
	@scripts/fuzz 600

# The Debian package, didirade_<version>_<architecture>.deb in this folder: built under /usr in a
# folder of its own, with no build type, so that the optimisation and hardening flags are
# dpkg-buildflags' alone (DEB_BUILD_OPTIONS=noopt holds), and with the compiler's command lines in
# the log, for blhc. Only what the package holds is built: no tests, no benchmarks.
DEB_FLAGS = -DCMAKE_BUILD_TYPE=None \
	-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
	-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	@scripts/install-deps package
	@cmake -S . -B $(PACKAGE_BUILD) $(DEB_FLAGS) -DCMAKE_INSTALL_PREFIX=/usr \
		-DDIDIRADE_BUILD_BENCH=OFF -DDIDIRADE_BUILD_TESTS=OFF $(PACKAGE_CMAKE_ARGS) >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) --verbose
	@rm -f $(PACKAGE_BUILD)/didirade_*.deb
	@cd $(PACKAGE_BUILD) && cpack -G DEB
	@cp $(PACKAGE_BUILD)/didirade_*.deb .

# Everything with the package's flags and warnings as errors, and every test run: a warning or a
# fault that Debian's flags bring out must show here, not in a packager's build.
packager-test: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
packager-test: deps
	@scripts/install-deps package
	@cmake -S . -B $(PACKAGER_TEST_BUILD) $(DEB_FLAGS) -DDIDIRADE_BUILD_BENCH=OFF \
		-DDIDIRADE_WERROR=ON >/dev/null
	@cmake --build $(PACKAGER_TEST_BUILD) -j $(JOBS) -- --no-print-directory
	@ctest --test-dir $(PACKAGER_TEST_BUILD) --output-on-failure -j $(JOBS)

# Both programs for 64-bit Windows, in $(WINDOWS_BUILD), against Qt built for Windows from Debian's
# source (cached outside the work tree); the tests run under Wine in a Wine prefix of their own
# that is thrown away afterwards.
windows-configure:
	@scripts/install-deps windows
	@scripts/build-gtest-windows $(WINDOWS_GTEST)
	@qt=$$(scripts/build-qt-mingw) || exit 1; \
	cmake -S . -B $(WINDOWS_BUILD) --toolchain $(CURDIR)/cmake/mingw-w64-x86_64.cmake \
		-DCMAKE_BUILD_TYPE=Release -DDIDIRADE_WERROR=ON -DDIDIRADE_BUILD_UI=ON -DDIDIRADE_BUILD_BENCH=OFF \
		-DCMAKE_PREFIX_PATH="$(WINDOWS_GTEST);$$qt" -DQT_HOST_PATH=/usr \
		-DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake >/dev/null

windows-test: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) -- --no-print-directory
	@scripts/wine-session ctest --test-dir $(WINDOWS_BUILD) --output-on-failure -j $(JOBS)

# In this folder: didirade-convert-<version>-windows-x86_64.zip, the converter alone with its notes,
# and didirade-<version>-windows-x86_64.zip, both programs with the Qt they load.
windows-package: windows-configure
	@cmake --build $(WINDOWS_BUILD) -j $(JOBS) --target didirade-convert didirade -- \
		--no-print-directory
	@qt=$$(scripts/build-qt-mingw) || exit 1; scripts/windows-package $(WINDOWS_BUILD) "$$qt"

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

# Every build folder made here and by CI (the sanitizers' and the fuzzers' too).
clean:
	@rm -rf $(BUILD) $(WINDOWS_BUILD) $(PACKAGE_BUILD) $(PACKAGER_TEST_BUILD) build-sanitize \
		build-fuzz
