# Two commands a newcomer needs: `make run` and `make test`. Each installs what is missing first.
BUILD ?= build
PACKAGE_BUILD ?= build-pkg
# More CMake arguments for the package build; CI turns warnings into errors there.
PACKAGE_CMAKE_ARGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)

.PHONY: all deps build run test bench fuzz package format clean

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

# The Debian package, didirade_<version>_<architecture>.deb in this folder: built under /usr with
# Debian's release flags, in a folder of its own.
package: export DEB_BUILD_MAINT_OPTIONS = hardening=+all
package: deps
	@scripts/install-deps package
	@cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DDIDIRADE_BUILD_BENCH=OFF \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CXXFLAGS) $$(dpkg-buildflags --get CPPFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)" $(PACKAGE_CMAKE_ARGS) >/dev/null
	@cmake --build $(PACKAGE_BUILD) -j $(JOBS) -- --no-print-directory
	@rm -f $(PACKAGE_BUILD)/didirade_*.deb
	@cd $(PACKAGE_BUILD) && cpack -G DEB
	@cp $(PACKAGE_BUILD)/didirade_*.deb .

format:
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	@rm -rf $(BUILD)
