#!/bin/sh
# Configures one folder again and again, as a developer and scripts/test.sh do, and checks after each
# configure which test switches (host name, AI service) the build has.
#   test-switches.sh <cmake> <source folder>
set -eu
cmake="$1"
source="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failed=0

# step <folder> <expected "HOST AI"> <cmake arguments...>
step() {
  folder="$work/$1"; expected="$2"; shift 2
  "$cmake" -S "$source/tests/buildconfig/switches" -B "$folder" -DOV_SOURCE_DIR="$source" "$@" >/dev/null
  got="$(cat "$folder/switches.txt")"
  if [ "$got" != "$expected" ]; then
    echo "FAILED: $folder after $*: switches '$got', expected '$expected'"
    failed=1
  fi
}

# Each type's own default.
step fresh "ON ON" -DCMAKE_BUILD_TYPE=Debug
step fresh "OFF OFF" -DCMAKE_BUILD_TYPE=Release
step fresh "ON ON" -DCMAKE_BUILD_TYPE=Debug
# A switch given for a Debug build does not follow the folder into Release.
step given "ON ON" -DCMAKE_BUILD_TYPE=Debug -DOV_HOST_NAME_SWITCH=ON
step given "OFF OFF" -DCMAKE_BUILD_TYPE=Release
step given "OFF OFF"
# A test build of the release type, as scripts/test.sh Release makes, keeps its switch when
# configured again without it (a build that re-runs its configure), until the type changes.
step release-test "ON OFF" -DCMAKE_BUILD_TYPE=Release -DOV_HOST_NAME_SWITCH=ON
step release-test "ON OFF"
step release-test "ON ON" -DCMAKE_BUILD_TYPE=Debug
step release-test "OFF OFF" -DCMAKE_BUILD_TYPE=Release
# A switch turned off is kept off in its type, and forgotten in another.
step off "ON OFF" -DCMAKE_BUILD_TYPE=Debug -DOV_AI_SERVICE_SWITCH=OFF
step off "ON OFF"
step off "OFF OFF" -DCMAKE_BUILD_TYPE=RelWithDebInfo
step off "ON ON" -DCMAKE_BUILD_TYPE=Debug
exit "$failed"
