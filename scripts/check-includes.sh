#!/usr/bin/env bash
# Fails when a file includes a project header outside the allowed prefixes.
# Usage: check-includes.sh [--allow PREFIX | --allow-library PREFIX]... FILE...
# --allow-library lets a layer use one library's headers in angle brackets (<nlohmann/json.hpp>).
set -euo pipefail
allowed=()
libraries='<(sys/)?[a-z_]+\.h>'
while [ $# -gt 0 ]; do
  case "$1" in
    --allow) allowed+=("$2") ;;
    --allow-library) libraries="$libraries|<$2" ;;
    *) break ;;
  esac
  shift 2
done
status=0
for file in "$@"; do
  while IFS= read -r line; do
    header=${line#*\"}
    header=${header%%\"*}
    ok=0
    for prefix in "${allowed[@]}"; do
      case "$header" in "$prefix"*) ok=1 ;; esac
    done
    if [ $ok -eq 0 ]; then
      echo "$file: includes \"$header\", which this layer may not use" >&2
      status=1
    fi
  done < <(grep -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file" || true)
  # Angle-bracket includes are the standard library's only (no Qt, no other library).
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]*[/.][^>]*>' "$file" | grep -vE "$libraries" >/dev/null; then
    grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<[^>]*[/.][^>]*>' "$file" | grep -vE "$libraries" | sed "s|^|$file: not a standard header: |" >&2
    status=1
  fi
  if grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*<Q' "$file" >/dev/null; then
    echo "$file: includes Qt, which this layer may not use" >&2
    status=1
  fi
done
exit $status
