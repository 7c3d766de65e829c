#!/usr/bin/env bash
# Fails when one of the project's scripts would start the program, a test, a
# benchmark or a fuzzer outside a private network namespace, printing the line:
# the program multicasts on every interface and connects to the addresses its
# inputs name, and none of that may reach the machine's network. run.sh alone
# starts the program on the real network, which is its job. A namespace counts
# when the command that starts it goes through `unshare` with --net, and also
# with --map-root-user (or --user), without which a normal user's unshare fails.
# The same holds for every unshare a document (*.md) gives: a reader copies it.
set -euo pipefail
cd "$(dirname "$0")/.."
exec /usr/bin/python3 - "${1:-.}" <<'PY'
import os, re, shlex, sys

top = sys.argv[1]
# The one script that starts the program where the user is.
EXCEPTIONS = {'run.sh'}
# What starts something that may reach the network: a built program by its
# path, or ctest.
STARTS = re.compile(r'^(ostrand-vavazi|ov-bench|ov-gallery|ov-bare-window|fuzz_.*|.*_tests)$')
ARRAY = re.compile(r'\b(\w+)\+?=\(([^)]*)\)')
SKIP_DIRS = {'.git', 'node_modules'}
bad = 0

def skipped(rel_dir):
    parts = rel_dir.split(os.sep)
    return (parts[0].startswith('build') or parts[0] in SKIP_DIRS
            or rel_dir == os.path.join('tests', 'data') or rel_dir.startswith(os.path.join('tests', 'data') + os.sep))

def is_script(path, name):
    if name.endswith('.sh') or os.path.basename(os.path.dirname(path)) == '.ci':
        return True
    try:
        with open(path, 'rb') as f:
            first = f.readline(200)
    except OSError:
        return False
    return first.startswith(b'#!') and re.search(rb'\b(ba)?sh\b', first) is not None

def logical_lines(text):
    """(first line number, text) of each command line: comments and here-documents
    out, continuations joined."""
    lines, start, parts, here = [], None, [], None
    for number, line in enumerate(text.split('\n'), 1):
        if here is not None:
            if line.strip() == here:
                here = None
            continue
        if re.match(r'\s*#', line):
            continue
        m = re.search(r'<<-?\s*[\'"]?(\w+)[\'"]?', line)
        if m:
            here = m.group(1)
        line = re.sub(r'\s+#\s.*$', '', line)
        if start is None:
            start = number
        if line.endswith('\\'):
            parts.append(line[:-1])
            continue
        parts.append(line)
        lines.append((start, ' '.join(parts)))
        start, parts = None, []
    return lines

def words(text):
    """Every word of a command line, the commands given to sh -c included."""
    try:
        found = shlex.split(text, posix=True)
    except ValueError:
        found = text.split()
    out = []
    for word in found:
        out.append(word)
        if word != text and re.search(r'[\s;&|]', word):
            out.extend(words(word))
    return out

def starts(line):
    found = []
    for word in re.split(r'[\s;&|()`]+', ' '.join(words(line))):
        word = word.strip('\'"')
        if word == 'ctest' or ('/' in word and STARTS.match(word.rsplit('/', 1)[1])):
            found.append(word)
    return found

def unshare_flags(line, arrays):
    """The options of each unshare on the line, arrays expanded."""
    result = []
    tokens = line.split()
    for i, token in enumerate(tokens):
        if token.strip('\'"') != 'unshare':
            continue
        flags = set()
        for arg in tokens[i + 1:]:
            m = re.fullmatch(r'"?\$\{(\w+)\[@\]\}"?', arg)
            if m:
                flags |= arrays.get(m.group(1), set())
            elif arg.startswith('-'):
                flags.add(arg.split('=')[0])
            else:
                break
        result.append(flags)
    return result

def private(flags):
    return bool(flags & {'--net', '-n'}) and bool(flags & {'--map-root-user', '-r', '--user', '-U'})

def check_script(path, rel):
    global bad
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    arrays = {}
    for name, body in ARRAY.findall(text):
        arrays.setdefault(name, set()).update(w for w in body.split() if w.startswith('-'))
    for number, line in logical_lines(text):
        found = starts(line)
        if not found:
            continue
        if not any(private(flags) for flags in unshare_flags(line, arrays)):
            print(f'{path}:{number}: {line.strip()}  (starts {found[0]} outside a private network namespace: '
                  'run it through unshare --net, with --map-root-user for a normal user)')
            bad += 1

def check_document(path):
    global bad
    with open(path, encoding='utf-8', errors='replace') as f:
        text = f.read()
    for m in re.finditer(r'\bunshare((?:\s+-[\w-]+(?:=\S+)?)+)', text):
        flags = {flag.split('=')[0] for flag in m.group(1).split()}
        if not flags & {'--map-root-user', '-r', '--user', '-U'}:
            number = text.count('\n', 0, m.start()) + 1
            print(f'{path}:{number}: {m.group(0).strip()}  (a normal user\'s unshare needs --map-root-user)')
            bad += 1

for d, dirs, files in os.walk(top):
    rel_dir = os.path.relpath(d, top)
    if rel_dir != '.' and skipped(rel_dir):
        dirs[:] = []
        continue
    dirs.sort()
    for name in sorted(files):
        path = os.path.join(d, name)
        rel = os.path.normpath(os.path.join(rel_dir, name))
        if name.endswith('.md'):
            check_document(path)
        elif rel not in EXCEPTIONS and is_script(path, name):
            check_script(path, rel)

if bad:
    print(f'{bad} line(s) that leave the private network namespace out')
    sys.exit(1)
PY
