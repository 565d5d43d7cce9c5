#!/usr/bin/env bash
# Runs each fuzz target of the "fuzz" preset for SECONDS (default 20) over its seed corpus. Fails on the
# first crash, sanitizer report, leak or hang, showing the end of that target's output; the input that
# broke it is kept as build/fuzz/fuzz/artifacts/<target>-crash-<hash> (or leak-, timeout-).
# bash fuzz/run.sh [SECONDS]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
bin=build/fuzz/fuzz
mkdir -p "$bin/artifacts" "$bin/logs"

passed=0
failed=0
for entry in RecordFuzzer:records:json TemplateFuzzer:templates:json PreferencesFuzzer:preferences:; do
    IFS=: read -r target corpus dict <<<"$entry"
    options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
             -artifact_prefix="$bin/artifacts/$target-")
    [ -n "$dict" ] && options+=(-dict="fuzz/$dict.dict")
    log="$bin/logs/$target.log"
    if "$bin/$target" "${options[@]}" "$bin/corpus/$corpus" >"$log" 2>&1; then
        runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
        echo "fuzz: $target ran ${runs:-?} inputs in ${seconds} s without a fault"
        passed=$((passed + 1))
    else
        echo "fuzz: $target FAILED; the end of its output ($log):"
        tail -n 60 "$log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
