#!/usr/bin/env bash
# Fails when a test program names a parameterised case by its raw bytes
# ("4-byte object <02-00 00-00>") or by its bare index ("Cases/Suite.Test/3"),
# printing the program and the case: such a name says nothing about the case
# that failed. Every suite gives its cases a name (tests/support/CaseNames.h)
# and its parameter a printer. Arguments: the test programs.
set -uo pipefail
status=0
for program in "$@"; do
    if ! listing=$("$program" --gtest_list_tests 2>&1); then
        echo "$program: --gtest_list_tests failed"
        echo "$listing"
        status=1
        continue
    fi
    bad=$(printf '%s\n' "$listing" | awk '
        /^[^ ]/ { suite = $1; next }
        /-byte object/ || /^  [^ ]*\/[0-9]+( |$)/ { sub(/^  /, ""); sub(/  #.*/, ""); print suite $0 }')
    if [ -n "$bad" ]; then
        printf '%s\n' "$bad" | sed "s|^|$(basename "$program"): |"
        status=1
    fi
done
exit $status
