#!/usr/bin/env python3
"""A local SMTP server for the tests (aiosmtpd of the Debian package), on 127.0.0.1.

Prints "PORT <n>" when it listens; closing its standard input ends it.
  --mod sima        plain, no STARTTLS
  --mod starttls    plain, STARTTLS offered
  --mod tls         TLS from the first byte
  --auth-tls-kell   AUTH only inside TLS (not offered and refused before it)
  --felhasznalo, --jelszo   the one known user (AUTH LOGIN and PLAIN)
  --csend udvozles  accepts the connection and never greets
  --csend data      takes the message and never answers it
  --csend torzs     answers DATA with 354 and reads no more
  --csak-helo       refuses EHLO, as a server of the first SMTP does
  --tls-max 1.1     speaks TLS 1.0 and 1.1 only
Every event goes as one JSON line into --naplo:
  {"esemeny": "starttls", "tls": ...}
  {"esemeny": "authparancs", "mechanizmus", "tls"}: every AUTH command, refused ones too
  {"esemeny": "auth", "mechanizmus", "tls", "login", "siker"}: every checked login
  {"esemeny": "level", "felado", "cimzettek", "nyers" (base64), "tls", "tlsVerzio", "login",
   "koszontes", "ehlo", "partner": [host, port], "elemzes": {...}}
The analysis is that of Python's own e-mail parser: the decoded headers, the tree of content
types, each leaf part (type, charset, file name, transfer encoding, text or base64 bytes), the
parser's defects, the sender's name and address and the Date as seconds since 1970 (null when
it does not parse).
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import logging
import ssl
import sys
import threading
import warnings

from aiosmtpd.smtp import SMTP, AuthResult

args = None
zar = threading.Lock()


def naplo(bejegyzes):
    with zar, open(args.naplo, "a", encoding="utf-8") as f:
        f.write(json.dumps(bejegyzes, ensure_ascii=False) + "\n")


def tls_objektum(smtp):
    t = smtp.transport
    return t.get_extra_info("ssl_object") if t is not None else None


def szerkezet(resz):
    if resz.is_multipart():
        return "%s[%s]" % (resz.get_content_type(), ",".join(szerkezet(r) for r in resz.iter_parts()))
    return resz.get_content_type()


def elemzes(nyers):
    msg = email.message_from_bytes(nyers, policy=email.policy.default)
    fejlecek = [[n, str(v)] for n, v in msg.items()]
    reszek = []
    hibak = [repr(h) for h in msg.defects]
    for resz in msg.walk():
        hibak += [repr(h) for h in resz.defects]
        if resz.is_multipart():
            continue
        r = {
            "tipus": resz.get_content_type(),
            "charset": resz.get_param("charset") or "",
            "fajlnev": resz.get_filename() or "",
            "kodolas": resz.get("Content-Transfer-Encoding", ""),
            "elhelyezes": resz.get_content_disposition() or "",
        }
        if resz.get_content_maintype() == "text" and not r["fajlnev"]:
            r["szoveg"] = resz.get_content()
        else:
            r["adat"] = base64.b64encode(resz.get_payload(decode=True) or b"").decode("ascii")
        reszek.append(r)
    datum = msg["Date"]
    try:
        datum = datum.datetime.timestamp() if datum is not None and datum.datetime is not None else None
    except Exception:
        datum = None
    felado = msg["From"]
    cim = felado.addresses[0] if felado is not None and felado.addresses else None
    return {
        "fejlecek": fejlecek,
        "szerkezet": szerkezet(msg),
        "reszek": reszek,
        "hibak": hibak,
        "feladoNev": cim.display_name if cim else "",
        "feladoCim": cim.addr_spec if cim else "",
        "datum": datum,
    }


class Rogzito:
    async def handle_EHLO(self, server, session, envelope, hostname, responses):
        if args.csak_helo:
            return ["502 5.5.1 EHLO not implemented"]
        session.host_name = hostname
        return responses

    async def handle_DATA(self, server, session, envelope):
        tls = tls_objektum(server)
        nyers = envelope.original_content or envelope.content or b""
        bejegyzes = {
            "esemeny": "level",
            "felado": envelope.mail_from,
            "cimzettek": list(envelope.rcpt_tos),
            "nyers": base64.b64encode(nyers).decode("ascii"),
            "tls": tls is not None,
            "tlsVerzio": tls.version() if tls is not None else "",
            "login": session.auth_data.login.decode("utf-8", "replace") if session.auth_data else "",
            "koszontes": session.host_name or "",
            "ehlo": bool(session.extended_smtp),
            "partner": list(session.peer[:2]) if session.peer else [],
        }
        try:
            bejegyzes["elemzes"] = elemzes(nyers)
        except Exception as e:  # a message the parser refuses is a finding, not a crash
            bejegyzes["elemzes"] = {"hibak": ["elemzes: %r" % e]}
        naplo(bejegyzes)
        if args.csend == "data":
            await asyncio.sleep(3600)
        return "250 OK"


def hitelesito(server, session, envelope, mechanizmus, adat):
    siker = adat.login == args.felhasznalo.encode("utf-8") and adat.password == args.jelszo.encode("utf-8")
    naplo({"esemeny": "auth", "mechanizmus": mechanizmus, "tls": tls_objektum(server) is not None,
           "login": adat.login.decode("utf-8", "replace"), "siker": siker})
    # handled=False: aiosmtpd answers 535 itself.
    return AuthResult(success=siker, handled=False, auth_data=adat if siker else None)


class Szerver(SMTP):
    async def smtp_STARTTLS(self, arg):
        await super().smtp_STARTTLS(arg)
        naplo({"esemeny": "starttls", "tls": tls_objektum(self) is not None})

    async def smtp_DATA(self, arg):
        if args.csend != "torzs":
            return await super().smtp_DATA(arg)
        await self.push("354 End data with <CR><LF>.<CR><LF>")
        await asyncio.sleep(3600)

    async def smtp_AUTH(self, arg):
        # Logged before the checks, so that an AUTH refused in the clear shows too.
        naplo({"esemeny": "authparancs", "mechanizmus": (arg or "").split(" ")[0].upper(),
               "tls": tls_objektum(self) is not None})
        await super().smtp_AUTH(arg)


class Nema(asyncio.Protocol):
    def connection_made(self, transport):
        self.transport = transport


def tls_kornyezet():
    k = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    k.load_cert_chain(args.cert, args.kulcs)
    if args.tls_max == "1.1":
        k.minimum_version = ssl.TLSVersion.TLSv1
        k.maximum_version = ssl.TLSVersion.TLSv1_1
        k.set_ciphers("DEFAULT:@SECLEVEL=0")
    return k


def main():
    global args
    # aiosmtpd warns about its own deprecated session field on every login.
    warnings.simplefilter("ignore")
    # A refused handshake is what some tests want; its traceback is no news.
    logging.getLogger("mail.log").setLevel(logging.CRITICAL)
    logging.getLogger("asyncio").setLevel(logging.CRITICAL)
    p = argparse.ArgumentParser()
    p.add_argument("--mod", choices=["sima", "starttls", "tls"], default="sima")
    p.add_argument("--auth-tls-kell", action="store_true")
    p.add_argument("--felhasznalo", default="")
    p.add_argument("--jelszo", default="")
    p.add_argument("--cert", default="")
    p.add_argument("--kulcs", default="")
    p.add_argument("--csend", choices=["", "udvozles", "data", "torzs"], default="")
    p.add_argument("--csak-helo", action="store_true")
    p.add_argument("--tls-max", default="")
    p.add_argument("--naplo", required=True)
    args = p.parse_args()

    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    kornyezet = tls_kornyezet() if args.mod in ("starttls", "tls") else None

    def gyar():
        if args.csend == "udvozles":
            return Nema()
        return Szerver(Rogzito(), hostname="helyettes.local", loop=loop,
                       tls_context=kornyezet if args.mod == "starttls" else None,
                       # Implicit TLS has no STARTTLS state, so the check would refuse AUTH there.
                       auth_require_tls=args.auth_tls_kell and args.mod != "tls",
                       authenticator=hitelesito)

    szerver = loop.run_until_complete(
        loop.create_server(gyar, "127.0.0.1", 0, ssl=kornyezet if args.mod == "tls" else None))
    print("PORT %d" % szerver.sockets[0].getsockname()[1], flush=True)

    def olvaso():
        for _ in sys.stdin:
            pass
        loop.call_soon_threadsafe(loop.stop)

    threading.Thread(target=olvaso, daemon=True).start()
    loop.run_forever()
    szerver.close()


if __name__ == "__main__":
    main()
