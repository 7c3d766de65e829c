#!/usr/bin/python3
"""A simulated Morvantis show controller for the tests: it answers what only a
device answers, with the device's own byte layouts, behind Apache (which serves
"/sdcard/" itself and proxies the paths below to this program).

Run: /usr/bin/python3 device_double.py --http-port P --ws-port Q --record FILE

HTTP (port P, proxied by Apache):
  GET  /exe.cgi?usr=N&cmd=TEXT     records user and the decoded command; body "OK"
  GET  /get.cgi?req=cpu            CPUInfo, 144 bytes, little-endian
       req=ping                    "#PING|..." discovery reply text
       req=log                     the whole system log as text
       req=ti                      "NTP source|time zone"
       req=ts                      76-byte time status record, then NTP status text
       req=smpte, req=rs           16-byte records (zero unless set)
       req=var&id=*                NUL-ended name/value strings
       req=csi, req=pzi            cue stack or preset zone information (zero record)
       any other req               404
  GET  /set.cgi?dst=audio|lcd|net|passwd|sdcard|stcol|time|var   records; body "OK"
  POST /cgi-bin/mvupload.cgi       parses the multipart form (field "mvfile"), then
                                   streams "[NN]text" lines, each flushed, with a delay
WebSocket (port Q, path "/mvws/studio", sub-protocol "mvws", proxied by Apache):
  sends nothing before the client's first message; then the greeting (STAT).
  builds STAT FPIN SHOW SRDA VARL CTXD PSUS LOGR PLAD MODD CULC PREC GRLC MALC
  TMLC TRGC VARC (big-endian; MODD records after the head little-endian).
  records GSUB SUBL PRSM RLOG EXMV FPEV (decoded) and any other message (hex);
  answers RLOG with LOGR.
Control (port P only, never proxied):
  POST /__double/knobs   JSON merged into the knobs; {"reset": true} restores defaults
  POST /__double/send    {"messages": [msg, ...], "separate": false}: sends now
                         (queued until the client's first message); {"drop": true}
                         aborts the TCP connection; {"close": true} sends a close frame
  GET  /__double/record  the record so far, as JSON lines
Knobs:
  "http": [rule, ...]  first rule whose "match" starts the request target wins:
      status (401 adds WWW-Authenticate, 404, 410, 500 ...), delay_ms, empty,
      never (no answer at all), drop (close before answering: Apache then
      answers 502), drop_after (close after that many body bytes: the client
      sees a cut reply), body / body_hex, content_type, times (uses left)
  "replies": {"cpu": {field: value}, "ping", "log", "ti", "exe", "set": text,
      "ts_hex", "smpte_hex", "rs_hex", "csi_hex", "pzi_hex", "var_hex": bytes}
  "upload": {"lines": [text, ...], "delay_ms": 50}
  "ws": {"status": refuse the handshake with it, "delay_ms", "never" (no handshake
      answer), "protocol": the sub-protocol named in the answer ("" none),
      "greeting": [msg, ...] (default ["STAT"]), "drop_after_first",
      "answer_rlog" (default true), "repeat": [{"message": msg, "interval_ms": n}]}
A message (msg): "STAT" or {"name": "STAT", field: value, ...}; fields by their
  record names (STAT: statusWord boardID debugFlags logMessageCount logAlertCount
  processRunningMask processMonitorMask sdCardStatus statusLED moduleMap; FPIN:
  pcbIndicators fnButtonRGBA fnButtonOffRGB portCount lcdData; SHOW: showPath;
  VARL: listText; CTXD: playback targetKind playbackCount contextFlags page
  stationAt fadeTimes stackName zoneName, select_hex fixture_hex mask_hex
  station_hex filter_hex (decoded bytes, run-length coded here) or NAME_rle_hex,
  filterName, filter_missing, filterName_missing, cut (a section name: the
  message ends inside it); LOGR: session cursor text; PLAD: playbackNumber
  playbackFlags playbackMode words effectAngle stackName playbackName
  accessFlags; MODD: slot (byte 8) moduleOn kind and the fields of that kind's
  records, or records_hex). Any other four letters give the 8-byte header alone
  (the list-changed notices, PSUS). Every message also takes "length" (the
  length field), "truncate" (bytes kept) and "extra_hex" (bytes appended).
  {"hex": raw bytes}; {"malformed": "tail7" (a STAT, then 7 bytes), "length2"
  (a length field of 2, then a STAT), "past_end" (a STAT cut to 30 bytes),
  "ctxd_cut" (a CTXD cut inside its mask section, then a STAT)}.
Record (JSON lines in arrival order, also in FILE), each {"seq", "ms", "kind", ...}:
  "http": method, target (the path and query exactly as received), path, query
      (decoded [key, value] pairs), headers; exe: user, command; get: req;
      set: dst; upload: body_size, body_b64, boundary, parts [{name, filename,
      filename_decoded, content_type, size, sha256, data_b64}]
  "ws-open": connection, path, offered, protocol; "ws-refused": path, status
  "ws": connection, id, length, size, hex; GSUB: bits, fields; SUBL: count,
      entries [{kind, number}]; RLOG: cursor_hex; EXMV: number, flag, text;
      FPEV: event, x, y
  "ws-text": connection, text; "ws-sent": connection, size, hex; "ws-close": code
"""

import argparse
import asyncio
import base64
import copy
import hashlib
import http
import json
import select
import socket
import struct
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

import websockets

START = time.monotonic()


# ---- knobs and record ---------------------------------------------------------

DEFAULT_KNOBS = {
    "http": [],
    "replies": {
        "cpu": {},
        "ping": "#PING|10042|127.0.0.1|5.2.0|Double|255.0.0.0|0.0.0.0|0|200||2026-01-01 12:00:00"
        "|N|/mnt/card/shows/Demo|1|1||||02:00:00:00:00:01||0|16",
        "log": "System started\nShow Demo loaded\n",
        "ti": "pool.ntp.org|Europe/Berlin",
        "ts_hex": "00" * 76 + b"NTP synchronised".hex(),
        "smpte_hex": "00" * 16,
        "rs_hex": "00" * 16,
        "csi_hex": "00" * 16,
        "pzi_hex": "00" * 16,
        "var_hex": b"a\x001\x00*\x00*\x00b\x002\x00\x00".hex(),
        "exe": "OK",
        "set": "OK",
    },
    "upload": {"lines": ["[5]Receiving", "[10]Erasing", "[55]Writing", "[100]Update complete"], "delay_ms": 50},
    "ws": {
        "status": 0,
        "delay_ms": 0,
        "never": False,
        "protocol": None,
        "greeting": ["STAT"],
        "drop_after_first": False,
        "answer_rlog": True,
        "repeat": [],
    },
}


class State:
    def __init__(self, record_path):
        self.lock = threading.Lock()
        self.knobs = copy.deepcopy(DEFAULT_KNOBS)
        self.record = []
        self.record_file = open(record_path, "a", encoding="utf-8") if record_path else None
        self.seq = 0
        self.loop = None
        self.connections = []  # newest last
        self.connection_count = 0
        self.stopping = threading.Event()

    def add(self, kind, **fields):
        with self.lock:
            self.seq += 1
            entry = {"seq": self.seq, "ms": int((time.monotonic() - START) * 1000), "kind": kind}
            entry.update(fields)
            line = json.dumps(entry, separators=(",", ":"))
            self.record.append(line)
            if self.record_file:
                # One write per line, flushed: a reader never sees half an entry end in "\n".
                self.record_file.write(line + "\n")
                self.record_file.flush()
        return entry

    def set_knobs(self, update):
        with self.lock:
            if update.pop("reset", False):
                self.knobs = copy.deepcopy(DEFAULT_KNOBS)
            for key, value in update.items():
                if key not in self.knobs:
                    raise ValueError("unknown knob " + key)
                if isinstance(self.knobs[key], dict) and isinstance(value, dict):
                    self.knobs[key].update(value)
                else:
                    self.knobs[key] = value

    def knob(self, group, name=None):
        with self.lock:
            value = self.knobs[group] if name is None else self.knobs[group].get(name)
            return copy.deepcopy(value)

    def take_http_rule(self, target):
        with self.lock:
            for rule in self.knobs["http"]:
                if target.startswith(rule.get("match", "")):
                    if "times" in rule:
                        if rule["times"] <= 0:
                            continue
                        rule["times"] -= 1
                    return dict(rule)
        return None


STATE = None


# ---- byte layouts -------------------------------------------------------------


def fixed(text, size):
    data = text.encode("utf-8") if isinstance(text, str) else bytes(text)
    return data[:size].ljust(size, b"\0")


def hexbytes(value):
    return bytes.fromhex(value) if value else b""


def header(name, length):
    return name.encode("ascii") + struct.pack(">I", length)


def build_stat(f):
    module_map = f.get("moduleMap", [0xFF] * 8)
    body = struct.pack(
        ">IHHHHIIBB2x",
        f.get("statusWord", 0),
        f.get("boardID", 0x1023),
        f.get("debugFlags", 0),
        f.get("logMessageCount", 0),
        f.get("logAlertCount", 0),
        f.get("processRunningMask", 0x0FFF),
        f.get("processMonitorMask", 0x0FFF),
        f.get("sdCardStatus", 0),
        f.get("statusLED", 1),
    )
    return body + bytes(module_map[:8]).ljust(8, b"\xff") + bytes(12)


def build_fpin(f):
    data = bytearray(132)
    data[0:12] = bytes(f.get("pcbIndicators", [0] * 12)[:12]).ljust(12, b"\0")
    data[16:48] = bytes(f.get("fnButtonRGBA", [0] * 32)[:32]).ljust(32, b"\0")
    data[48:72] = bytes(f.get("fnButtonOffRGB", [0] * 24)[:24]).ljust(24, b"\0")
    if "lcdData" in f:  # the second layout: the LCD text over offsets 48 to 127
        data[40:120] = fixed(f["lcdData"], 80)
    data[120] = f.get("portCount", 2)
    return bytes(data)


def build_show(f):
    return bytes(68) + fixed(f.get("showPath", "/mnt/card/shows/Demo"), 256)


def build_srda(f):
    return struct.pack(">II", f.get("word0", 0), f.get("word1", 0)) + bytes(f.get("bytes", [0, 0, 0, 0])[:4]).ljust(4, b"\0")


def build_varl(f):
    text = f.get("listText", "a=1\nb=2\n")
    return struct.pack(">HH", 0, 0) + fixed(text, 8196)


def rle_encode(data):
    """Runs of 2 to 129 equal bytes: control c < 0x80 then the byte, written c + 2 times;
    otherwise 0x80 | (n - 1) then n literal bytes (n up to 128)."""
    out = bytearray()
    literal = bytearray()
    i = 0
    while i < len(data):
        run = 1
        while i + run < len(data) and data[i + run] == data[i] and run < 129:
            run += 1
        if run >= 2:
            if literal:
                out += bytes([0x80 | (len(literal) - 1)]) + literal
                literal = bytearray()
            out += bytes([run - 2, data[i]])
            i += run
        else:
            literal.append(data[i])
            if len(literal) == 128:
                out += bytes([0xFF]) + literal
                literal = bytearray()
            i += 1
    if literal:
        out += bytes([0x80 | (len(literal) - 1)]) + literal
    return bytes(out)


CTXD_SECTIONS = ["select", "fixture", "mask", "station", "filter"]


def ctxd_section(f, name):
    if name + "_rle_hex" in f:
        return hexbytes(f[name + "_rle_hex"])
    return rle_encode(hexbytes(f.get(name + "_hex", "")))


def build_ctxd(f, cut=None):
    times = f.get("fadeTimes", [1.0, 0.0, 2.0, 0.0])
    fixed_part = struct.pack(
        ">HBBBBhhH4f",
        0,
        f.get("playback", 1),
        f.get("targetKind", 1),
        f.get("playbackCount", 10),
        f.get("contextFlags", 0),
        f.get("page", 1),
        f.get("stationAt", -1),
        0,
        *times[:4],
    ) + fixed(f.get("stackName", "Main"), 16) + fixed(f.get("zoneName", ""), 16)
    body = bytearray(fixed_part)
    for name in CTXD_SECTIONS:
        if name == "filter" and f.get("filter_missing", False):
            break
        section = ctxd_section(f, name)
        start = len(body)
        body += struct.pack(">H", len(section)) + section
        if cut == name:
            # Cut inside this section: its length field promises more than is left.
            keep = start + 2 + max(len(section) // 2, 0)
            if len(section) < 2:
                keep = start + 1
            return bytes(body[:keep])
    if not f.get("filter_missing", False) and not f.get("filterName_missing", False):
        body += f.get("filterName", "").encode("utf-8") + b"\0"
    return bytes(body)


def build_logr(f):
    return (
        struct.pack(">II", f.get("session", 1), 0)
        + fixed(f.get("cursor", "c1"), 256)
        + f.get("text", "Log line\n").encode("utf-8")
    )


def build_plad(f):
    words = f.get("words", [0] * 14)
    angles = f.get("effectAngle", [0, 0, 0, 0])
    return (
        struct.pack(">BBBx", f.get("playbackNumber", 1), f.get("playbackFlags", 0), f.get("playbackMode", 0))
        + struct.pack(">14I", *(list(words) + [0] * 14)[:14])
        + bytes(4)
        + struct.pack(">4H", *(list(angles) + [0] * 4)[:4])
        + fixed(f.get("stackName", "Main"), 16)
        + bytes(64)
        + fixed(f.get("playbackName", "Playback 1"), 32)
        + bytes([f.get("accessFlags", 0)])
        + bytes(7)
    )


def build_modd_records(f):
    kind = f.get("kind", 2)
    if "records_hex" in f:
        return hexbytes(f["records_hex"])
    if kind == 2:  # DMX: PortDMXStatus, DMXPacket
        slots = hexbytes(f.get("slots_hex", "00" + "ff" * 4))
        return struct.pack("<BBBBI", f.get("direction", 0), 0, f.get("outputRate", 1), 0, f.get("packetCount", 0)) + struct.pack(
            "<HH", f.get("slotCount", len(slots)), 0
        ) + fixed(slots, 516)
    if kind == 20:  # IO-8: PortIO8Status, 8 IO8Status
        out = bytes([f.get("vinCode", 0)]) + bytes(7)
        channels = f.get("channels", [])
        for i in range(8):
            c = channels[i] if i < len(channels) else {}
            t = (list(c.get("times", [])) + [0] * 4)[:4]
            out += struct.pack("<BBBB4I", c.get("direction", 0), c.get("outputState", 0), c.get("inputState", 0), c.get("voltageCode", 0), *t)
        return out
    if kind == 21:  # relay: PortRelayStatus, 4 RelayStatus
        relays = f.get("relays", [])
        out = bytes(8)
        for i in range(4):
            r = relays[i] if i < len(relays) else {}
            t = (list(r.get("times", [])) + [0] * 2)[:2]
            out += struct.pack("<B3x2I", r.get("relayState", 0), *t)
        return out
    if kind in (22, 24):  # serial or MIDI: port record, ring of 64 log entries
        out = struct.pack("<IIIHH", f.get("receivedCount", 0), f.get("sentCount", 0), f.get("errorCount", 0), f.get("logStart", 0), f.get("logCount", 0))
        entries = f.get("entries", [])
        for i in range(64):
            e = entries[i] if i < len(entries) else {}
            message = hexbytes(e.get("message_hex", ""))
            out += struct.pack("<IBxH", e.get("time", 0), e.get("direction", 0), e.get("messageLength", len(message))) + fixed(message, 64)
        return out
    if kind == 30:  # station bus: PortStationStatus, 64 StationStatus
        present = set(f.get("present", []))
        out = bytes(8)
        for i in range(64):
            out += bytes([0x02 if i in present else 0]) + bytes(31)
        return out
    return b""


def build_modd(f):
    head_rest = bytes([f.get("slot", 0) & 0xFF, 0, 0, 0, f.get("moduleOn", 1), 0, 0, 0])
    return head_rest + (build_modd_records(f) if f.get("moduleOn", 1) else b"")


BUILDERS = {
    "STAT": build_stat,
    "FPIN": build_fpin,
    "SHOW": build_show,
    "SRDA": build_srda,
    "VARL": build_varl,
    "LOGR": build_logr,
    "PLAD": build_plad,
    "MODD": build_modd,
}


def build_message(msg):
    """One device message, header included, from its description (see the header comment)."""
    if isinstance(msg, str):
        msg = {"name": msg}
    if "hex" in msg:
        return hexbytes(msg["hex"])
    if "malformed" in msg:
        return build_malformed(msg["malformed"])
    name = msg["name"]
    if len(name) != 4:
        raise ValueError("a message name has four letters: " + name)
    if name == "CTXD":
        payload = build_ctxd(msg, msg.get("cut"))
        data = header(name, 8 + len(payload)) + payload
    else:
        payload = BUILDERS[name](msg) if name in BUILDERS else b""
        data = header(name, 8 + len(payload)) + payload
    data += hexbytes(msg.get("extra_hex", ""))
    if "length" in msg:
        data = data[:4] + struct.pack(">I", msg["length"]) + data[8:]
    if "truncate" in msg:
        data = data[: msg["truncate"]]
    return data


def build_malformed(kind):
    if kind == "tail7":  # a whole STAT, then 7 bytes that cannot hold a header
        return build_message("STAT") + b"CULC\0\0\0"
    if kind == "length2":  # a length field below 4 ends the parse: the STAT after it is never read
        return header("CULC", 2) + build_message("STAT")
    if kind == "past_end":  # a STAT whose length (52) runs past the end of the frame
        return build_message("STAT")[:30]
    if kind == "ctxd_cut":  # a CTXD cut inside its mask section, then a STAT in the same frame
        return build_message({"name": "CTXD", "select_hex": "ff" * 4, "fixture_hex": "0f", "mask_hex": "0102030405060708", "cut": "mask"}) + build_message("STAT")
    raise ValueError("unknown malformed frame " + kind)


def build_cpu(f):
    loads = (list(f.get("loads", [32768, 16384, 8192])) + [0] * 3)[:3]
    return (
        struct.pack("<I3III", f.get("uptime", 3600), *loads, f.get("totalRAM", 262144), f.get("freeRAM", 131072))
        + struct.pack("<4I2H2I", 0, 0, 0, 0, 0, 0, 0, 0)
        + struct.pack("<IIII", f.get("memUnit", 4096), 0, f.get("usedRAM", 0), f.get("cpuTemperature", 45000))
        + struct.pack("<HhhH", f.get("cpuCores", 4), f.get("cpuMaxMHz", 1600), f.get("cpuMinMHz", 400), 0)
        + fixed(f.get("iopFirmware", "1.4.2"), 16)
        + struct.pack("<HBx", f.get("iopMHz", 120), f.get("cpuType", 3))
        + fixed(f.get("webLibVersion", "2.1.0"), 16)
        + fixed(f.get("coreVersion", "5.2.0 core"), 32)
    )


def decode_client_message(data):
    """The decoded fields of one message the program sent, for the record."""
    entry = {"hex": data.hex(), "size": len(data)}
    if len(data) < 8:
        entry["id"] = None
        return entry
    ident = data[0:4].decode("latin-1")
    length = struct.unpack(">I", data[4:8])[0]
    entry.update(id=ident, length=length)
    try:
        if ident == "GSUB" and len(data) >= 24:
            entry["bits"] = struct.unpack(">I", data[8:12])[0]
            entry["fields"] = list(struct.unpack(">IHHHH", data[12:24]))
        elif ident == "SUBL" and len(data) >= 12:
            count = struct.unpack(">H", data[10:12])[0]
            entry["count"] = count
            entry["entries"] = [{"kind": data[12 + 8 * i], "number": data[16 + 8 * i]} for i in range(count) if 20 + 8 * i <= len(data)]
        elif ident == "RLOG":
            entry["cursor_hex"] = data[8:length].hex()
        elif ident == "EXMV" and len(data) >= 20:
            entry["number"] = struct.unpack(">H", data[8:10])[0]
            entry["flag"] = data[13]
            entry["text"] = data[20:length].decode("utf-8", "replace")
        elif ident == "FPEV" and len(data) >= 16:
            entry["event"], entry["x"], entry["y"] = struct.unpack(">hhh", data[8:14])
    except (struct.error, IndexError):
        entry["undecodable"] = True
    return entry


def split_messages(data):
    """A WebSocket message may hold several device messages back to back."""
    out = []
    while len(data) >= 8:
        length = struct.unpack(">I", data[4:8])[0]
        if length < 8:
            break
        out.append(data[:length])
        data = data[length:]
    if data:
        out.append(data)
    return out


# ---- HTTP ---------------------------------------------------------------------


class Handler(BaseHTTPRequestHandler):
    server_version = "Morvantis"
    sys_version = ""

    def log_message(self, format, *args):  # keep stderr for real trouble
        pass

    def do_GET(self):
        self.serve("GET")

    def do_POST(self):
        self.serve("POST")

    def read_body(self):
        length = int(self.headers.get("Content-Length") or 0)
        data = b""
        while len(data) < length:
            chunk = self.rfile.read(length - len(data))
            if not chunk:
                break
            data += chunk
        return data

    def serve(self, method):
        target = self.path
        split = urllib.parse.urlsplit(target)
        body = self.read_body() if method == "POST" else b""
        if split.path.startswith("/__double/"):
            return self.control(split.path, body)
        query = urllib.parse.parse_qsl(split.query, keep_blank_values=True)
        entry = {"method": method, "target": target, "path": split.path, "query": query}
        values = dict(query)
        if split.path == "/exe.cgi":
            entry["user"] = values.get("usr")
            entry["command"] = values.get("cmd")
        elif split.path == "/set.cgi":
            entry["dst"] = values.get("dst")
        elif split.path == "/get.cgi":
            entry["req"] = values.get("req")
        elif split.path == "/cgi-bin/mvupload.cgi":
            entry.update(parse_upload(self.headers, body))
        entry["headers"] = {k: v for k, v in self.headers.items() if not k.lower().startswith("x-forwarded")}
        STATE.add("http", **entry)

        rule = STATE.take_http_rule(target)
        if rule:
            if rule.get("delay_ms"):
                time.sleep(rule["delay_ms"] / 1000.0)
            if rule.get("never"):
                return self.hold()
            if rule.get("drop"):
                return self.drop()
        status, content_type, payload = self.answer(split.path, values, method)
        if rule:
            status = rule.get("status", status)
            if "body" in rule:
                payload = rule["body"].encode("utf-8")
            if "body_hex" in rule:
                payload = hexbytes(rule["body_hex"])
            if rule.get("empty"):
                payload = b""
            content_type = rule.get("content_type", content_type)
        if payload is None:  # the upload streams its own answer
            return self.stream_upload(status)
        self.send_response(status)
        self.send_header("Content-Type", content_type)
        if status == 401:
            self.send_header("WWW-Authenticate", 'Basic realm="Morvantis"')
        self.send_header("Content-Length", str(len(payload)))
        self.send_header("Connection", "close")
        self.end_headers()
        if rule and "drop_after" in rule:
            self.wfile.write(payload[: rule["drop_after"]])
            self.wfile.flush()
            return self.drop()
        self.wfile.write(payload)

    def answer(self, path, values, method):
        replies = STATE.knob("replies")
        text = "text/plain; charset=utf-8"
        binary = "application/octet-stream"
        if path == "/exe.cgi" and method == "GET":
            return 200, text, replies["exe"].encode("utf-8")
        if path == "/set.cgi" and method == "GET":
            known = {"audio", "lcd", "net", "passwd", "sdcard", "stcol", "time", "var"}
            if values.get("dst") in known:
                return 200, text, replies["set"].encode("utf-8")
            return 404, text, b"unknown destination\n"
        if path == "/get.cgi" and method == "GET":
            req = values.get("req")
            if req == "cpu":
                return 200, binary, build_cpu(replies.get("cpu", {}))
            if req in ("ping", "log", "ti"):
                return 200, text, replies[req].encode("utf-8")
            if req in ("ts", "smpte", "rs", "csi", "pzi", "var"):
                return 200, binary, hexbytes(replies[req + "_hex"])
            return 404, text, b"unknown request\n"
        if path == "/cgi-bin/mvupload.cgi" and method == "POST":
            return 200, text, None
        return 404, text, b"not found\n"

    def stream_upload(self, status):
        upload = STATE.knob("upload")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.flush()
        for line in upload["lines"]:
            time.sleep(upload.get("delay_ms", 0) / 1000.0)
            self.wfile.write(line.encode("utf-8") + b"\n")
            self.wfile.flush()

    def hold(self):
        # Never answer: keep the connection until the client gives up or the double stops.
        sock = self.connection
        while not STATE.stopping.is_set():
            readable, _, _ = select.select([sock], [], [], 0.2)
            if readable:
                try:
                    if not sock.recv(4096):
                        break
                except OSError:
                    break
        self.close_connection = True

    def drop(self):
        self.close_connection = True
        try:
            self.connection.setsockopt(socket.SOL_SOCKET, socket.SO_LINGER, struct.pack("ii", 1, 0))
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    def control(self, path, body):
        try:
            if path == "/__double/record":
                with STATE.lock:
                    payload = "".join(line + "\n" for line in STATE.record).encode("utf-8")
                return self.reply_json(payload)
            request = json.loads(body or b"{}")
            if path == "/__double/knobs":
                STATE.set_knobs(request)
                if STATE.loop:
                    STATE.loop.call_soon_threadsafe(restart_repeaters)
                return self.reply_json(b'{"ok":true}')
            if path == "/__double/send":
                result = asyncio.run_coroutine_threadsafe(send_now(request), STATE.loop).result(10)
                return self.reply_json(json.dumps(result).encode("utf-8"))
            raise ValueError("unknown control " + path)
        except Exception as error:  # the test reads the reason
            return self.reply_json(json.dumps({"ok": False, "error": repr(error)}).encode("utf-8"), 400)

    def reply_json(self, payload, status=200):
        self.send_response(status)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(payload)))
        self.end_headers()
        self.wfile.write(payload)


def parse_upload(headers, body):
    """The multipart form as the device reads it: boundary from the content type."""
    info = {"body_size": len(body)}
    if len(body) <= 65536:
        info["body_b64"] = base64.b64encode(body).decode("ascii")
    content_type = headers.get("Content-Type", "")
    boundary = None
    for part in content_type.split(";"):
        part = part.strip()
        if part.startswith("boundary="):
            boundary = part[len("boundary="):].strip('"')
    info["boundary"] = boundary
    files = []
    if boundary:
        delimiter = b"--" + boundary.encode("latin-1")
        pieces = body.split(delimiter)
        for piece in pieces[1:]:
            if piece.startswith(b"--"):
                break  # the closing delimiter
            piece = piece[2:] if piece.startswith(b"\r\n") else piece
            head, _, content = piece.partition(b"\r\n\r\n")
            if content.endswith(b"\r\n"):
                content = content[:-2]
            part = {"size": len(content), "sha256": hashlib.sha256(content).hexdigest()}
            if len(content) <= 65536:
                part["data_b64"] = base64.b64encode(content).decode("ascii")
            for line in head.decode("latin-1").split("\r\n"):
                key, _, value = line.partition(":")
                if key.lower() == "content-disposition":
                    for item in value.split(";"):
                        name, _, quoted = item.strip().partition("=")
                        if name in ("name", "filename"):
                            part[name] = quoted.strip('"')
                    if "filename" in part:
                        part["filename_decoded"] = urllib.parse.unquote(part["filename"])
                elif key.lower() == "content-type":
                    part["content_type"] = value.strip()
            files.append(part)
    info["parts"] = files
    return info


# ---- WebSocket ----------------------------------------------------------------


class Connection:
    def __init__(self, ws, number):
        self.ws = ws
        self.number = number
        self.ready = False  # the client has sent its first message
        self.queue = []


async def process_request(path, request_headers):
    ws = STATE.knob("ws")
    if ws.get("delay_ms"):
        await asyncio.sleep(ws["delay_ms"] / 1000.0)
    if ws.get("never"):
        await asyncio.Event().wait()
    if urllib.parse.urlsplit(path).path != "/mvws/studio":
        STATE.add("ws-refused", path=path, status=404)
        return http.HTTPStatus(404), [("Content-Type", "text/plain")], b"not found\n"
    if ws.get("status"):
        STATE.add("ws-refused", path=path, status=ws["status"])
        return http.HTTPStatus(ws["status"]), [("Content-Type", "text/plain")], b"refused\n"
    return None


def select_subprotocol(client_protocols, server_protocols):
    chosen = STATE.knob("ws", "protocol")
    if chosen is not None:
        return chosen or None
    return "mvws" if "mvws" in client_protocols else None


async def send_frame(conn, data):
    STATE.add("ws-sent", connection=conn.number, size=len(data), hex=data.hex() if len(data) <= 512 else data[:512].hex())
    await conn.ws.send(data)


async def become_ready(conn):
    # The greeting goes first; what the test sent meanwhile waits in the queue.
    conn.queue[0:0] = [build_message(msg) for msg in STATE.knob("ws", "greeting") or []]
    while conn.queue:
        await send_frame(conn, conn.queue.pop(0))
    conn.ready = True


async def handle(ws, path):
    STATE.connection_count += 1
    number = STATE.connection_count
    conn = Connection(ws, number)
    STATE.connections.append(conn)
    STATE.add(
        "ws-open",
        connection=number,
        path=path,
        offered=ws.request_headers.get_all("Sec-WebSocket-Protocol"),
        protocol=ws.subprotocol,
    )
    try:
        async for message in ws:
            if isinstance(message, str):
                STATE.add("ws-text", connection=number, text=message)
            else:
                for part in split_messages(message):
                    entry = decode_client_message(part)
                    STATE.add("ws", connection=number, **entry)
                    if entry.get("id") == "RLOG" and STATE.knob("ws", "answer_rlog"):
                        logr = {"name": "LOGR", "cursor": "c" + str(STATE.seq), "text": STATE.knob("replies", "log")}
                        if conn.ready:
                            await send_frame(conn, build_message(logr))
                        else:
                            conn.queue.append(build_message(logr))
            if not conn.ready:
                if STATE.knob("ws", "drop_after_first"):
                    ws.transport.abort()
                    break
                await become_ready(conn)
    except websockets.ConnectionClosed:
        pass
    finally:
        STATE.add("ws-close", connection=number, code=ws.close_code)
        if conn in STATE.connections:
            STATE.connections.remove(conn)


async def send_now(request):
    if not STATE.connections:
        return {"ok": False, "error": "no WebSocket connection"}
    conn = STATE.connections[-1]
    if request.get("drop"):
        conn.ws.transport.abort()
        return {"ok": True}
    if request.get("close"):
        await conn.ws.close()
        return {"ok": True}
    blocks = [build_message(msg) for msg in request.get("messages", [])]
    frames = blocks if request.get("separate") else [b"".join(blocks)]
    for data in frames:
        if conn.ready:
            await send_frame(conn, data)
        else:
            conn.queue.append(data)
    return {"ok": True, "queued": not conn.ready}


REPEATERS = []


def restart_repeaters():
    for task in REPEATERS:
        task.cancel()
    REPEATERS.clear()
    for item in STATE.knob("ws", "repeat") or []:
        REPEATERS.append(asyncio.ensure_future(repeat(item)))


async def repeat(item):
    data = build_message(item["message"])
    interval = item.get("interval_ms", 100) / 1000.0
    next_time = time.monotonic()
    while True:
        next_time += interval
        await asyncio.sleep(max(0.0, next_time - time.monotonic()))
        if STATE.connections and STATE.connections[-1].ready:
            try:
                await send_frame(STATE.connections[-1], data)
            except websockets.ConnectionClosed:
                pass


async def main(args):
    STATE.loop = asyncio.get_running_loop()
    server = await websockets.serve(
        handle,
        "127.0.0.1",
        args.ws_port,
        subprotocols=["mvws"],
        select_subprotocol=select_subprotocol,
        process_request=process_request,
        compression=None,
        ping_interval=None,
        max_size=None,
    )
    # HTTP last: once its port answers, the WebSocket port does too.
    httpd = ThreadingHTTPServer(("127.0.0.1", args.http_port), Handler)
    httpd.daemon_threads = True
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    try:
        await asyncio.Event().wait()
    finally:
        STATE.stopping.set()
        server.close()


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description="simulated Morvantis show controller")
    parser.add_argument("--http-port", type=int, required=True)
    parser.add_argument("--ws-port", type=int, required=True)
    parser.add_argument("--record", default="")
    parser.add_argument("--knobs", default="", help="JSON knobs applied at start")
    arguments = parser.parse_args()
    STATE = State(arguments.record)
    if arguments.knobs:
        STATE.set_knobs(json.loads(arguments.knobs))
    try:
        asyncio.run(main(arguments))
    except KeyboardInterrupt:
        sys.exit(0)
