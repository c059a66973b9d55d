# Nettle (DES and Base64) for the build machine's token codec and the simulated machine's
# crypto: found once, as the imported target PkgConfig::NETTLE visible to the whole build.
include_guard(GLOBAL)
find_package(PkgConfig REQUIRED)
pkg_check_modules(NETTLE REQUIRED IMPORTED_TARGET GLOBAL nettle)
