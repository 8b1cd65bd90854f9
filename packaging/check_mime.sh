#!/usr/bin/env bash
# Builds a MIME database from the package's type definition alone and checks
# that project files are known by name and by content. Usage: check_mime.sh XML
set -euo pipefail
xml="$1"
db=$(mktemp -d)
trap 'rm -rf "$db"' EXIT
mkdir "$db/packages"
cp "$xml" "$db/packages/"
update-mime-database "$db" >/dev/null 2>&1
grep -qx '50:application/x-esgotos-rede:\*\.esgrede' "$db/globs2" || {
  echo "no glob for *.esgrede:"; cat "$db/globs2"; exit 1; }
grep -q 'application/x-esgotos-rede' "$db/magic" || { echo "no content match"; exit 1; }
grep -q '<sub-class-of type="application/json"/>' "$db/application/x-esgotos-rede.xml" || {
  echo "not a kind of JSON"; exit 1; }
echo "MIME type application/x-esgotos-rede: ok"
