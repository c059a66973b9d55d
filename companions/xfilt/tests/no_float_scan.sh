#!/usr/bin/env bash
# Fails when a Windows image or object holds a floating-point instruction: any x87 instruction
# (their mnemonics start with "f"), MMX/SSE/AVX conversions and control-word access, any
# scalar or packed single/double operation, and any use of the x87 stack, MMX or vector
# registers. A kernel-mode image must not touch the FPU without saving its state.
#
# Usage: no_float_scan.sh OBJDUMP IMAGE [SYMBOL...]  (each SYMBOL must be in the image, so that
# the scan is known to cover that code)
set -euo pipefail
objdump=$1
image=$2
shift 2
symbols=$("$objdump" -t "$image")
for symbol in "$@"; do
    if ! grep -q "[[:space:]]_\{0,1\}${symbol}\$" <<<"$symbols"; then
        echo "no_float_scan: $symbol is not in $image" >&2
        exit 2
    fi
done
listing=$("$objdump" -d --no-show-raw-insn "$image")
instructions=$(grep -cP '^\s+[0-9a-f]+:\t' <<<"$listing" || true)
if [ "$instructions" -eq 0 ]; then
    echo "no_float_scan: only $instructions instructions in $image" >&2
    exit 2
fi
float=$(grep -P '^\s+[0-9a-f]+:\t' <<<"$listing" |
    grep -P '\t(f[a-z0-9]+|cvt[a-z0-9]+|[a-z]*(ss|sd|ps|pd)|v[a-z0-9]+|emms|ldmxcsr|stmxcsr|fxsave|fxrstor)(\s|$)|%(x|y|z)mm[0-9]|%mm[0-7]|%st\b' |
    grep -vP '\t(movs[bwlq]?|rep movs[bwlq]|cmps[bwlq]?|rep[nz]* cmps[bwlq]|lods[bwlq]?|stos[bwlq]?|rep stos[bwlq]|scas[bwlq]?)(\s|$)' ||
    true)
if [ -n "$float" ]; then
    echo "no_float_scan: floating-point instructions in $image:" >&2
    head -20 <<<"$float" >&2
    exit 1
fi
echo "no_float_scan: $instructions instructions in $image, none of them floating-point"
