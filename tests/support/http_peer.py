#!/usr/bin/python3
"""A device's HTTP pages for the HTTP socket's tests, on 127.0.0.1.

    http_peer.py PORT OUTDIR [--ping-page]

GET /page?status=N&body=TEXT[&auth=1][&delay_ms=N][&pad_to=N]
                                       answers status N with TEXT (auth adds a
                                       Basic challenge), delay_ms after reading
                                       the request; pad_to: TEXT followed by
                                       blanks up to N bytes
GET /redirect                          a 302 to /page, with a page of its own
GET /short                             a reply cut short by a closed connection
GET /hang                              reads the request and never answers
GET /utils/gdtf/download-fixture?rid=N answers OUTDIR/fixture-N.gdtf (404 when
                                       missing) after OUTDIR/fixture-N.delay
                                       seconds (then makes fixture-N.delay-over),
                                       with OUTDIR/fixture-N.disposition
                                       as its Content-Disposition when present;
                                       without a length, as many zeros as
                                       OUTDIR/fixture-N.lengthless says (then the
                                       connection closes) where that file is;
                                       its first half, then nothing, the connection
                                       kept open, where OUTDIR/fixture-N.stall is
GET /get.cgi (with --ping-page)        answers with the status in OUTDIR/ping.status
                                       (200 when missing) and the body in
                                       OUTDIR/ping.body, read at each request, and
                                       appends the request's path to OUTDIR/ping.log
POST /upload?reply=KIND[&bytes=N]      reads a multipart form with Python's email
                                       package, writes what it found to OUTDIR
                                       (upload.json, payload.bin, body.bin) and
                                       answers by KIND: lines (progress lines sent
                                       in pieces, lines cut in two), empty,
                                       status-N (a page with status N), silent
                                       (a head, then nothing) or flood (progress
                                       lines until the client goes, or until N
                                       bytes are sent; then the reply ends)
"""

import email.parser
import email.policy
import http.server
import json
import os
import sys
import time
import urllib.parse

OUTDIR = sys.argv[2]
PING_PAGE = "--ping-page" in sys.argv[3:]

# Each piece is flushed on its own, so that lines reach the client cut in two.
PROGRESS_PIECES = [b"[10]Eras", b"ing\n[55]Wri", b"ting\n", b"\n[100]Do", b"ne"]


def parse_form(content_type, body):
    message = email.parser.BytesParser(policy=email.policy.HTTP).parsebytes(
        b"Content-Type: " + content_type.encode("latin-1") + b"\r\n\r\n" + body)
    found = {"multipart": message.is_multipart(), "defects": [str(d) for d in message.defects],
             "epilogue": message.epilogue, "parts": []}
    payload = b""
    if message.is_multipart():
        for part in message.get_payload():
            found["parts"].append({
                "name": part.get_param("name", header="content-disposition"),
                "filename": part.get_filename(),
                "type": part.get_content_type(),
                "defects": [str(d) for d in part.defects],
            })
            payload = part.get_payload(decode=True)
    return found, payload


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def answer(self, status, body, headers=()):
        self.send_response(status)
        for name, value in headers:
            self.send_header(name, value)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query, keep_blank_values=True))
        if url.path == "/utils/gdtf/download-fixture":
            base = os.path.join(OUTDIR, "fixture-" + os.path.basename(query.get("rid", "")))
            if os.path.exists(base + ".delay"):
                with open(base + ".delay") as f:
                    time.sleep(float(f.read()))
                # Tells a test that the wait ran out before its client went.
                open(base + ".delay-over", "w").close()
            if not os.path.exists(base + ".gdtf"):
                self.answer(404, b"no such fixture")
                return
            if os.path.exists(base + ".lengthless"):
                with open(base + ".lengthless") as f:
                    left = int(f.read())
                self.send_response(200)
                self.send_header("Connection", "close")
                self.end_headers()
                self.close_connection = True
                try:
                    while left > 0:
                        count = min(65536, left)
                        self.wfile.write(bytes(count))
                        left -= count
                except OSError:
                    pass
                return
            if os.path.exists(base + ".stall"):
                with open(base + ".gdtf", "rb") as f:
                    data = f.read()
                self.send_response(200)
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.close_connection = True
                try:
                    self.wfile.write(data[:len(data) // 2])
                    self.wfile.flush()
                    # Until the client goes.
                    while self.rfile.read(1):
                        pass
                except OSError:
                    pass
                return
            headers = []
            if os.path.exists(base + ".disposition"):
                with open(base + ".disposition") as f:
                    headers.append(("Content-Disposition", f.read().strip()))
            with open(base + ".gdtf", "rb") as f:
                self.answer(200, f.read(), headers)
        elif url.path == "/page":
            time.sleep(int(query.get("delay_ms", "0")) / 1000.0)
            headers = [("WWW-Authenticate", 'Basic realm="device"')] if "auth" in query else []
            body = query.get("body", "").encode().ljust(int(query.get("pad_to", "0")), b" ")
            try:
                self.answer(int(query.get("status", "200")), body, headers)
            except OSError:
                # A client that stops reading past its bound closes the connection.
                self.close_connection = True
        elif url.path == "/redirect":
            self.answer(302, b"moved", [("Location", "/page?status=200&body=followed")])
        elif url.path == "/short":
            # The connection ends before the body that the header announced.
            self.send_response(200)
            self.send_header("Content-Length", "100")
            self.end_headers()
            self.wfile.write(b"short")
            self.close_connection = True
        elif url.path == "/get.cgi" and PING_PAGE:
            with open(os.path.join(OUTDIR, "ping.log"), "a") as f:
                f.write(self.path + "\n")
            status_file = os.path.join(OUTDIR, "ping.status")
            status = 200
            if os.path.exists(status_file):
                with open(status_file) as f:
                    status = int(f.read().strip())
            body = b""
            body_file = os.path.join(OUTDIR, "ping.body")
            if os.path.exists(body_file):
                with open(body_file, "rb") as f:
                    body = f.read()
            self.answer(status, body)
        elif url.path == "/hang":
            # Until the client gives up.
            self.rfile.read(1)
            self.close_connection = True
        else:
            self.answer(404, b"no such page")

    def do_POST(self):
        url = urllib.parse.urlsplit(self.path)
        query = dict(urllib.parse.parse_qsl(url.query))
        body = self.rfile.read(int(self.headers.get("Content-Length", "0")))
        found, payload = parse_form(self.headers.get("Content-Type", ""), body)
        found["headers"] = {name: self.headers.get(name) for name in
                            ("Content-Type", "Content-Length", "User-Agent", "Connection", "Accept-Encoding")}
        with open(os.path.join(OUTDIR, "body.bin"), "wb") as f:
            f.write(body)
        with open(os.path.join(OUTDIR, "payload.bin"), "wb") as f:
            f.write(payload)
        with open(os.path.join(OUTDIR, "upload.json"), "w") as f:
            json.dump(found, f)

        reply = query.get("reply", "lines")
        if reply == "lines":
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.flush()
            for piece in PROGRESS_PIECES:
                self.wfile.write(piece)
                self.wfile.flush()
                time.sleep(0.05)
            self.close_connection = True
        elif reply == "empty":
            self.answer(200, b"")
        elif reply in ("silent", "flood"):
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Connection", "close")
            self.end_headers()
            self.wfile.flush()
            left = int(query.get("bytes", "-1"))
            try:
                while left != 0:
                    if reply == "flood":
                        chunk = b"[1]still writing\n" * 4096
                        if left > 0:
                            chunk = chunk[:left]
                            left -= len(chunk)
                        self.wfile.write(chunk)
                        self.wfile.flush()
                    elif self.rfile.read(1) == b"":
                        break
            except OSError:
                pass
            self.close_connection = True
        elif reply.startswith("status-"):
            self.answer(int(reply[7:]), b"upload refused\n")
        else:
            self.answer(400, b"unknown reply kind")


def main():
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[1])), Handler)
    server.daemon_threads = True
    server.serve_forever()


if __name__ == "__main__":
    main()
