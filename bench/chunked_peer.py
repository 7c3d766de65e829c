#!/usr/bin/python3
"""Serves the files of --root with chunked transfer coding and no length, so
that Apache, proxying it, answers the benchmark's GETs chunked as well."""
import argparse
import http.server
import os
import sys


class ChunkedHandler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    # Small writes would otherwise wait for delayed acknowledgements (40 ms each).
    disable_nagle_algorithm = True
    root = "."

    def do_GET(self):
        path = os.path.join(self.root, os.path.basename(self.path))
        try:
            with open(path, "rb") as f:
                data = f.read()
        except OSError:
            self.send_error(404)
            return
        self.send_response(200)
        self.send_header("Content-Type", "application/octet-stream")
        self.send_header("Transfer-Encoding", "chunked")
        self.end_headers()
        for at in range(0, len(data), 65536):
            piece = data[at:at + 65536]
            self.wfile.write(b"%x\r\n%s\r\n" % (len(piece), piece))
        self.wfile.write(b"0\r\n\r\n")

    def log_message(self, *args):
        pass


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--root", required=True)
    args = parser.parse_args()
    ChunkedHandler.root = args.root
    http.server.ThreadingHTTPServer(("127.0.0.1", args.port), ChunkedHandler).serve_forever()


if __name__ == "__main__":
    sys.exit(main())
