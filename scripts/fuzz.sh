#!/usr/bin/env bash
# Runs the fuzz targets built by the fuzz preset, each for a set time (`make fuzz`), or merges
# what a run found into the committed corpora (`make fuzz-merge`).
#   scripts/fuzz.sh run SECONDS [TARGET...]   new inputs go to build/fuzz/corpus/<target>,
#                                             crashes to build/fuzz/crashes/<target>
#   scripts/fuzz.sh merge [TARGET...]         replaces fuzz/<target>/corpus by tens of inputs
#                                             of it and of build/fuzz/corpus/<target> that
#                                             cover the most (scripts/fuzz-cover.py)
# FUZZ_JOBS runs that many targets at once (default 4); FUZZ_RSS_MB bounds each one's memory.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
bin="$here/build/fuzz/fuzz"
work="$here/build/fuzz"
mode=${1:?usage: fuzz.sh run SECONDS [TARGET...] | merge [TARGET...]}
shift
if [ "$mode" = run ]; then
  seconds=${1:?the number of seconds per target}
  shift
fi
jobs=${FUZZ_JOBS:-4}
rss=${FUZZ_RSS_MB:-2048}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for program in "$bin"/fuzz_*; do targets+=("$(basename "$program" | sed 's/^fuzz_//')"); done
fi

# The target's own options (a max_len fitting its inputs, say), one per line in fuzz/<target>/options.
options() { [ -f "$here/fuzz/$1/options" ] && grep -v '^\s*#' "$here/fuzz/$1/options" || true; }

# libFuzzer takes one dictionary: JSON's tokens and the names the target's reader knows.
dictionary() {
  mkdir -p "$work/dict"
  cat "$here/fuzz/json.dict" "$here/fuzz/$1/fields.dict" > "$work/dict/$1.dict"
  echo "$work/dict/$1.dict"
}

run_one() {
  local t=$1 rc=0
  mkdir -p "$work/corpus/$t" "$work/crashes/$t"
  echo "fuzzing $t for ${seconds}s"
  # The target's own output is closed (2: stderr); libFuzzer's report and the crash's still show.
  "$bin/fuzz_$t" -max_total_time="$seconds" -rss_limit_mb="$rss" -timeout=25 -close_fd_mask=2 -print_final_stats=1 \
    -dict="$(dictionary "$t")" -artifact_prefix="$work/crashes/$t/" $(options "$t") \
    "$work/corpus/$t" "$here/fuzz/$t/corpus" > "$work/$t.log" 2>&1 || rc=$?
  echo "$rc" > "$work/$t.rc"
}

merge_one() {
  local t=$1
  mkdir -p "$work/corpus/$t"
  python3 "$here/scripts/fuzz-cover.py" "$bin/fuzz_$t" "$here/fuzz/$t/corpus" "$here/fuzz/$t/corpus" \
    "$work/corpus/$t" -- -rss_limit_mb="$rss" $(options "$t") | sed "s/^/$t: /"
}

for t in "${targets[@]}"; do
  [ -x "$bin/fuzz_$t" ] || { echo "no fuzz target $t (build it with: cmake --build --preset fuzz)" >&2; exit 1; }
  if [ "$mode" = merge ]; then
    merge_one "$t"
    continue
  fi
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done
  rm -f "$work/$t.rc"
  run_one "$t" &
done
[ "$mode" = merge ] && exit 0
wait
failed=()
for t in "${targets[@]}"; do
  [ "$(cat "$work/$t.rc" 2>/dev/null)" = 0 ] || failed+=("$t")
  printf '%-20s %s\n' "$t" "$(grep -E '^#[0-9]+.*DONE' "$work/$t.log" | tail -1)"
done
if [ ${#failed[@]} -gt 0 ]; then
  echo "crashed: ${failed[*]} (reproducers in build/fuzz/crashes/<target>/, logs in build/fuzz/<target>.log)" >&2
  exit 1
fi
