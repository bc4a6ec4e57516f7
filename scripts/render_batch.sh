#!/usr/bin/env bash
# Renders a batch of level files as if it were one of the shipped folders, so --render-levels
# draws its contact sheet: scripts/render_batch.sh BATCH_DIR FOLDER OUT_DIR [GAME]
#   BATCH_DIR  the Level<N>.json files (from --generate-levels)
#   FOLDER     Level, LevelBonus or LevelPet: the room they are drawn in
#   OUT_DIR    gets OUT_DIR/FOLDER.png (the sheet) and OUT_DIR/FOLDER/Level<N>[_solved].png
#   GAME       the game binary (default build/release/hurryhome)
set -euo pipefail
batch=$1 folder=$2 out=$3
root="$(cd "$(dirname "$0")/.." && pwd)"
game=${4:-$root/build/release/hurryhome}
assets=$(mktemp -d)
trap 'rm -rf "$assets"' EXIT
for entry in "$root"/assets/*; do ln -s "$entry" "$assets/"; done
rm "$assets/levels"
mkdir -p "$assets/levels/$folder"
cp "$batch"/Level*.json "$assets/levels/$folder/"
HH_ASSETS="$assets" "$game" --render-levels "$out" --screen 540x960
