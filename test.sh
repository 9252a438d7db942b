#!/usr/bin/env bash
# Builds everything and runs every test twice: an optimised tree (build/) and a
# sanitizer tree (build-asan/, AddressSanitizer + UBSan, no benchmarks); then, when clang
# has libFuzzer, runs each fuzz target for THROWLINE_FUZZ_SECONDS (20) in build-fuzz/.
# Ends with one line "N passed, N failed" over all runs (a fuzz target counts as one).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
cd "$root"
source "$root/scripts/setup.sh"
throwline_install_packages

jobs="$(nproc)"
# Heavy translation units (the network client) need about 1.5 GiB each: cap by memory.
mem_jobs=$(( $(awk '/MemAvailable/ {print int($2 / 1572864)}' /proc/meminfo) ))
if (( mem_jobs >= 1 && mem_jobs < jobs )); then jobs=$mem_jobs; fi
passed=0
failed=0
status=0

# Configures a tree with Ninja unless it already exists with another generator.
configure() {
  local dir="$1"
  shift
  local gen=(-G Ninja)
  if [[ -f "$dir/CMakeCache.txt" ]]; then
    gen=()
  fi
  cmake -S "$root" -B "$dir" "${gen[@]}" "$@"
}

# Runs ctest in a tree and adds its counts to the totals.
run_tests() {
  local dir="$1"
  local log="$dir/ctest-output.log"
  local rc=0
  (cd "$dir" && ctest --output-on-failure -j"$jobs") 2>&1 | tee "$log" || rc=$?
  local line total bad
  line="$(grep -E 'tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)"
  if [[ -n "$line" ]]; then
    bad="$(sed -E 's/.* ([0-9]+) tests? failed out of ([0-9]+).*/\1/' <<<"$line")"
    total="$(sed -E 's/.* failed out of ([0-9]+).*/\1/' <<<"$line")"
    passed=$((passed + total - bad))
    failed=$((failed + bad))
  elif ((rc != 0)); then
    # ctest stopped before its summary; count the tree as one failure.
    failed=$((failed + 1))
  fi
  if ((rc != 0)); then
    status=1
  fi
}

echo "== build/ (RelWithDebInfo)"
configure build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHROWLINE_SANITIZE=OFF -DTHROWLINE_BENCH=ON -DTHROWLINE_SDL=ON
cmake --build build -j "$jobs"
run_tests build
# A CI machine's disk is shared: the optimised tree goes once its tests ran (its objects stay
# in the compiler cache), so only one tree is on disk at a time.
if [[ "${CI:-}" == "true" ]]; then
  rm -rf build
fi

echo "== build-asan/ (AddressSanitizer + UBSan)"
configure build-asan -DCMAKE_BUILD_TYPE=Debug -DTHROWLINE_SANITIZE=ON -DTHROWLINE_BENCH=OFF -DTHROWLINE_SDL=ON
cmake --build build-asan -j "$jobs"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
run_tests build-asan

# Runs one fuzz target from its seeds for a fixed time; one pass or fail. What it finds is
# dropped before each run, so the run stays as short as its seeds and its time.
run_fuzz() {
  local name="$1" seconds="$2"
  local dir="$root/build-fuzz/fuzz"
  local found="$dir/run-$name" log="$dir/$name.log"
  rm -rf "$found"
  mkdir -p "$found" "$dir/crashes"
  if "$dir/${name}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$dir/crashes/$name-" "$found" "$root/fuzz/corpus/$name" >"$log" 2>&1; then
    echo "fuzz $name: $(grep -E '^(#[0-9]+\s+DONE|Done [0-9]+ runs)' "$log" | tail -n 1)"
    passed=$((passed + 1))
  else
    echo "fuzz $name FAILED (log: $log)"
    tail -n 40 "$log"
    failed=$((failed + 1))
    status=1
  fi
}

# The fuzz targets need clang's libFuzzer; without it they are skipped.
fuzz_seconds="${THROWLINE_FUZZ_SECONDS:-20}"
fuzz_ready=0
if command -v clang++ >/dev/null 2>&1; then
  echo "== build-fuzz/ (clang, libFuzzer, AddressSanitizer + UBSan, ${fuzz_seconds} s a target)"
  mkdir -p build-fuzz
  if CC=clang CXX=clang++ configure build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTHROWLINE_FUZZ=ON \
      -DTHROWLINE_SANITIZE=OFF -DTHROWLINE_BENCH=OFF -DTHROWLINE_SDL=OFF >build-fuzz/configure.log 2>&1 &&
    grep -q '^THROWLINE_HAS_LIBFUZZER:INTERNAL=1' build-fuzz/CMakeCache.txt; then
    fuzz_ready=1
  fi
fi
if ((fuzz_ready)); then
  cmake --build build-fuzz -j "$jobs" --target fuzz
  for corpus in "$root"/fuzz/corpus/*/; do
    run_fuzz "$(basename "$corpus")" "$fuzz_seconds"
  done
else
  echo "== fuzz targets skipped: no clang++ with libFuzzer (-fsanitize=fuzzer)"
fi

echo "$passed passed, $failed failed"
exit "$status"
