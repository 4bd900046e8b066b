#!/usr/bin/env bash
# Times unrtf on the same 2 MB LibreOffice RTF that rtf_bench reads, for comparison.
# Usage: bench/compare_unrtf.sh [build folder]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
sample=$(mktemp --suffix=.rtf)
trap 'rm -f "$sample"' EXIT
"$build/bench/rtf_bench" --write-sample="$sample"
echo "sample: $(stat -c %s "$sample") bytes"
for mode in --text --html; do
  start=$(date +%s.%N)
  unrtf "$mode" "$sample" >/dev/null 2>&1
  end=$(date +%s.%N)
  echo "unrtf $mode: $(echo "($end - $start) * 1000" | bc -l | cut -d. -f1) ms"
done
echo "ours:"
"$build/bench/rtf_bench" --benchmark_filter='readIntoModel|loadIntoTextDocument' 2>/dev/null | grep -E 'readInto|loadInto'
