#!/usr/bin/python3
"""Devices answering discovery, for the device registry's tests. Run it only
inside a network namespace of the test's own.

    discovery_double.py CONFIG.json

CONFIG holds
  "group_interface": the address on which the double joins 239.255.204.2
  "answers": [{"from": ADDRESS, "text": DATAGRAM}, ...]  sent to the group,
      each from its own source address, for every "#PING#" query received
  "lintra_port": a UDP port on 127.0.0.1 where "A?" queries are answered with
      "lintra_reply" = {"serial": N, "model": N, "mac": "AA:BB:..."}: an "AR"
      reply addressed to the query's sender id, sent back to the query's sender
Prints "ready" once listening, then "ping SENDER" per text query and
"query SENDER-ID" per Lintra query.
"""

import json
import select
import socket
import struct
import sys

GROUP = "239.255.204.2"
TEXT_PORT = 52737
LINTRA_MAGIC = 0x4C54
IP_MULTICAST_ALL = 49


def code(text):
    return (ord(text[0]) << 8) | ord(text[1])


def main():
    with open(sys.argv[1]) as f:
        config = json.load(f)
    interface = config.get("group_interface", "127.0.0.1")

    listener = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    # Only what arrives on the double's own interface.
    listener.setsockopt(socket.IPPROTO_IP, IP_MULTICAST_ALL, 0)
    listener.bind((GROUP, TEXT_PORT))
    listener.setsockopt(socket.IPPROTO_IP, socket.IP_ADD_MEMBERSHIP,
                        socket.inet_aton(GROUP) + socket.inet_aton(interface))

    senders = {}
    for answer in config.get("answers", []):
        source = answer["from"]
        if source not in senders:
            s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            s.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 4 << 20)
            s.bind((source, 0))
            s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(interface))
            s.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_LOOP, 0)
            senders[source] = s

    sockets = [listener]
    lintra = None
    if "lintra_port" in config:
        lintra = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        lintra.bind(("127.0.0.1", config["lintra_port"]))
        sockets.append(lintra)

    print("ready", flush=True)
    while True:
        ready, _, _ = select.select(sockets, [], [], 120)
        if not ready:
            return
        for s in ready:
            data, (host, port) = s.recvfrom(65535)
            if s is listener:
                if data != b"#PING#":
                    continue
                print("ping", host, flush=True)
                for answer in config.get("answers", []):
                    senders[answer["from"]].sendto(answer["text"].encode(), (GROUP, TEXT_PORT))
            else:
                if len(data) < 16:
                    continue
                magic, _, sender, _, message, _ = struct.unpack("<HHIIHH", data[:16])
                if magic != LINTRA_MAGIC or message != code("A?"):
                    continue
                print("query", sender, flush=True)
                node = config["lintra_reply"]
                payload = bytearray(84)
                struct.pack_into("<H", payload, 0, node["model"])
                payload[20:26] = bytes(int(b, 16) for b in node["mac"].split(":"))
                header = struct.pack("<HHIIHH", LINTRA_MAGIC, 0, node["serial"], sender, code("AR"), 84)
                lintra.sendto(header + bytes(payload), (host, port))


if __name__ == "__main__":
    main()
