#!/usr/bin/env bash
# Fails when a quoted include under src/ runs against the layer order, printing
# the offending line. Folders: a lower one never includes a higher one, and two
# folders of one rank never include each other (a window never includes
# another window). Rooms (subfolders) are ordered inside their folder the same
# way; a room that is not in the table below fails until it is added, so every
# new room takes a place in the order on purpose. An include that does not
# name its folder fails too. It also fails on QSaveFile
# outside FileExtensions: one atomic writer, which checks every write.
set -euo pipefail
cd "$(dirname "$0")/.."
exec /usr/bin/python3 - "${1:-src}" <<'PY'
import os, re, sys

FOLDERS = {
    'common': 0, 'platform': 1, 'transport': 2, 'device': 3, 'show': 4,
    'dravish': 5, 'controls': 6, 'pickers': 7, 'rules': 8,
    'navigator': 9, 'editor': 9, 'editors': 10, 'settings': 10, 'live': 10, 'tools': 10,
    'app': 11,
}
# Rank of each room inside its folder; '' is the folder's own top level.
ROOMS = {
    'common': {'': 0, 'bytes': 1, 'values': 1, 'text': 2, 'time': 3, 'colors': 3, 'files': 3},
    # http's uploads go on webdav's own HTTP client, so http ranks above it.
    'transport': {'': 0, 'multicast': 1, 'webdav': 2, 'websocket': 2, 'lintra': 2, 'http': 3},
    'device': {'values': 0, '': 1, 'controller/messages': 2, 'controller': 3, 'node': 3, 'registry': 4},
    'controls': {'drawing': 0, 'help': 1, 'progress': 1, '': 2, 'lists': 3, 'containers': 3, 'buttons': 3, 'fields': 3,
                 'graphs': 3, 'display': 3, 'web': 3, 'sourcelist': 4, 'splitter': 3, 'deviceviews': 3,
                 'actions': 3},
    'show': {'': 0, 'libconfig': 0, 'archive': 0, 'config': 1, 'gdtf': 1, 'profile': 2, 'records': 1, 'async': 2,
             'resources': 3},
    'dravish': {'': 0},
    'pickers': {'': 0, 'colors': 1, 'dates': 1, 'keycaps': 1, 'touchscreen': 1},
    # The window's room holds NavigatorWindow, its host and actions; the list and
    # the inspectors never include it.
    # The panes of each kind (inspectors/controller ...) use the shows room and
    # the pane base; the window may register them.
    'navigator': {'': 0, 'devicelist': 1, 'inspectors': 1, 'shows': 1, 'inspectors/controller': 2,
                  'inspectors/node': 2, 'inspectors/node/ports': 2, 'inspectors/touchscreen': 2,
                  'inspectors/unknown': 2, 'window': 3},
    'editor': {'': 0, 'lists': 1, 'filequeue': 1, 'dialogs': 1, 'panels': 2, 'config': 3, 'webassets': 3, 'window': 4},
    # The rule text model is Qt Core only; the view draws and edits it.
    'rules': {'': 0, 'model': 0, 'actions': 1, 'view': 2},
    # Shared editor rules on top; the sub-panels an editor hosts below the editors.
    'editors': {'': 0, 'cueprops': 1, 'capture': 1, 'schedule': 1, 'fixtures': 1, 'definitions': 1,
                'cues': 2, 'functions': 2, 'timers': 2, 'groups': 2, 'stations': 2,
                'globalrules': 2, 'sharedcontrols': 2, 'dmxtriggers': 2,
                'timecode': 2, 'variables': 2, 'description': 2, 'universes': 2, 'inputs': 2, 'patch': 2},
    # The pages of the settings item share the top; each item's container above them.
    'settings': {'': 0, 'ports': 1, 'general': 1, 'hardware': 2},
    # The live views' shared base and hooks on top; the page and windows host the views.
    'live': {'': 0, 'views': 1, 'modules': 1, 'status': 2},
    'tools': {'': 0, 'plugins': 0, 'transfers': 0, 'crash': 0, 'monitors': 0, 'functions': 0, 'dialogs': 0, 'liveview': 0,
              'update': 1, 'consoles': 1, 'web': 1, 'webui': 1, 'splash': 2},
}

# The one atomic writer; every other save goes through WriteFileAtomically.
SAVE_FILE_HOME = 'common/files/FileExtensions.cpp'

top = sys.argv[1]
include = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
save_file = re.compile(r'\bQSaveFile\b')
bad = 0

def place(path):
    """(folder, room) of a path relative to src/."""
    parts = path.split('/')
    folder, rooms = parts[0], parts[1:-1]
    table = ROOMS.get(folder)
    if table is None:
        return folder, ''
    # The deepest listed room that holds the file.
    for n in range(len(rooms), -1, -1):
        room = '/'.join(rooms[:n])
        if room in table and (n == len(rooms) or room != ''):
            return folder, room
    return folder, None

def allowed(src, dst):
    (sf, sr), (df, dr) = src, dst
    if sf != df:
        return FOLDERS[df] < FOLDERS[sf]
    if sr == dr or sf not in ROOMS:
        return True
    # A room reaches the rooms it holds only through the order, like any other.
    return ROOMS[sf][dr] < ROOMS[sf][sr]

for d, _, files in os.walk(top):
    for name in sorted(files):
        if not name.endswith(('.h', '.cpp')):
            continue
        path = os.path.join(d, name)
        rel = os.path.relpath(path, top)
        src = place(rel)
        if src[0] not in FOLDERS:
            print(f'{path}: folder "{src[0]}" is not in the layer table of scripts/check-layers.sh')
            bad += 1
            continue
        if src[1] is None:
            print(f'{path}: room "{os.path.dirname(rel)}" is not in the layer table of scripts/check-layers.sh')
            bad += 1
            continue
        with open(path, encoding='utf-8', errors='replace') as f:
            for number, line in enumerate(f, 1):
                if save_file.search(line.split('//')[0]) and rel != SAVE_FILE_HOME:
                    print(f'{path}:{number}: {line.strip()}  (QSaveFile only in {SAVE_FILE_HOME}: use FileExtensions::WriteFileAtomically)')
                    bad += 1
                m = include.match(line)
                if not m:
                    continue
                if '/' not in m.group(1):
                    # Every include names its folder, so the order can be read off it.
                    print(f'{path}:{number}: {line.strip()}  (name the folder: "folder/room/{m.group(1)}")')
                    bad += 1
                    continue
                dst = place(m.group(1))
                if dst[0] not in FOLDERS or dst[1] is None:
                    continue
                if not allowed(src, dst):
                    print(f'{path}:{number}: {line.strip()}  ({"/".join(filter(None, src))} may not include {"/".join(filter(None, dst))})')
                    bad += 1

if bad:
    print(f'{bad} line(s) against the layer order')
    sys.exit(1)
PY
