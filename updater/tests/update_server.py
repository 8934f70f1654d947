#!/usr/bin/env python3
"""Loopback HTTP server for the updater's tests.

  update_server.py start --root DIR --log FILE --pidfile FILE [--port 80] [--lifetime SECONDS]
  update_server.py stop --pidfile FILE

Serves the update query and the package mirrors from DIR, which the tests
fill: "/version.asp?..." answers with DIR/reply.txt (or with the status in
DIR/status.txt when that file exists); any other path answers with the file
of that name in DIR, or 404. When DIR holds NAME.send with a number, the
file NAME is announced whole but only that many of its bytes are sent
before the connection closes, as a failing network would. A hostile or
broken server is played by an action file: DIR/query.action for the query,
DIR/NAME.action for the file NAME, holding one of
  silent          accept and never answer (the connection is held)
  stall           announce the whole file, send a tenth of it, then hold
  trickle         announce the whole file, then send it a byte every half second
  status N        answer with the HTTP status N
  loop            redirect to the same path again, for ever
  redirect URL    redirect to URL
  gzip            answer the query gzip-encoded
  empty           answer the query with an empty body
Every request line is appended to FILE. With UPDATE_SERVER_TLS set to
"PORT:PEM" (a key and its certificate in one file) the same is served over
TLS on that port too, for the HTTPS mirrors.
"""
import gzip
import time
import http.server
import os
import socketserver
import ssl
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "support"))
import loopback_server  # noqa: E402


HOLD_SECONDS = 40


def serve(args):
    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.0"

        def log_message(self, *_):
            pass

        def answer(self, status, body, sent=None):
            self.send_response(status)
            self.send_header("Content-Type", "application/octet-stream")
            self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            self.wfile.write(body if sent is None else body[:sent])
            self.wfile.flush()
            self.close_connection = True

        def hold(self):
            # Long enough to outlast the updater's shortened time-outs.
            time.sleep(HOLD_SECONDS)
            self.close_connection = True

        def act(self, action_file, body):
            """Plays the action in action_file; False when there is none."""
            if not os.path.isfile(action_file):
                return False
            with open(action_file) as f:
                action = f.read().strip()
            if action == "silent":
                self.hold()
            elif action == "stall":
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body[:len(body) // 10])
                self.wfile.flush()
                self.hold()
            elif action == "trickle":
                self.send_response(200)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                try:
                    for i in range(min(len(body), HOLD_SECONDS * 2)):
                        self.wfile.write(body[i:i + 1])
                        self.wfile.flush()
                        time.sleep(0.5)
                except OSError:
                    pass  # the updater gave up, as it should
                self.close_connection = True
            elif action.startswith("status "):
                self.answer(int(action.split(" ", 1)[1]), b"<html>no package here</html>\n")
            elif action == "loop" or action.startswith("redirect "):
                self.send_response(302)
                self.send_header("Location", self.path if action == "loop" else action.split(" ", 1)[1])
                self.send_header("Content-Length", "0")
                self.end_headers()
                self.close_connection = True
            elif action == "gzip":
                packed = gzip.compress(body)
                self.send_response(200)
                self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(packed)))
                self.end_headers()
                self.wfile.write(packed)
                self.close_connection = True
            elif action == "empty":
                self.answer(200, b"")
            else:
                return False
            return True

        def do_GET(self):
            with open(args.log, "a") as log:
                log.write(self.requestline + "\n")
            if self.path.startswith("/version.asp"):
                reply_file = os.path.join(args.root, "reply.txt")
                reply = open(reply_file, "rb").read() if os.path.isfile(reply_file) else b""
                if self.act(os.path.join(args.root, "query.action"), reply):
                    return
                status_file = os.path.join(args.root, "status.txt")
                if os.path.exists(status_file):
                    with open(status_file) as f:
                        return self.answer(int(f.read().strip()), b"not found\n")
                with open(os.path.join(args.root, "reply.txt"), "rb") as f:
                    return self.answer(200, f.read())
            path = os.path.join(args.root, os.path.basename(self.path))
            if not os.path.isfile(path):
                return self.answer(404, b"<html>not found</html>\n")
            with open(path, "rb") as f:
                if self.act(path + ".action", f.read()):
                    return
            sent = None
            if os.path.isfile(path + ".send"):
                with open(path + ".send") as f:
                    sent = int(f.read().strip())
            with open(path, "rb") as f:
                return self.answer(200, f.read(), sent)

    # One thread a request: a held connection must not hold up the others.
    class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
        daemon_threads = True

    server = Server(("127.0.0.1", args.port), Handler)
    tls = os.environ.get("UPDATE_SERVER_TLS", "")
    if tls:
        port, pem = tls.split(":", 1)
        secure = Server(("127.0.0.1", int(port)), Handler)
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(pem)
        # A client that refuses the certificate fails the handshake in
        # accept, which the server passes over as any failed accept.
        secure.socket = context.wrap_socket(secure.socket, server_side=True)
        threading.Thread(target=secure.serve_forever, daemon=True).start()
    loopback_server.serve_until_stopped(args, server.serve_forever)


if __name__ == "__main__":
    sys.exit(loopback_server.main(serve, "update server", 80))
