"""A timestamp server for the signing test: RFC 3161 over HTTP on 127.0.0.1, answered by openssl ts.

Usage: timestamp_server.py OPENSSL_TS_CONFIG PORT_FILE; it writes the port it listens on to PORT_FILE.
"""
import http.server
import os
import subprocess
import sys
import tempfile


class TimestampHandler(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.TemporaryDirectory() as folder:
            query_file = os.path.join(folder, "query.tsq")
            reply_file = os.path.join(folder, "reply.tsr")
            with open(query_file, "wb") as out:
                out.write(query)
            made = subprocess.run(["openssl", "ts", "-reply", "-config", sys.argv[1], "-queryfile", query_file,
                                   "-out", reply_file], capture_output=True)
            if made.returncode != 0:
                self.send_error(500, made.stderr.decode(errors="replace"))
                return
            with open(reply_file, "rb") as reply_in:
                reply = reply_in.read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(reply)))
        self.end_headers()
        self.wfile.write(reply)

    def log_message(self, format, *args):
        sys.stderr.write("timestamp request: " + (format % args) + "\n")


server = http.server.HTTPServer(("127.0.0.1", 0), TimestampHandler)
# Written whole, then renamed, so the test never reads half a port number.
with open(sys.argv[2] + ".partial", "w") as port_out:
    port_out.write(str(server.server_port))
os.replace(sys.argv[2] + ".partial", sys.argv[2])
server.serve_forever()
