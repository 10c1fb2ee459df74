# The fuzzing build, shared by fuzz.sh and test.sh; sourced, not run (after logged.sh).
fuzzBuild=$NIMBEL_ROOT/build/fuzz

# BuildFuzzTargets LOGS JOBS: configures and builds build/fuzz with clang and libFuzzer, warnings as errors.
BuildFuzzTargets() {
  RunLogged "$1/fuzz-configure.log" \
    cmake -S "$NIMBEL_ROOT" -B "$fuzzBuild" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$NIMBEL_ROOT/cmake/fuzz.cmake" \
      -DNIMBEL_WARNINGS_AS_ERRORS=ON &&
    RunLogged "$1/fuzz-build.log" cmake --build "$fuzzBuild" -j "$2"
}

# The targets, by name: tests/fuzz/NAME_fuzz.cpp.
FuzzTargets() {
  local source
  for source in "$NIMBEL_ROOT"/tests/fuzz/*_fuzz.cpp; do
    source=$(basename "$source")
    echo "${source%_fuzz.cpp}"
  done
}
