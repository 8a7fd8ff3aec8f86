#!/usr/bin/env bash
# Builds the walk fuzzer (libFuzzer, ASan, UBSan) and runs it for a bounded
# time from the recorded tables; fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/../.."
seconds=${FUZZ_SECONDS:-60}
out=build-fuzz
mkdir -p "$out"
clang++-14 -std=c++17 -O1 -g -Wall -Wextra -Werror \
  -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer \
  -I. tests/fuzz/fuzz_walk.cpp engine/*.cpp platform/firmware_linux.cpp platform/file_write_linux.cpp \
  -o "$out/fuzz_walk"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/corpus" "$work/seeds"
for blob in tests/data/fixtures/*/blob.bin; do
  cp "$blob" "$work/seeds/$(basename "$(dirname "$blob")").bin"
done

# A finding is kept in build-fuzz/ to replay; the exit code is libFuzzer's.
"$out/fuzz_walk" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
  -artifact_prefix="$out/" -print_final_stats=1 "$work/corpus" "$work/seeds"
