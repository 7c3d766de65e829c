"""Writes a test archive: make_archive.py OUT KIND ENTRIES.

KIND is "zip" or "tgz"; ENTRIES is a JSON list of entries, each with "name" and
optionally "data" (text), "zeros" (that many NUL bytes instead), "type" ("file", "dir", "symlink", "hardlink",
"fifo"), "link" (target of a link), "mode" and "method" (a zip compression
method number written into the headers as it stands).
"""
import io
import json
import struct
import sys
import tarfile
import zipfile


def payload_of(entry):
    return bytes(entry["zeros"]) if "zeros" in entry else entry.get("data", "").encode()


def write_zip(out, entries):
    methods = {}
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", zipfile.ZIP_DEFLATED) as archive:
        for entry in entries:
            kind = entry.get("type", "file")
            info = zipfile.ZipInfo(entry["name"])
            info.create_system = 3
            if kind == "dir":
                info.external_attr = (0o40755 << 16) | 0x10
                archive.writestr(info, b"")
            elif kind == "symlink":
                info.external_attr = 0o120777 << 16
                archive.writestr(info, entry["link"].encode())
            else:
                info.external_attr = entry.get("mode", 0o644) << 16 | (0o100000 << 16)
                info.compress_type = zipfile.ZIP_STORED if "method" in entry else zipfile.ZIP_DEFLATED
                archive.writestr(info, payload_of(entry))
            if "method" in entry:
                methods[entry["name"].encode()] = entry["method"]
    data = bytearray(buffer.getvalue())
    # zipfile writes only the methods it knows; patch the others in afterwards.
    for signature, method_at, name_at, length_at in ((b"PK\x03\x04", 8, 30, 26), (b"PK\x01\x02", 10, 46, 28)):
        at = data.find(signature)
        while at >= 0:
            length = struct.unpack_from("<H", data, at + length_at)[0]
            name = bytes(data[at + name_at:at + name_at + length])
            if name in methods:
                struct.pack_into("<H", data, at + method_at, methods[name])
            at = data.find(signature, at + 4)
    with open(out, "wb") as handle:
        handle.write(data)


def write_tgz(out, entries):
    with tarfile.open(out, "w:gz", format=tarfile.GNU_FORMAT) as archive:
        for entry in entries:
            kind = entry.get("type", "file")
            info = tarfile.TarInfo(entry["name"])
            info.mode = entry.get("mode", 0o755 if kind == "dir" else 0o644)
            payload = None
            if kind == "dir":
                info.type = tarfile.DIRTYPE
            elif kind == "symlink":
                info.type, info.linkname = tarfile.SYMTYPE, entry["link"]
            elif kind == "hardlink":
                info.type, info.linkname = tarfile.LNKTYPE, entry["link"]
            elif kind == "fifo":
                info.type = tarfile.FIFOTYPE
            else:
                payload = payload_of(entry)
                info.size = len(payload)
            archive.addfile(info, io.BytesIO(payload) if payload is not None else None)


if __name__ == "__main__":
    out, kind, entries = sys.argv[1], sys.argv[2], json.loads(sys.argv[3])
    (write_zip if kind == "zip" else write_tgz)(out, entries)
