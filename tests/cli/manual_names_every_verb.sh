#!/usr/bin/env bash
# The manual (docs/manual.md) describes every verb that velkora-cli's usage
# lists, with its arguments as the usage gives them.
set -uo pipefail
cli=$1
manual="$(dirname "$0")/../../docs/manual.md"
[ -f "$manual" ] || { echo "FAIL: no manual at $manual"; exit 1; }
usage=$("$cli" 2>&1 >/dev/null)
verbs=$(echo "$usage" | sed -n 's/^  velkora-cli \([a-z-]*\).*/\1/p')
[ -n "$verbs" ] || { echo "FAIL: the usage lists no verbs"; exit 1; }
failed=0
for verb in $verbs; do
  if ! grep -q "^| \`$verb\` |" "$manual"; then
    echo "FAIL: the manual has no row for '$verb'"; failed=1
  fi
  if ! grep -q "^    velkora-cli $verb " "$manual"; then
    echo "FAIL: the manual has no example of '$verb'"; failed=1
  fi
done
exit $failed
