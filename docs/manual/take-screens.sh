#!/usr/bin/env bash
# Takes the manual's pictures from the screenshots of the GUI cases: runs
# the cases named below under Wine (tests/gui/run.sh) and copies each chosen
# screenshot here, cut to the program's window. Run it again after a change
# to a window the manual shows, and commit the pictures.
set -euo pipefail
cd "$(dirname "$0")/../.."
# picture of the manual <- screenshot of a case (build/gui-screens/<name>.png)
pictures=(
  "teams.png teams-edit-02-edited"
  "performance.png performance-edits-03-lap-times"
  "cars.png cars-import-generate-remove-02-generated-software"
  "import.png selection-import-01-import-quick-select"
)
cases=()
for entry in "${pictures[@]}"; do
  shot=${entry#* }
  cases+=("${shot%-[0-9][0-9]-*}")
done
bash tests/gui/run.sh "${cases[@]}"
for entry in "${pictures[@]}"; do
  picture=${entry%% *}
  shot=build/gui-screens/${entry#* }.png
  [ -f "$shot" ] || { echo "no screenshot $shot"; exit 1; }
  # The screen around the window is black; -trim keeps the window alone.
  convert "$shot" -trim +repage "docs/manual/$picture"
  echo "docs/manual/$picture <- $shot"
done
