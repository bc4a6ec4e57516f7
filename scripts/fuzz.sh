#!/usr/bin/env bash
# Runs every fuzz target of a `make fuzz` build for a bounded time, all at once, each seeded from
# the assets it reads, the grown corpus kept in tests/fuzz/corpus/<target>/ (so a short run starts
# where long ones got to) and the inputs that once broke it.
# Growing the corpus: run longer (`make fuzz FUZZ_SECONDS=600`), then merge what was found into it:
#   build/fuzz/tests/fuzz/fuzz_<target> -merge=1 tests/fuzz/corpus/<target> build/fuzz/corpus/<target>
# A crash leaves its input in <build>/crashes/<target>/: copy it into tests/fuzz/regressions/<target>/
# so the test suite replays it, fix the loader, and run again.
set -euo pipefail
build=${1:-build/fuzz}
seconds=${2:-60}
root=$(cd "$(dirname "$0")/.." && pwd)

declare -A seeds=(
  [level_file]="$root/assets/levels"
  [save_record]="$root/tests/fuzz/seeds/save_record"
  [list_preference]="$root/tests/fuzz/seeds/list_preference"
  [runner_script]="$root/tests/fuzz/seeds/runner_script"
  [rig]="$root/assets/rigs"
  [audio_recipe]="$root/assets/audio"
  [catalogue]="$root/assets/catalogues"
  [remote_values]="$root/tests/fuzz/seeds/remote_values"
  [rope_level]="$root/assets/levels/RopeRescue"
  [notification_texts]="$root/tests/fuzz/seeds/notification_texts"
  [picture_manifest]="$root/tests/fuzz/seeds/picture_manifest $root/assets/art"
  [strings_table]="$root/assets/strings"
  [recording]="$root/tests/fuzz/seeds/recording"
)

declare -A pids=()
for target in "${!seeds[@]}"; do
  corpus=$build/corpus/$target crashes=$build/crashes/$target
  mkdir -p "$corpus" "$crashes"
  extra=()
  [ -d "$root/tests/fuzz/corpus/$target" ] && extra+=("$root/tests/fuzz/corpus/$target")
  [ -d "$root/tests/fuzz/regressions/$target" ] && extra+=("$root/tests/fuzz/regressions/$target")
  # shellcheck disable=SC2086
  "$build/tests/fuzz/fuzz_$target" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=3072 \
    -artifact_prefix="$crashes/" "$corpus" ${seeds[$target]} "${extra[@]}" > "$build/fuzz-$target.log" 2>&1 &
  pids[$target]=$!
done

failed=0
for target in "${!pids[@]}"; do
  if wait "${pids[$target]}"; then
    echo "fuzz $target: $(grep -o 'Done [0-9]* runs' "$build/fuzz-$target.log" | tail -1 || true), nothing found"
  else
    failed=1
    echo "fuzz $target: FAILED; the input is in $build/crashes/$target/, the report in $build/fuzz-$target.log"
    tail -40 "$build/fuzz-$target.log"
  fi
done
exit $failed
