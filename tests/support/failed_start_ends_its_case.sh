#!/usr/bin/env bash
# A fixture whose peer cannot start (its script is missing: the source folder
# points nowhere) fails its case with the peer's reason, and the program goes
# on: a case after it passes, and the program ends with its summary.
# Arguments: the test program, a --gtest_filter, the resources folder.
set -uo pipefail
program=$1 filter=$2 resources=$3
out=$(OV_SOURCE_DIR=/nonexistent/ov-source OV_RESOURCES=$resources "$program" --gtest_filter="$filter" 2>&1)
rc=$?
echo "$out"
ran=$(grep -c '^\[ RUN      \]' <<<"$out")
# Each case's verdict, in the order they ran: F or P.
verdicts=$(grep -E '^\[  FAILED  \] .*\([0-9]+ ms\)$|^\[       OK \]' <<<"$out" | sed -E 's/^\[  FAILED.*/F/; s/^\[       OK.*/P/' | tr -d '\n')
echo "verdicts: $verdicts"
[ $rc -eq 1 ] \
  && [ ${#verdicts} -eq "$ran" ] \
  && [[ $verdicts == *F*P* ]] \
  && grep -q "^\[==========\] $ran tests\? from .* ran\." <<<"$out" \
  && grep -q "/nonexistent/ov-source/tests/support/.*No such file" <<<"$out"
