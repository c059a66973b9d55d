#!/usr/bin/env bash
# imports_check.sh OBJDUMP PROGRAM.exe DLL...
# Fails when the program imports any of the DLLs named (compared without case): a program that
# never talks to the chip must not load the device APIs, nor the picture library it never draws
# with. Prints the program's imports either way.
set -euo pipefail
objdump="$1" program="$2"
shift 2
imports="$("$objdump" -p "$program" | sed -n 's/^[[:space:]]*DLL Name:[[:space:]]*//p' |
    tr '[:upper:]' '[:lower:]' | sort -u)"
echo "$(basename "$program") imports: $(echo $imports)"
found=()
for dll in "$@"; do
    if grep -qxF "$(echo "$dll" | tr '[:upper:]' '[:lower:]')" <<<"$imports"; then found+=("$dll"); fi
done
if [ ${#found[@]} -gt 0 ]; then
    echo "unwanted imports in $(basename "$program"): ${found[*]}"
    exit 1
fi
