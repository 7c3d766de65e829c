#!/usr/bin/python3
"""A Quelbox node double for the tests: speaks Lintra on UDP 52738.

It keeps a node's state (node configuration, modules with their ports and four
endpoints each, one tag for the node and one per module), answers "A?", "N?"
and "M?", stores "N!" and "M!" and bumps the tags, and records every message
it hears ("RB", "FD", "I+", "I-" and the rest) as one JSON line on stdout.

It opens the TCP control port only once its UDP socket is bound, so a test
that waits for that port knows the double hears it. Control lines:
    knob NAME VALUE      set a knob (answers "ok")
Knobs (also --knob NAME=VALUE on the command line):
    lose            the next N answers are not sent
    delay_ms        answers wait this long
    short           answers are cut to this many payload bytes (0: off)
    old_layout      1: "NC" and "MC" in version 0, firmware in the older packing
    name_without_nul 1: "AR" and "MC" names lack their NUL byte
    empty_name      1: "AR" gives an empty name (its NUL byte alone)
    index_past_count 1: "MC" names module index = module count
    module_count    the module count "AR" reports (default: the real one)
    reply_from      answers leave from this address instead
    module_ids      the module IDs "AR" reports, comma-separated (default: 10 each)
    firmware        the firmware version "AR" reports, "major.minor.patch"
    flags           the flags byte "AR" reports (default 3: power over Ethernet, DHCP on)
"""

import argparse
import json
import select
import socket
import struct
import sys
import time

LINTRA_PORT = 52738
MAGIC = 0x4C54
NO_ID = 0x7FFFFFFF
GROUP = "239.255.205.0"
MODULE_V1 = 192
MODULE_V0 = 156
DEVICE_V1 = 128
DEVICE_V0 = 84
TEXT_KNOBS = ("reply_from", "module_ids", "firmware")


def code(text):
    return (ord(text[0]) << 8) | ord(text[1])


def code_text(value):
    return chr((value >> 8) & 0xFF) + chr(value & 0xFF)


def ip_number(text):
    a, b, c, d = (int(part) for part in text.split("."))
    return (a << 24) | (b << 16) | (c << 8) | d


def packed_version(major, minor, patch, old):
    if old:
        return (major << 28) | (minor << 24) | (patch << 20) | (3 << 16)
    return (major << 26) | (minor << 20) | (patch << 14) | (3 << 12)


class Node:
    def __init__(self, args):
        self.serial = args.serial
        self.name = args.name
        self.address = args.address
        self.mac = bytes([0x00, 0x1D, 0xC1, 0x10, 0x20, 0x30])
        self.config_tag = 1
        self.uptime = 0
        self.knobs = {"lose": 0, "delay_ms": 0, "short": 0, "old_layout": 0,
                      "name_without_nul": 0, "empty_name": 0, "index_past_count": 0,
                      "module_count": -1, "reply_from": "", "module_ids": "",
                      "firmware": "2.1.0", "flags": 3}
        self.device_config = bytearray(DEVICE_V1)
        struct.pack_into("<IIIBB", self.device_config, 0, ip_number(args.address),
                         0xFF000000, 0, 0, 1)
        name = self.name.encode()[:63]
        self.device_config[64:64 + len(name)] = name
        self.modules = []
        self.module_tags = []
        for index in range(args.modules):
            config = bytearray(MODULE_V1)
            # A DMX output module fed by one sACN input on universe index + 1.
            config[0:4] = bytes([index, 10, 2, 1])
            config[48:52] = bytes([1, 2, 1, 255])
            stream = bytearray(32)
            struct.pack_into("<BBHHHIH", stream, 0, 0, 100, index + 1, 0, 512, 0, 0)
            config[52:84] = stream
            self.modules.append(bytes(config) + ("Module %c" % (65 + index)).encode() + b"\0")
            self.module_tags.append(1)

    # ---- answers
    def reply_ar(self):
        old = self.knobs["old_layout"]
        count = self.knobs["module_count"]
        if count < 0:
            count = len(self.modules)
        module_map = bytes([10] * len(self.modules)).ljust(16, b"\0")
        if self.knobs["module_ids"]:
            ids = [int(part) for part in self.knobs["module_ids"].split(",")]
            module_map = bytes(ids[:16]).ljust(16, b"\0")
        major, minor, patch = (int(part) for part in self.knobs["firmware"].split("."))
        module_led = bytes(16)
        tags = bytes(self.module_tags).ljust(16, b"\0")
        fields = struct.pack("<HBBIIII", 0x3410, count, self.config_tag,
                             packed_version(major, minor, patch, old),
                             ip_number(self.address), 0xFF000000, 0)
        fields += self.mac + bytes([0x11, self.knobs["flags"] & 0xFF]) + module_map + module_led + tags
        fields += struct.pack("<II", self.uptime, 0)
        name = b"" if self.knobs["empty_name"] else self.name.encode()
        return fields + name + self.terminator()

    def reply_nc(self):
        if self.knobs["old_layout"]:
            old = bytearray(self.device_config[:DEVICE_V0])
            old[13] = 0
            return bytes(old)
        return bytes(self.device_config)

    def reply_mc(self, index):
        if index >= len(self.modules):
            return None
        stored = self.modules[index]
        config, name = stored[:MODULE_V1], stored[MODULE_V1:].split(b"\0")[0]
        if self.knobs["old_layout"]:
            old = bytearray(config[0:4]) + config[8:16] + config[48:192]
            old[3] = 0
            config = bytes(old)
        if self.knobs["index_past_count"]:
            config = bytes([len(self.modules)]) + config[1:]
        return config + name + self.terminator()

    def terminator(self):
        return b"" if self.knobs["name_without_nul"] else b"\0"

    # ---- stores
    def store_node(self, payload):
        self.device_config = bytearray(payload[:DEVICE_V1].ljust(DEVICE_V1, b"\0"))
        self.config_tag = (self.config_tag + 1) % 256

    def store_module(self, payload):
        index = payload[0] if payload else 255
        if index < len(self.modules) and len(payload) >= MODULE_V1:
            self.modules[index] = bytes(payload)
            self.module_tags[index] = (self.module_tags[index] + 1) % 256


def record(entry):
    sys.stdout.write(json.dumps(entry) + "\n")
    sys.stdout.flush()


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--address", default="127.0.0.1")
    parser.add_argument("--serial", type=int, default=305419896)
    parser.add_argument("--name", default="Stage Left")
    parser.add_argument("--modules", type=int, default=2)
    parser.add_argument("--control", type=int, required=True)
    parser.add_argument("--knob", action="append", default=[])
    args = parser.parse_args()
    node = Node(args)
    for knob in args.knob:
        key, value = knob.split("=", 1)
        node.knobs[key] = value if key in TEXT_KNOBS else int(value)

    udp = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    udp.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    udp.bind(("", LINTRA_PORT))
    membership = socket.inet_aton(GROUP) + socket.inet_aton(args.address)
    try:
        udp.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP, membership)
    except OSError as error:
        sys.stderr.write("no group membership: %s\n" % error)

    control = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    control.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    control.bind(("127.0.0.1", args.control))
    control.listen(4)
    clients = {}
    pending = []

    def answer(to, request_sender, message, payload):
        if payload is None:
            return
        if node.knobs["lose"] > 0:
            node.knobs["lose"] -= 1
            return
        if node.knobs["short"] > 0:
            payload = payload[:node.knobs["short"]]
        header = struct.pack("<HHIIHH", MAGIC, 0, node.serial, request_sender, code(message),
                             len(payload))
        due = time.monotonic() + node.knobs["delay_ms"] / 1000.0
        pending.append((due, to, header + payload, node.knobs["reply_from"]))

    def send_due():
        now = time.monotonic()
        for item in [item for item in pending if item[0] <= now]:
            pending.remove(item)
            _, to, datagram, reply_from = item
            out = udp
            if reply_from:
                out = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                out.bind((reply_from, 0))
            out.sendto(datagram, to)
            if out is not udp:
                out.close()

    def handle(data, sender):
        if data.startswith(b"#"):
            record({"text": data.decode("latin-1")})
            return
        if len(data) < 16:
            return
        magic, _, from_id, to_id, message, length = struct.unpack_from("<HHIIHH", data)
        if magic != MAGIC or to_id not in (node.serial, NO_ID):
            return
        payload = data[16:16 + length]
        text = code_text(message)
        record({"code": text, "sender": from_id, "target": to_id, "payload": payload.hex(),
                "from": "%s:%d" % sender})
        if text == "A?":
            answer(sender, from_id, "AR", node.reply_ar())
        elif text == "N?":
            answer(sender, from_id, "NC", node.reply_nc())
        elif text == "M?":
            answer(sender, from_id, "MC", node.reply_mc(payload[0] if payload else 0))
        elif text == "N!":
            node.store_node(payload)
        elif text == "M!":
            node.store_module(payload)

    while True:
        sockets = [udp, control] + list(clients)
        wait = None
        if pending:
            wait = max(0.0, min(item[0] for item in pending) - time.monotonic())
        readable, _, _ = select.select(sockets, [], [], wait)
        send_due()
        for ready in readable:
            if ready is udp:
                data, sender = udp.recvfrom(65535)
                handle(data, sender)
            elif ready is control:
                client, _ = control.accept()
                clients[client] = b""
            else:
                chunk = ready.recv(4096)
                if not chunk:
                    del clients[ready]
                    ready.close()
                    continue
                clients[ready] += chunk
                while b"\n" in clients[ready]:
                    line, clients[ready] = clients[ready].split(b"\n", 1)
                    words = line.decode().split()
                    if len(words) == 3 and words[0] == "knob":
                        key, value = words[1], words[2]
                        node.knobs[key] = value if key in TEXT_KNOBS else int(value)
                        ready.sendall(b"ok\n")
                    else:
                        ready.sendall(b"error\n")


if __name__ == "__main__":
    main()
