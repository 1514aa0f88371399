# C++20 has no trigraphs, so a wildcard such as "????????-??????" needs no warning.
set(OV_WARNINGS -Wall -Wextra -Wno-unused-parameter -Wno-missing-field-initializers -Wno-trigraphs)
# Batched sources include each file into another, and GCC then takes a fixture in a file's
# anonymous namespace for one declared in a header.
if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  list(APPEND OV_WARNINGS -Wno-subobject-linkage)
endif()

# The platform layer: shared by the kit and the host stand-in, so both agree on folders.
function(ov_add_platform_library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/platform/*.cpp)
  add_library(ov_platform STATIC ${sources})
  target_include_directories(ov_platform PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ov_platform PUBLIC ov_juce)
  target_compile_options(ov_platform PRIVATE ${OV_WARNINGS})
  if(OV_HOST_NAME_SWITCH)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/platform/Platform.cpp
      TARGET_DIRECTORY ov_platform PROPERTIES COMPILE_DEFINITIONS OV_HOST_NAME_SWITCH=1)
  endif()
endfunction()

# All kit code except main(): app, core, host link, UI and products.
function(ov_add_kit_library)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
    ${PROJECT_SOURCE_DIR}/app/*.cpp
    ${PROJECT_SOURCE_DIR}/core/*.cpp
    ${PROJECT_SOURCE_DIR}/hostlink/*.cpp
    ${PROJECT_SOURCE_DIR}/ui/*.cpp
    ${PROJECT_SOURCE_DIR}/products/*.cpp)
  list(FILTER sources EXCLUDE REGEX ".*/app/Main\\.cpp$")
  add_library(ov_kit STATIC ${sources})
  target_include_directories(ov_kit PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(ov_kit PUBLIC ov_platform ov_juce ov_resources Boost::system Threads::Threads)
  target_compile_definitions(ov_kit PRIVATE
    OV_APP_NAME="${OV_APP_NAME}" OV_APP_CODE="${OV_APP_CODE}" OV_APP_VERSION="${OV_APP_VERSION}")
  target_compile_options(ov_kit PRIVATE ${OV_WARNINGS})
  # Only the source that holds the switch sees it, so the option changes no other object.
  if(OV_AI_SERVICE_SWITCH)
    set_source_files_properties(${PROJECT_SOURCE_DIR}/products/nvk/client/ServiceAddress.cpp
      PROPERTIES COMPILE_DEFINITIONS OV_AI_SERVICE_SWITCH=1)
  endif()
endfunction()

# The kit executable; its name is the application name.
function(ov_add_kit_app)
  add_executable(ov_app ${PROJECT_SOURCE_DIR}/app/Main.cpp)
  set_target_properties(ov_app PROPERTIES
    OUTPUT_NAME "${OV_APP_NAME}"
    RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
  target_link_libraries(ov_app PRIVATE ov_kit)
  target_compile_options(ov_app PRIVATE ${OV_WARNINGS})
  set(OV_APP_PATH "${PROJECT_BINARY_DIR}/bin/${OV_APP_NAME}" PARENT_SCOPE)
  set(OV_APP_PATH "${PROJECT_BINARY_DIR}/bin/${OV_APP_NAME}" CACHE INTERNAL "")
endfunction()

# ctest lists a binary's tests by running it: on a loaded two-core machine a Debug binary can take
# longer to start than the framework's default limit of 5 s, which only bounds a hang.
set(OV_TEST_DISCOVERY_TIMEOUT 60)

# One GoogleTest binary per test area, from every .cpp of the calling folder.
#   ov_add_test_area(NAME <name> [LINK libs...] [PROPERTIES prop value ...] [HOST_PORT_TESTS <gtest filter>])
# Every test process gives the host a process name of its own (ov::test::usePrivateHostProcessName),
# so tests that start or expect host processes run in parallel with anything else on the machine.
# The tests that HOST_PORT_TESTS names use the host's fixed port (a kit program links to the host
# only there): they take turns with every other such test; the area's other tests run beside them.
function(ov_add_test_area)
  cmake_parse_arguments(T "" "NAME;HOST_PORT_TESTS" "LINK;PROPERTIES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  get_property(fixture_sources GLOBAL PROPERTY OV_TEST_FIXTURE_SOURCES)
  if(fixture_sources)
    list(REMOVE_ITEM sources ${fixture_sources})
  endif()
  add_executable(tests_${T_NAME} ${sources})
  target_link_libraries(tests_${T_NAME} PRIVATE ov_testsupport ${T_LINK})
  # A test step that returns its outcome ([[nodiscard]]) must have it checked: ignored, a failed
  # set-up step went unreported.
  target_compile_options(tests_${T_NAME} PRIVATE ${OV_WARNINGS} -Werror=unused-result)
  set_target_properties(tests_${T_NAME} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  target_compile_definitions(tests_${T_NAME} PRIVATE
    OV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" OV_BINARY_DIR="${PROJECT_BINARY_DIR}"
    OV_APP_PATH="${OV_APP_PATH}")
  if(T_HOST_PORT_TESTS)
    gtest_discover_tests(tests_${T_NAME}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${OV_TEST_DISCOVERY_TIMEOUT}
      TEST_PREFIX "${T_NAME}."
      TEST_FILTER "${T_HOST_PORT_TESTS}"
      PROPERTIES RESOURCE_LOCK host_port ${T_PROPERTIES})
    if(NOT T_HOST_PORT_TESTS STREQUAL "*")
      gtest_discover_tests(tests_${T_NAME}
        DISCOVERY_MODE PRE_TEST
        DISCOVERY_TIMEOUT ${OV_TEST_DISCOVERY_TIMEOUT}
        TEST_PREFIX "${T_NAME}."
        TEST_FILTER "-${T_HOST_PORT_TESTS}"
        PROPERTIES ${T_PROPERTIES})
    endif()
  else()
    gtest_discover_tests(tests_${T_NAME}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT ${OV_TEST_DISCOVERY_TIMEOUT}
      TEST_PREFIX "${T_NAME}."
      PROPERTIES ${T_PROPERTIES})
  endif()
endfunction()

# A fixture that several test areas share, compiled once into a library the areas link, as the
# test areas' own files are compiled (the area whose folder holds it leaves it out of its sources).
#   ov_add_test_fixture(<name> SOURCES <files...> [LINK <libraries...>] [DEFINITIONS <defs...>])
function(ov_add_test_fixture name)
  cmake_parse_arguments(F "" "" "SOURCES;LINK;DEFINITIONS" ${ARGN})
  add_library(${name} STATIC ${F_SOURCES})
  foreach(source ${F_SOURCES})
    get_filename_component(folder ${source} DIRECTORY)
    target_include_directories(${name} PUBLIC ${folder})
  endforeach()
  target_link_libraries(${name} PUBLIC ov_testsupport ${F_LINK})
  target_compile_options(${name} PRIVATE ${OV_WARNINGS})
  target_compile_definitions(${name} PRIVATE
    OV_SOURCE_DIR="${PROJECT_SOURCE_DIR}" OV_BINARY_DIR="${PROJECT_BINARY_DIR}" OV_APP_PATH="${OV_APP_PATH}"
    ${F_DEFINITIONS})
  set_property(GLOBAL APPEND PROPERTY OV_TEST_FIXTURE_SOURCES ${F_SOURCES})
endfunction()

# A small program of a test area, built from the given sources without the test switches, so the
# area's tests can run code as a shipped kit compiles it; the area's tests find it at PATH_MACRO.
#   ov_add_shipped_probe(<name> AREA <area> PATH_MACRO <macro> SOURCES <files...>)
function(ov_add_shipped_probe name)
  cmake_parse_arguments(P "" "AREA;PATH_MACRO" "SOURCES" ${ARGN})
  add_executable(${name} ${P_SOURCES})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ov_juce)
  target_compile_options(${name} PRIVATE ${OV_WARNINGS})
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
  add_dependencies(tests_${P_AREA} ${name})
  target_compile_definitions(tests_${P_AREA} PRIVATE ${P_PATH_MACRO}="$<TARGET_FILE:${name}>")
endfunction()

# A libFuzzer target into build/fuzz, linked against the kit unless LINK names other libraries;
# SEEDS names the folders of its seed inputs. scripts/fuzz-reader.sh reads build/fuzz/targets.txt to
# run every target with its seeds. Needs clang. In a build without OV_BUILD_FUZZ the same sources
# make a plain program into build/tests that replays the seeds, registered as the test
# fuzz.<name>: a target that no longer builds breaks the test build, and a seed that makes it
# crash or trap fails the tests.
#   ov_add_fuzz_target(<name> SEEDS <folders...> SOURCES <files...> [LINK <libraries...>])
function(ov_add_fuzz_target name)
  cmake_parse_arguments(F "" "" "SEEDS;SOURCES;LINK" ${ARGN})
  if(NOT F_LINK)
    set(F_LINK ov_kit)
  endif()
  if(NOT OV_BUILD_FUZZ)
    add_executable(${name} ${F_SOURCES} ${PROJECT_SOURCE_DIR}/tests/support/FuzzReplayMain.cpp)
    target_link_libraries(${name} PRIVATE ${F_LINK})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
    target_compile_options(${name} PRIVATE ${OV_WARNINGS})
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/tests)
    add_test(NAME fuzz.${name} COMMAND ${name} ${F_SEEDS})
    return()
  endif()
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "The fuzz targets need clang (libFuzzer)")
  endif()
  add_executable(${name} ${F_SOURCES})
  target_link_libraries(${name} PRIVATE ${F_LINK})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${OV_WARNINGS})
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/fuzz)
  add_dependencies(ov_fuzz_targets ${name})
  list(JOIN F_SEEDS " " seeds)
  file(APPEND ${PROJECT_BINARY_DIR}/fuzz/targets.txt "${name} ${seeds}\n")
endfunction()
