#!/usr/bin/python3
"""Test client for the device double's WebSocket: connects with the sub-protocol
"mvws", checks that nothing arrives before its first message, sends the given
messages and prints what came back as one JSON line. The connection and each
awaited message wait up to --wait-ms, the tests' limit for what will happen.

Run: /usr/bin/python3 mvws_probe.py URL HEX [HEX ...] --wait-ms MS [--expect N] [--quiet-ms MS]
"""

import argparse
import asyncio
import json
import sys

import websockets


async def probe(args):
    result = {"protocol": None, "before": [], "after": []}
    try:
        async with websockets.connect(args.url, subprotocols=["mvws"], compression=None,
                                      ping_interval=None, open_timeout=args.wait_ms / 1000.0) as ws:
            result["protocol"] = ws.subprotocol
            # The device speaks only after the client's first message.
            try:
                early = await asyncio.wait_for(ws.recv(), args.quiet_ms / 1000.0)
                result["before"].append(early.hex() if isinstance(early, bytes) else early)
            except asyncio.TimeoutError:
                pass
            for message in args.messages:
                await ws.send(bytes.fromhex(message))
            while len(result["after"]) < args.expect:
                data = await asyncio.wait_for(ws.recv(), args.wait_ms / 1000.0)
                result["after"].append(data.hex() if isinstance(data, bytes) else data)
    except Exception as error:  # the test prints it
        result["error"] = repr(error)
    print(json.dumps(result))


parser = argparse.ArgumentParser()
parser.add_argument("url")
parser.add_argument("messages", nargs="*")
parser.add_argument("--expect", type=int, default=1)
parser.add_argument("--quiet-ms", type=int, default=300)
parser.add_argument("--wait-ms", type=int, required=True)
asyncio.run(probe(parser.parse_args()))
sys.exit(0)
