#!/usr/bin/python3
"""A WebSocket server for the client tests (python3-websockets).

It offers the sub-protocol "mvws" on --path, runs the --script actions once a
client is connected, then echoes every message back. Like every proper server it
fails a connection on an unmasked client frame. It prints one line per event:
"open <protocol>", "pong '<payload>'", "received text|binary <size>",
"closed rcvd=<code of the client's Close, or None>" and "error <text>".

Script actions, comma-separated: ping=<payload> (waits for the pong),
fragments-text=<a/b/c>, fragments-binary=<a/b/c>, burst=<count> (text messages
m0, m1, ...), rate=<messages a second> (paces the bursts after it, each ending
with "sent <count> in <seconds>"), close=<code>.
"""
import argparse
import asyncio
import http
import sys
import time

import websockets


def say(*parts):
    print(*parts, flush=True)


async def run_script(ws, actions):
    rate = 0.0
    for action in actions:
        name, _, argument = action.partition("=")
        if name == "ping":
            waiter = await ws.ping(argument.encode())
            await waiter
            say("pong", repr(argument))
        elif name == "fragments-text":
            await ws.send(argument.split("/"))
        elif name == "fragments-binary":
            await ws.send([piece.encode() for piece in argument.split("/")])
        elif name == "burst":
            count = int(argument)
            start = time.monotonic()
            for i in range(count):
                if rate:
                    ahead = start + i / rate - time.monotonic()
                    if ahead > 0:
                        await asyncio.sleep(ahead)
                await ws.send(f"m{i}")
            if rate:
                say("sent", count, "in", "%.3f" % (time.monotonic() - start))
        elif name == "rate":
            rate = float(argument)
        elif name == "close":
            await ws.close(int(argument))
        else:
            raise ValueError(f"unknown action {action}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--path", default="/mvws/studio")
    parser.add_argument("--status", type=int, default=0, help="refuse every handshake with this status")
    parser.add_argument("--script", default="")
    args = parser.parse_args()
    actions = [a for a in args.script.split(",") if a]

    async def process_request(path, headers):
        if args.status:
            return http.HTTPStatus(args.status), [], b""
        if path != args.path:
            return http.HTTPStatus.NOT_FOUND, [], b"not found\n"
        return None

    async def handler(ws):
        say("open", ws.subprotocol)
        try:
            await run_script(ws, actions)
            async for message in ws:
                kind = "text" if isinstance(message, str) else "binary"
                say("received", kind, len(message))
                await ws.send(message)
        except websockets.ConnectionClosedError as e:
            say("error", e)
        await ws.wait_closed()
        say("closed", "rcvd=%s" % (ws.close_rcvd.code if ws.close_rcvd else None))

    async def serve():
        async with websockets.serve(handler, "127.0.0.1", args.port, subprotocols=["mvws"],
                                    process_request=process_request, ping_interval=None,
                                    max_size=2 ** 24):
            await asyncio.Future()

    asyncio.run(serve())


if __name__ == "__main__":
    sys.exit(main())
