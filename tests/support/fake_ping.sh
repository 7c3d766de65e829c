#!/bin/sh
# Stands in for the system's ping tool where a test needs a host that answers, one
# that sends an error, or a tool that never ends. Each call appends one line to
# $FAKE_PING_LOG: "LC_ALL=<value>" and then every argument as "<argument>".
#   FAKE_PING_ANSWER       the host that answers
#   FAKE_PING_UNREACHABLE  the host whose router reports it unreachable
#   FAKE_PING_HANG         the host for which the tool runs on; its pid goes to $FAKE_PING_PID
host=
for argument in "$@"; do host=$argument; done
{
    printf 'LC_ALL=%s' "$LC_ALL"
    for argument in "$@"; do printf ' <%s>' "$argument"; done
    printf '\n'
} >>"$FAKE_PING_LOG"
echo "PING $host ($host) 56(84) bytes of data."
case "$host" in
"$FAKE_PING_ANSWER")
    echo "64 bytes from $host: icmp_seq=1 ttl=57 time=9.81 ms"
    exit 0
    ;;
"$FAKE_PING_UNREACHABLE")
    echo "From 10.9.8.7 icmp_seq=1 Destination Host Unreachable"
    ;;
"$FAKE_PING_HANG")
    echo $$ >"$FAKE_PING_PID"
    exec sleep 60
    ;;
esac
exit 1
