# Sourced by the build scripts: a new build folder is configured with clang, which compiles the kit
# about a third faster than GCC. $CC and $CXX choose another; a folder configured before keeps the
# compiler it was configured with.
export CC="${CC:-clang}" CXX="${CXX:-clang++}"
