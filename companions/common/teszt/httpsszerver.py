#!/usr/bin/env python3
"""Local servers for the companion tests: an HTTPS server and a CONNECT proxy.

Both listen on 127.0.0.1 only, on a free port that they print as "PORT <n>", log every
request as one JSON line, and end by themselves after --elettartam seconds or when their
standard input closes (the test that started them is gone).

HTTPS paths:
  /v/<status>?torzs=<text>   answers <status> with the text as body
  /csend                     accepts the request and never answers
  /csonka                    announces 1000 bytes, sends 10 and closes
  /visszhang                 answers 200 with the request body
  /nagy/<n>                  answers 200 with n bytes, announced by Content-Length
  /hossznelkul/<n>           answers 200 with n bytes, no length: the end is the close
  /fajl/<name>               answers 200 with the file of that name in --mappa, else 404
"""
import argparse
import json
import os
import select
import socket
import socketserver
import ssl
import sys
import threading
import time
import urllib.parse
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer

naplo_zar = threading.Lock()
args = None


def naplo(bejegyzes):
    with naplo_zar, open(args.naplo, "a", encoding="utf-8") as f:
        f.write(json.dumps(bejegyzes) + "\n")
        f.flush()


def parancssorokban(szoveg):
    """Whether any other process has the text on its command line."""
    minta = szoveg.encode()
    for nev in os.listdir("/proc"):
        if not nev.isdigit() or int(nev) == os.getpid():
            continue
        try:
            with open(f"/proc/{nev}/cmdline", "rb") as f:
                if minta in f.read():
                    return True
        except OSError:
            pass
    return False


class Kezelo(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def kezel(self):
        hossz = int(self.headers.get("Content-Length") or 0)
        torzs = self.rfile.read(hossz) if hossz else b""
        cel = urllib.parse.urlsplit(self.path)
        bejegyzes = {
            "metodus": self.command,
            "ut": cel.path,
            "lekerdezes": cel.query,
            "fejlecek": [[k, v] for k, v in self.headers.items()],
            "torzs": torzs.decode("latin-1"),
        }
        auth = self.headers.get("Authorization")
        if auth:
            ertek = auth.split(" ", 1)[1] if " " in auth else auth
            bejegyzes["auth_parancssorban"] = bool(ertek.strip()) and parancssorokban(ertek.strip())
        naplo(bejegyzes)

        if cel.path == "/csend":
            time.sleep(args.elettartam)
            return
        if cel.path == "/csonka":
            self.send_response(200)
            self.send_header("Content-Length", "1000")
            self.end_headers()
            self.wfile.write(b"0123456789")
            self.wfile.flush()
            self.close_connection = True
            return
        if cel.path == "/visszhang":
            self.valasz(200, torzs)
            return
        if cel.path.startswith("/nagy/") or cel.path.startswith("/hossznelkul/"):
            n = int(cel.path.rsplit("/", 1)[1])
            self.send_response(200)
            if cel.path.startswith("/nagy/"):
                self.send_header("Content-Length", str(n))
            self.send_header("Connection", "close")
            self.end_headers()
            darab = b"x" * 65536
            try:
                while n > 0:
                    self.wfile.write(darab[:min(n, len(darab))])
                    n -= len(darab)
                self.wfile.flush()
            except OSError:
                pass  # the client stopped reading
            self.close_connection = True
            return
        if cel.path.startswith("/fajl/") and args.mappa:
            nev = os.path.basename(urllib.parse.unquote(cel.path[len("/fajl/"):]))
            ut = os.path.join(args.mappa, nev)
            if nev and os.path.isfile(ut):
                with open(ut, "rb") as f:
                    self.valasz(200, f.read())
            else:
                self.valasz(404, b"nincs ilyen")
            return
        if cel.path.startswith("/v/"):
            q = urllib.parse.parse_qs(cel.query, keep_blank_values=True)
            self.valasz(int(cel.path[3:]), q.get("torzs", [""])[0].encode("utf-8"))
            return
        self.valasz(404, b"nincs ilyen")

    def valasz(self, statusz, torzs):
        self.send_response(statusz)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(torzs)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(torzs)
        self.close_connection = True

    do_GET = kezel
    do_POST = kezel


class HttpsSzerver(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        # Refused handshakes are what some tests are about; they are logged, not printed.
        naplo({"hiba": str(sys.exc_info()[1])})


class ProxyKezelo(socketserver.BaseRequestHandler):
    def handle(self):
        s = self.request
        fej = b""
        while b"\r\n\r\n" not in fej and len(fej) < 65536:
            resz = s.recv(4096)
            if not resz:
                return
            fej += resz
        fej, _, maradek = fej.partition(b"\r\n\r\n")
        sorok = fej.decode("latin-1").split("\r\n")
        metodus, cel, _ = (sorok[0].split(" ") + ["", "", ""])[:3]
        fejlecek = [sor.split(":", 1) for sor in sorok[1:] if ":" in sor]
        fejlecek = [[k.strip(), v.strip()] for k, v in fejlecek]
        naplo({"metodus": metodus, "cel": cel, "fejlecek": fejlecek})
        host, _, port = cel.rpartition(":")
        if metodus != "CONNECT" or host != "127.0.0.1" or not port.isdigit():
            s.sendall(b"HTTP/1.1 403 Forbidden\r\nContent-Length: 0\r\n\r\n")
            return
        try:
            tovabb = socket.create_connection((host, int(port)), timeout=10)
        except OSError:
            s.sendall(b"HTTP/1.1 502 Bad Gateway\r\nContent-Length: 0\r\n\r\n")
            return
        s.sendall(b"HTTP/1.1 200 Connection established\r\n\r\n")
        if maradek:
            tovabb.sendall(maradek)
        vege = time.time() + args.elettartam
        while time.time() < vege:
            olvashato, _, _ = select.select([s, tovabb], [], [], 1)
            for forras in olvashato:
                adat = forras.recv(65536)
                if not adat:
                    tovabb.close()
                    return
                (tovabb if forras is s else s).sendall(adat)


class ProxySzerver(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def tls_verzio(nev):
    return {"1.2": ssl.TLSVersion.TLSv1_2, "1.3": ssl.TLSVersion.TLSv1_3}[nev]


def main():
    global args
    ap = argparse.ArgumentParser()
    ap.add_argument("--mod", choices=["https", "proxy"], default="https")
    ap.add_argument("--cert")
    ap.add_argument("--kulcs")
    ap.add_argument("--tls-min")
    ap.add_argument("--tls-max")
    ap.add_argument("--mappa")
    ap.add_argument("--naplo", required=True)
    ap.add_argument("--elettartam", type=float, default=60)
    args = ap.parse_args()

    if args.mod == "https":
        szerver = HttpsSzerver(("127.0.0.1", 0), Kezelo)
        ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        ctx.load_cert_chain(args.cert, args.kulcs)
        if args.tls_min:
            ctx.minimum_version = tls_verzio(args.tls_min)
        if args.tls_max:
            ctx.maximum_version = tls_verzio(args.tls_max)
        # The handshake runs in the request's thread, so a silent client blocks no one.
        szerver.socket = ctx.wrap_socket(szerver.socket, server_side=True, do_handshake_on_connect=False)
    else:
        szerver = ProxySzerver(("127.0.0.1", 0), ProxyKezelo)

    threading.Thread(target=szerver.serve_forever, daemon=True).start()
    print(f"PORT {szerver.server_address[1]}", flush=True)

    vege = time.time() + args.elettartam
    while time.time() < vege:
        olvashato, _, _ = select.select([sys.stdin], [], [], max(0.0, min(1.0, vege - time.time())))
        if olvashato and not sys.stdin.buffer.read1(1024):
            break
    os._exit(0)


if __name__ == "__main__":
    main()
