# Sourced by the test commands: takes a leading build type (Debug, Release, RelWithDebInfo or
# MinSizeRel; Debug when none) off the arguments and exports it with its build folder: ./build for
# Debug, ./build-<type> otherwise, so two builds never overwrite each other; $OV_BUILD_DIR chooses
# the folder instead. A test build in any type names its hosts privately, so tests that start host
# processes run in parallel; only the kit that ships leaves that switch out.
OV_BUILD_TYPE=Debug
case "${1:-}" in
  Debug|Release|RelWithDebInfo|MinSizeRel) OV_BUILD_TYPE="$1"; shift ;;
esac
if [[ -z "${OV_BUILD_DIR:-}" ]]; then
  if [[ "$OV_BUILD_TYPE" == Debug ]]; then OV_BUILD_DIR=build; else OV_BUILD_DIR="build-${OV_BUILD_TYPE,,}"; fi
fi
export OV_BUILD_TYPE OV_BUILD_DIR OV_HOST_NAME_SWITCH=ON
