#!/usr/bin/python3
"""A scripted TFTP server for the tests of the node firmware write: it plays one
transfer step by step, so a test can make the answers a real server gives only
by accident (a repeated acknowledgement, a wrong block, an error packet, a
strange opcode, a datagram from another address, an answer from a new port).

Run: /usr/bin/python3 tftp_peer.py --port 69 --record FILE --script JSON

The script is a list of steps, run in order:
  {"recv": n}            wait for n datagrams (default 1) from the client
  {"ack": b}             send an acknowledgement of block b
  {"error": code, "message": text}   send an error packet
  {"hex": bytes}         send these bytes as one datagram
  {"lockstep": true}     acknowledge every data block until a short one
  {"new_port": true}     answer from a new port from now on (the server's own TID)
  {"from": "127.0.0.2"}  send the next datagrams from that address ("" back)
  {"wait_ms": n}         pause
Record (JSON lines): {"kind": "ready"} once bound, then {"kind": "recv", "hex",
"port"} per datagram, {"kind": "done"} at the end of the script.
"""

import argparse
import json
import socket
import struct
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, default=69)
    parser.add_argument("--record", required=True)
    parser.add_argument("--script", required=True)
    args = parser.parse_args()
    steps = json.loads(args.script)
    record = open(args.record, "a", encoding="utf-8")

    def note(entry):
        record.write(json.dumps(entry) + "\n")
        record.flush()

    listen = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    listen.bind(("127.0.0.1", args.port))
    sender = listen
    other = None
    client = None
    note({"kind": "ready"})

    def receive():
        nonlocal client
        sockets = [listen] if sender is listen else [listen, sender]
        while True:
            for sock in sockets:
                sock.settimeout(0.05)
                try:
                    data, address = sock.recvfrom(65536)
                except socket.timeout:
                    continue
                client = address
                note({"kind": "recv", "hex": data.hex(), "port": address[1]})
                return data

    def send(data):
        (other or sender).sendto(data, client)

    for step in steps:
        if "recv" in step:
            for _ in range(step["recv"] or 1):
                receive()
        elif "ack" in step:
            send(struct.pack(">HH", 4, step["ack"]))
        elif "error" in step:
            send(struct.pack(">HH", 5, step["error"]) + step.get("message", "").encode("utf-8") + b"\0")
        elif "hex" in step:
            send(bytes.fromhex(step["hex"]))
        elif "lockstep" in step:
            while True:
                data = receive()
                if len(data) >= 4 and struct.unpack(">H", data[:2])[0] == 3:
                    block = struct.unpack(">H", data[2:4])[0]
                    send(struct.pack(">HH", 4, block))
                    if len(data) - 4 < 512:
                        break
        elif "new_port" in step:
            sender = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
            sender.bind(("127.0.0.1", 0))
        elif "from" in step:
            if step["from"]:
                other = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
                other.bind((step["from"], 0))
            else:
                other = None
        elif "wait_ms" in step:
            time.sleep(step["wait_ms"] / 1000.0)
    note({"kind": "done"})
    # Stay until stopped, so late datagrams are recorded too.
    while True:
        receive()


if __name__ == "__main__":
    main()
