#!/usr/bin/env bash
# Fails when C++ of tests/ or bench/ sends a signal to another process
# directly, printing the line: every signal the suite sends goes through the
# one path, tests/support/ProcessHandle.cpp (ProcessHandle, KillChild,
# TerminateChild and their kin), which signals through a handle or a child
# still held, never by a number another process may have by then, and writes
# each to the record of sent signals that tells a killed program its sender.
# A signal to the process itself (raise) is not one.
set -euo pipefail
exec /usr/bin/python3 - "${1:-$(dirname "$0")/..}" <<'PY'
import os, re, sys

top = sys.argv[1]
ONE_PATH = os.path.join('tests', 'support', 'ProcessHandle.cpp')
SOURCES = ('.cpp', '.h', '.c', '.cc')
# kill(2) and its kin called with arguments, a signal by system call number,
# and QProcess's kill() / terminate().
DIRECT = re.compile(r'(?:^|::|[^.>\w])(?:kill|killpg|tgkill|tkill|sigqueue)\s*\(\s*[^)\s]'
                    r'|\bSYS_(?:pidfd_send_signal|kill|tgkill|tkill|rt_sigqueueinfo)\b'
                    r'|(?:\.|->)(?:kill|terminate)\s*\(\s*\)')
bad = 0

def code(line):
    """The line without its // comment and its string literals."""
    line = re.sub(r'"(?:\\.|[^"\\])*"', '""', line)
    return line.split('//', 1)[0]

for part in ('tests', 'bench'):
    for d, dirs, files in os.walk(os.path.join(top, part)):
        rel_dir = os.path.relpath(d, top)
        if rel_dir == os.path.join('tests', 'data'):
            dirs[:] = []
            continue
        dirs.sort()
        for name in sorted(files):
            rel = os.path.normpath(os.path.join(rel_dir, name))
            if not name.endswith(SOURCES) or rel == ONE_PATH:
                continue
            path = os.path.join(d, name)
            with open(path, encoding='utf-8', errors='replace') as f:
                in_comment = False
                for number, line in enumerate(f, 1):
                    if in_comment:
                        if '*/' not in line:
                            continue
                        line, in_comment = line.split('*/', 1)[1], False
                    if '/*' in line and '*/' not in line.split('/*', 1)[1]:
                        line, in_comment = line.split('/*', 1)[0], True
                    if DIRECT.search(code(line)):
                        print(f'{path}:{number}: {line.strip()}  (a direct signal: send it through '
                              f'{ONE_PATH} (KillChild, TerminateChild, a ProcessHandle))')
                        bad += 1

if bad:
    print(f'{bad} direct signal(s) outside {ONE_PATH}')
    sys.exit(1)
PY
