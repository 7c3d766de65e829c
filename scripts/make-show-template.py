#!/usr/bin/python3
"""Writes resources/showtemplate.mv2: the new-show template, a show archive of
one show.cfg (header line, NUL, uncompressed GNU tar with "./" paths)."""
import io
import sys
import tarfile

SHOW_CFG = b"""# A new show: one universe of 512 channels.
dmx = {
  universeCount = 1;
  universes = (
    { channels = 512; protocol = "sACN"; }
  );
};
"""

out = sys.argv[1] if len(sys.argv) > 1 else "resources/showtemplate.mv2"
payload = io.BytesIO()
with tarfile.open(fileobj=payload, mode="w", format=tarfile.GNU_FORMAT) as tar:
    folder = tarfile.TarInfo("./")
    folder.type = tarfile.DIRTYPE
    folder.mode = 0o755
    tar.addfile(folder)
    entry = tarfile.TarInfo("./show.cfg")
    entry.size = len(SHOW_CFG)
    entry.mode = 0o644
    tar.addfile(entry, io.BytesIO(SHOW_CFG))
with open(out, "wb") as archive:
    archive.write(b"Morvantis 2 Data File v1.1, Created by Ostrand Vavazi v6.0.0b2 on 03/30/26 17:12\0")
    archive.write(payload.getvalue())
