# shellcheck shell=bash
# Sourced by the Wine test scripts after "set -euo pipefail": a command that stops a script
# through errexit (a read that failed, a program that crashed) says which one and where,
# instead of ending the test without a word. Subshells stay quiet: their caller's command
# fails in turn and is the one reported.
errexit_report() {
    local status="$1" line="$2" command="$3"
    [ "$BASH_SUBSHELL" = 0 ] || return 0
    echo "FAIL stopped by '$command', which ended with $status (${BASH_SOURCE[1]##*/}, line $line)" >&2
}
set -E
trap 'errexit_report "$?" "$LINENO" "$BASH_COMMAND"' ERR
