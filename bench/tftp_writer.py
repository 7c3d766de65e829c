#!/usr/bin/python3
"""The minimal lock-step TFTP writer the node firmware write is measured
against: one write request of "firmware.bin" in octet mode, then each
512-byte block after the acknowledgement of the one before, to the port the
server answers from. Prints the seconds from the request to the last
acknowledgement.

Run: /usr/bin/python3 tftp_writer.py HOST FILE
"""

import socket
import struct
import sys
import time


def main():
    host, path = sys.argv[1], sys.argv[2]
    with open(path, "rb") as source:
        data = source.read()
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.settimeout(2)
    start = time.monotonic()
    sock.sendto(b"\x00\x02firmware.bin\x00octet\x00", (host, 69))
    block = 0
    while True:
        reply, server = sock.recvfrom(516)
        opcode, number = struct.unpack(">HH", reply[:4])
        if opcode != 4:
            sys.exit("error from the server")
        if number != block:
            continue
        if block > 0 and len(data) - (block - 1) * 512 < 512:
            break
        block += 1
        sock.sendto(struct.pack(">HH", 3, block & 0xFFFF) + data[(block - 1) * 512:block * 512], server)
    print("%.6f" % (time.monotonic() - start))


if __name__ == "__main__":
    main()
