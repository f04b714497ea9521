# The Debian package: `cpack -G DEB` in the build folder (or scripts/package.sh) packs what
# cmake --install puts under /usr. The library dependencies come from dpkg-shlibdeps.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quantora)
set(CPACK_PACKAGE_VENDOR "The Quantora developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "calculator programmed in a small formula language")
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "The Quantora developers")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# CPack writes the summary as the first line of the control file's description and this text,
# indented, below it (an empty line becomes " ."). No semicolons or double quotes: CPack would
# take them apart.
set(CPACK_PACKAGE_DESCRIPTION "Quantora is a desktop calculator that is programmed in a small formula
language instead of being driven by a keypad. You write sentences such as
a = 2^3 and hex: b = a * 2, press Calculate, and get one aligned block of
results: numbers in decimal or in a base and word size of your choice,
statistics, dates, vectors and matrices, complex numbers, series, products,
integrals, equation roots and plotted curves.

The package holds the window (quantora) and the command-line calculator for
scripts (quantora-calc), with the help file, manual pages and bash completion.

Licence: MIT, see /usr/share/doc/quantora/LICENSE.")

include(CPack)
