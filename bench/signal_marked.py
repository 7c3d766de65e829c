#!/usr/bin/env python3
# signal_marked.py SIGNAL MARK PID [--group]: sends SIGNAL (KILL, INT, TERM) to
# the process PID, or with --group to the process group it leads, only while
# it is a process of the run marked MARK (its environment carries
# OV_LEAVES_NOTHING=MARK or OV_LEAVES_NOTHING_SCRIPT=MARK). A shell reaps its
# background jobs by itself, and a number it reaped may be another process's by
# the time it is signalled: the signal goes through a pidfd opened first, and
# /proc under the number shows that process for as long as the pidfd's runs.
# Ends with 1 when nothing was sent.
import os
import signal
import sys

PIDFD_SIGNAL_PROCESS_GROUP = 4


def main(arguments):
    group = "--group" in arguments
    arguments = [a for a in arguments if a != "--group"]
    name, mark, pid = arguments[0], arguments[1], int(arguments[2])
    try:
        handle = os.pidfd_open(pid)
    except OSError:
        return 1
    try:
        with open(f"/proc/{pid}/environ", "rb") as file:
            environment = set(file.read().split(b"\0"))
        marks = {f"OV_LEAVES_NOTHING={mark}".encode(), f"OV_LEAVES_NOTHING_SCRIPT={mark}".encode()}
        if not environment & marks:
            return 1
        signal.pidfd_send_signal(handle, getattr(signal, "SIG" + name), None,
                                 PIDFD_SIGNAL_PROCESS_GROUP if group else 0)
        return 0
    except OSError:
        return 1
    finally:
        os.close(handle)


sys.exit(main(sys.argv[1:]))
