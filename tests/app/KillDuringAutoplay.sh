#!/usr/bin/env bash
# Kills autoplay with SIGKILL at seeded random moments, KILLS times over one preference store, and after
# each kill checks that the store opens where it is (not moved aside as damaged) and holds the balance the
# last completed write left: the journal's last "written N", or the N of a "writing N" the kill cut short
# (the store holds that write or the one before it, never anything else).
# Usage: KillDuringAutoplay.sh GINRUMMY WORK [KILLS] [SEED]
set -u
ginrummy=$1
work=$2
kills=${3:-20}
RANDOM=${4:-20261225}
rm -rf "$work"
mkdir -p "$work"
data=$work/data

fail() {
    echo "kill $1: $2" >&2
    exit 1
}

balance=""  # what the store must hold: the last balance a run wrote through
for ((kill = 1; kill <= kills; ++kill)); do
    journal=$work/journal-$kill.txt
    # Between 0.1 s (still booting) and 1.6 s (a match or two under way at 0.05 s frames).
    delay=$(printf '0.%03d' $((RANDOM % 1000)))
    delay=$(awk -v d="$delay" -v k=$((RANDOM % 2)) 'BEGIN { printf "%.3f", 0.1 + d + k * 0.5 }')
    "$ginrummy" autoplay --matches 1000 --seed $kill --frame-delta 0.05 --data-dir "$data" --journal "$journal" \
        >/dev/null 2>"$work/errors-$kill.txt" &
    pid=$!
    sleep "$delay"
    kill -KILL $pid 2>/dev/null || fail $kill "autoplay had already ended after $delay s: $(cat "$work/errors-$kill.txt")"
    wait $pid 2>/dev/null
    status=$?
    [ $status -eq 137 ] || fail $kill "autoplay ended with $status, not by the kill"

    written=$(grep '^written ' "$journal" | tail -n 1 | cut -d' ' -f2)
    last=$(tail -n 1 "$journal")
    [ -n "$written" ] && balance=$written
    inFlight=""
    case $last in writing\ *) inFlight=${last#writing } ;; esac

    shown=$("$ginrummy" autoplay --data-dir "$data" --show-balance 2>"$work/show-$kill.txt") ||
        fail $kill "the store could not be read back: $(cat "$work/show-$kill.txt")"
    case $shown in *'"store_open":true,"moved_aside":false'*) ;; *) fail $kill "the store did not open cleanly: $shown" ;; esac
    stored=$(printf '%s' "$shown" | sed -n 's/.*"balance":\([-0-9]*\).*/\1/p')
    if [ -z "$balance" ] && [ -z "$inFlight" ]; then
        balance=$stored  # nothing written yet: the store holds the starting balance
    fi
    if [ "$stored" != "$balance" ] && [ "$stored" != "$inFlight" ]; then
        fail $kill "the store holds $stored after the kill at $delay s; the journal's last write was ${balance:-none}${inFlight:+ (then $inFlight in flight)}"
    fi
    balance=$stored
    echo "kill $kill after $delay s: $(grep -c '^written ' "$journal") balance writes, the store holds $stored"
done
echo "$kills kills, the store opened with the journal's balance each time"
