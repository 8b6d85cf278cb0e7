#!/usr/bin/env python3
"""A stand-in of the tax authority's online invoice service (API 3.0) for the tests.

HTTPS on 127.0.0.1 on a free port (printed as "PORT <n>"), POST /invoiceService/v3/<operation>.
Every request is checked the way the service checks it, with code of its own (lxml and hashlib,
nothing of the program): the invoiceApi.xsd schema, the root element of the operation, the
technical user (login, passwordHash, tax number), the requestSignature with the index hashes,
the uniqueness of the requestId, the exchange token; each invoice data or annulment document
against its own schema. Replies are checked against invoiceApi.xsd before they go out.

Commands come on the standard input, one JSON object a line; each is answered with one line on
the standard output, "OK" or "HIBA <text>". Closing the standard input ends the server.
  {"parancs": "felhasznalo", "login", "jelszo", "alairoKulcs", "csereKulcs", "adoszam"}
  {"parancs": "hiba", "muvelet", "mod", "statusz", "kod", "uzenet", "ms", "tartos"}
      mod: "statusz" (HTTP statusz with a GeneralErrorResponse, kod as errorCode), "ures"
      (HTTP statusz, empty body), "csend" (no answer), "csonka" (the connection cut after half
      the announced body), "felvalasz" (a complete HTTP 200 whose XML stops half-way),
      "kesleltetes" (the answer after ms: the service's throttling), "funcerror" (HTTP 200,
      funcCode ERROR with kod: the service's refusals inside an answer)
  {"parancs": "feldolgozas", "allapotok": [...], "uzenetek": [...], "ellenorzes", "tartos"}
      how the next manageInvoice/manageAnnulment is processed: the invoiceStatus of the
      successive status queries (the last one stays), the validation messages
      [{"eredmeny", "kod", "uzenet", "technikai"}], the annulment verification status
  {"parancs": "adozo", "adoszam", "ervenyes", "nev", "rovidNev", "afaKod", "megyeKod", "irsz",
      "varos", "kozterulet", "jelleg", "hazszam"}
  {"parancs": "szamla", "szamlaszam", "irany", "adat" (the invoice data XML), "tomoritett",
      "eladoAdoszam", "eladoNev", "vevoAdoszam", "vevoNev", "kelt", "operation", "kategoria"}
  {"parancs": "torles"}: forgets the scripts (not the invoices or the log)

Every request goes as one JSON line into --naplo: muvelet, requestId, torzs, hibak (empty when
the request was valid), szamlak (the decoded documents), http, valaszKod, transactionId.
"""
import argparse
import base64
import datetime
import gzip
import hashlib
import json
import os
import select
import subprocess
import sys
import threading
import time
import uuid
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
import ssl

from lxml import etree

API = "http://schemas.nav.gov.hu/OSA/3.0/api"
COMMON = "http://schemas.nav.gov.hu/NTCA/1.0/common"
DATA = "http://schemas.nav.gov.hu/OSA/3.0/data"
NS = {"a": API, "c": COMMON, "d": DATA, "b": "http://schemas.nav.gov.hu/OSA/3.0/base"}

MUVELETEK = {
    "tokenExchange": "TokenExchange",
    "manageInvoice": "ManageInvoice",
    "manageAnnulment": "ManageAnnulment",
    "queryTransactionStatus": "QueryTransactionStatus",
    "queryTransactionList": "QueryTransactionList",
    "queryTaxpayer": "QueryTaxpayer",
    "queryInvoiceData": "QueryInvoiceData",
    "queryInvoiceDigest": "QueryInvoiceDigest",
    "queryInvoiceCheck": "QueryInvoiceCheck",
    "queryInvoiceChainDigest": "QueryInvoiceChainDigest",
}

zar = threading.RLock()
args = None
semak = {}
felhasznalo = {"login": "", "jelszo": "", "alairoKulcs": "", "csereKulcs": "", "adoszam": ""}
hibak = {}  # operation -> list of scripted failures
feldolgozasok = []  # scripted processing of the next submissions
alap_feldolgozas = None
adozok = {}
tokenek = {}  # token -> valid until (epoch seconds)
requestIdk = set()
tranzakciok = {}  # transactionId -> dict
szamlak = []  # stored invoices, reported and seeded
szamlalo = [0]


def naplo(bejegyzes):
    with zar, open(args.naplo, "a", encoding="utf-8") as f:
        f.write(json.dumps(bejegyzes, ensure_ascii=False) + "\n")


def most_utc():
    return datetime.datetime.now(datetime.timezone.utc)


def ts(d=None):
    d = d or most_utc()
    return d.strftime("%Y-%m-%dT%H:%M:%S.") + "%03dZ" % (d.microsecond // 1000)


def esc(s):
    return (str(s).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;").replace('"', "&quot;"))


def sha3(s):
    return hashlib.sha3_512(s.encode("utf-8")).hexdigest().upper()


def alairas(requestId, timestamp, kulcs, indexek):
    """requestId + yyyyMMddHHmmss of the UTC timestamp + signing key + the index hashes."""
    ido = "".join(ch for ch in timestamp[:19] if ch.isdigit())
    return sha3(requestId + ido + kulcs + "".join(sha3(m + d) for m, d in indexek))


def aes_ecb(adat, kulcs):
    p = subprocess.run(["openssl", "enc", "-aes-128-ecb", "-K", kulcs.encode("utf-8").hex(), "-nosalt"],
                       input=adat, capture_output=True, check=True)
    return p.stdout


def szoveg(elem, ut):
    if elem is None:
        return ""
    t = elem.find(ut, NS)
    return (t.text or "").strip() if t is not None else ""


# --- reply building ---------------------------------------------------------------------

def fej(requestId):
    return ('<common:header><common:requestId>%s</common:requestId><common:timestamp>%s</common:timestamp>'
            '<common:requestVersion>3.0</common:requestVersion><common:headerVersion>1.0</common:headerVersion>'
            '</common:header>' % (esc(requestId or "RID0000000001"), ts()))


SOFTWARE = ('<software><softwareId>HU00000000NAVHELY1</softwareId><softwareName>NAV helyettes</softwareName>'
            '<softwareOperation>ONLINE_SERVICE</softwareOperation><softwareMainVersion>3.0</softwareMainVersion>'
            '<softwareDevName>teszt</softwareDevName><softwareDevContact>teszt@example.com</softwareDevContact>'
            '<softwareDevCountryCode>HU</softwareDevCountryCode><softwareDevTaxNumber>00000000</softwareDevTaxNumber>'
            '</software>')


def valasz_xml(gyoker, requestId, torzs, func="OK", kod="", uzenet=""):
    eredmeny = "<common:funcCode>%s</common:funcCode>" % func
    if kod:
        eredmeny += "<common:errorCode>%s</common:errorCode>" % esc(kod)
    if uzenet:
        eredmeny += "<common:message>%s</common:message>" % esc(uzenet)
    return ('<?xml version="1.0" encoding="UTF-8" standalone="yes"?>\n'
            '<%s xmlns="%s" xmlns:common="%s" xmlns:base="%s">%s<common:result>%s</common:result>%s%s</%s>'
            % (gyoker, API, COMMON, NS["b"], fej(requestId), eredmeny, SOFTWARE, torzs, gyoker))


def hiba_xml(requestId, kod, uzenet, technikai=()):
    t = "".join('<technicalValidationMessages><common:validationResultCode>ERROR</common:validationResultCode>'
                '<common:validationErrorCode>%s</common:validationErrorCode><common:message>%s</common:message>'
                '</technicalValidationMessages>' % (esc(kod), esc(m[:1000])) for m in technikai)
    return valasz_xml("GeneralErrorResponse", requestId, t, "ERROR", kod, uzenet)


class Elutasitas(Exception):
    def __init__(self, http, kod, uzenet, technikai=()):
        super().__init__(kod)
        self.http, self.kod, self.uzenet, self.technikai = http, kod, uzenet, list(technikai)


def sema_hibak(sema, doc):
    if sema.validate(doc):
        return []
    return ["%d. sor: %s" % (e.line, e.message) for e in sema.error_log]


# --- operations ---------------------------------------------------------------------------

def token_csere(gy, rid, bej):
    token = str(uuid.uuid4()) + "NAVHELY"
    with zar:
        tokenek[token] = time.time() + 300
    kulcs = felhasznalo["csereKulcs"]
    kodolt = base64.b64encode(aes_ecb(token.encode("ascii"), kulcs)).decode("ascii")
    bej["token"] = token
    tol = most_utc()
    return ("<encodedExchangeToken>%s</encodedExchangeToken><tokenValidityFrom>%s</tokenValidityFrom>"
            "<tokenValidityTo>%s</tokenValidityTo>" % (kodolt, ts(tol), ts(tol + datetime.timedelta(minutes=5))))


def token_ellenorzes(gy):
    token = szoveg(gy, "a:exchangeToken")
    with zar:
        ervenyes = tokenek.get(token, 0) > time.time()
    if not ervenyes:
        raise Elutasitas(500, "INVALID_EXCHANGE_TOKEN", "Érvénytelen vagy lejárt adatszolgáltatási token.")


def uj_tranzakcio_id():
    with zar:
        szamlalo[0] += 1
        return "4%03dHELY%08d" % (os.getpid() % 1000, szamlalo[0])


def kovetkezo_feldolgozas():
    global alap_feldolgozas
    with zar:
        if feldolgozasok:
            f = feldolgozasok.pop(0)
            if f.get("tartos"):
                alap_feldolgozas = f
            return f
        return alap_feldolgozas or {"allapotok": ["DONE"], "uzenetek": []}


def bekuldes(gy, rid, bej, annulment):
    token_ellenorzes(gy)
    csoport = "a:annulmentOperations/a:annulmentOperation" if annulment else "a:invoiceOperations/a:invoiceOperation"
    adatElem = "a:invoiceAnnulment" if annulment else "a:invoiceData"
    tomoritett = szoveg(gy, "a:invoiceOperations/a:compressedContent") == "true"
    sema = semak["annulment" if annulment else "data"]
    feld = kovetkezo_feldolgozas()
    tid = uj_tranzakcio_id()
    indexek = []
    for op in gy.findall(csoport, NS):
        index = int(szoveg(op, "a:index") or 0)
        muvelet = szoveg(op, "a:annulmentOperation" if annulment else "a:invoiceOperation")
        b64 = szoveg(op, adatElem)
        nyers = base64.b64decode(b64)
        if tomoritett:
            nyers = gzip.decompress(nyers)
        dok_hibak = []
        try:
            doc = etree.fromstring(nyers)
            dok_hibak = sema_hibak(sema, doc)
        except etree.XMLSyntaxError as e:
            doc = None
            dok_hibak = ["nem jól formált: %s" % e]
        bej["szamlak"].append(nyers.decode("utf-8", "replace"))
        bej["hibak"] += ["%d. index: %s" % (index, h) for h in dok_hibak]
        szam = ""
        if doc is not None and not annulment:
            szam = szoveg(doc, "d:invoiceNumber")
        elif doc is not None:
            szam = szoveg(doc, "{%s}annulmentReference" % "http://schemas.nav.gov.hu/OSA/3.0/annul") or ""
        uzenetek = list(feld.get("uzenetek", []))
        allapotok = list(feld.get("allapotok") or ["DONE"])
        if dok_hibak:
            allapotok = ["ABORTED"]
            uzenetek = [{"eredmeny": "ERROR", "kod": "SCHEMA_VIOLATION", "uzenet": h[:500], "technikai": True}
                        for h in dok_hibak[:3]]
        elif not annulment and muvelet == "CREATE":
            with zar:
                ismert = any(s["szamlaszam"] == szam and s["irany"] == "OUTBOUND" for s in szamlak)
            if ismert:
                allapotok = ["ABORTED"]
                uzenetek = [{"eredmeny": "ERROR", "kod": "INVOICE_NUMBER_NOT_UNIQUE",
                             "uzenet": "A számlaszám már létezik: %s" % szam}]
        indexek.append({"index": index, "muvelet": muvelet, "base64": b64, "szamlaszam": szam,
                        "allapotok": allapotok, "uzenetek": uzenetek, "lekerdezes": 0})
        if not annulment and doc is not None and allapotok[-1] == "DONE":
            with zar:
                szamlak.append(szamla_doc(doc, nyers, tomoritett, "OUTBOUND", tid, index, muvelet))
    with zar:
        tranzakciok[tid] = {"indexek": indexek, "tomoritett": tomoritett, "annulment": annulment,
                            "ellenorzes": feld.get("ellenorzes", "VERIFICATION_PENDING"), "insDate": ts(),
                            "requestId": rid}
    bej["transactionId"] = tid
    return "<transactionId>%s</transactionId>" % tid


def szamla_doc(doc, nyers, tomoritett, irany, tid, index, muvelet):
    fejlec = doc.find("d:invoiceMain/d:invoice/d:invoiceHead", NS)
    return {
        "szamlaszam": szoveg(doc, "d:invoiceNumber"), "irany": irany, "nyers": nyers, "tomoritett": tomoritett,
        "transactionId": tid, "index": index, "operation": muvelet,
        "kelt": szoveg(doc, "d:invoiceIssueDate"),
        "eladoAdoszam": szoveg(fejlec, "d:supplierInfo/d:supplierTaxNumber/b:taxpayerId"),
        "eladoNev": szoveg(fejlec, "d:supplierInfo/d:supplierName"),
        "vevoAdoszam": szoveg(fejlec, "d:customerInfo/d:customerVatData/d:customerTaxNumber/b:taxpayerId"),
        "vevoNev": szoveg(fejlec, "d:customerInfo/d:customerName"),
        "kategoria": szoveg(fejlec, "d:invoiceDetail/d:invoiceCategory") or "NORMAL",
        "insDate": ts(),
        "eredeti": szoveg(doc, "d:invoiceMain/d:invoice/d:invoiceReference/d:originalInvoiceNumber"),
        "modositasIndex": szoveg(doc, "d:invoiceMain/d:invoice/d:invoiceReference/d:modificationIndex"),
        "alapNelkul": szoveg(doc, "d:invoiceMain/d:invoice/d:invoiceReference/d:modifyWithoutMaster"),
        "sorok": len(doc.findall("d:invoiceMain/d:invoice/d:invoiceLines/d:line", NS)),
    }


def uzenet_xml(u):
    eredmeny = u.get("eredmeny", "WARN")
    if u.get("technikai"):
        return ('<technicalValidationMessages><common:validationResultCode>%s</common:validationResultCode>'
                '<common:validationErrorCode>%s</common:validationErrorCode><common:message>%s</common:message>'
                '</technicalValidationMessages>' % (esc(eredmeny), esc(u.get("kod", "X")), esc(u.get("uzenet", "-"))))
    return ('<businessValidationMessages><validationResultCode>%s</validationResultCode>'
            '<validationErrorCode>%s</validationErrorCode><message>%s</message></businessValidationMessages>'
            % (esc(eredmeny), esc(u.get("kod", "X")), esc(u.get("uzenet", "-"))))


def tranzakcio_statusz(gy, rid, bej):
    tid = szoveg(gy, "a:transactionId")
    eredeti = szoveg(gy, "a:returnOriginalRequest") == "true"
    with zar:
        t = tranzakciok.get(tid)
        if t is None:
            return ""
        ki = "<processingResults>"
        for i in t["indexek"]:
            allapot = i["allapotok"][min(i["lekerdezes"], len(i["allapotok"]) - 1)]
            i["lekerdezes"] += 1
            ki += "<processingResult><index>%d</index><invoiceStatus>%s</invoiceStatus>" % (i["index"], allapot)
            if allapot in ("DONE", "ABORTED"):
                tech = [u for u in i["uzenetek"] if u.get("technikai")]
                uzl = [u for u in i["uzenetek"] if not u.get("technikai")]
                ki += "".join(uzenet_xml(u) for u in tech + uzl)
            ki += "<compressedContentIndicator>%s</compressedContentIndicator>" % (
                "true" if t["tomoritett"] else "false")
            if eredeti:
                ki += "<originalRequest>%s</originalRequest>" % i["base64"]
            ki += "</processingResult>"
        ki += "<originalRequestVersion>3.0</originalRequestVersion>"
        if t["annulment"]:
            ki += "<annulmentData><annulmentVerificationStatus>%s</annulmentVerificationStatus></annulmentData>" % (
                t["ellenorzes"])
        return ki + "</processingResults>"


def adozo(gy, rid, bej):
    szam = szoveg(gy, "a:taxNumber")
    with zar:
        a = adozok.get(szam)
    if a is None:
        return ""
    ki = "<infoDate>%s</infoDate>" % ts()
    if not a.get("ervenyes", True):
        return ki + "<taxpayerValidity>false</taxpayerValidity>"
    ki += "<taxpayerValidity>true</taxpayerValidity><taxpayerData><taxpayerName>%s</taxpayerName>" % esc(a.get("nev", "Teszt Kft."))
    if a.get("rovidNev"):
        ki += "<taxpayerShortName>%s</taxpayerShortName>" % esc(a["rovidNev"])
    ki += ("<taxNumberDetail><base:taxpayerId>%s</base:taxpayerId><base:vatCode>%s</base:vatCode>"
           "<base:countyCode>%s</base:countyCode></taxNumberDetail><incorporation>%s</incorporation>"
           % (szam, esc(a.get("afaKod", "2")), esc(a.get("megyeKod", "41")), esc(a.get("forma", "ORGANIZATION"))))
    ki += ("<taxpayerAddressList><taxpayerAddressItem><taxpayerAddressType>HQ</taxpayerAddressType>"
           "<taxpayerAddress><base:countryCode>HU</base:countryCode><base:postalCode>%s</base:postalCode>"
           "<base:city>%s</base:city><base:streetName>%s</base:streetName>"
           "<base:publicPlaceCategory>%s</base:publicPlaceCategory><base:number>%s</base:number>"
           "</taxpayerAddress></taxpayerAddressItem></taxpayerAddressList>"
           % (esc(a.get("irsz", "1011")), esc(a.get("varos", "Budapest")), esc(a.get("kozterulet", "Fő")),
              esc(a.get("jelleg", "utca")), esc(a.get("hazszam", "1"))))
    return ki + "</taxpayerData>"


def keresett_szamla(gy):
    q = gy.find("a:invoiceNumberQuery", NS)
    szam = szoveg(q, "a:invoiceNumber")
    irany = szoveg(q, "a:invoiceDirection")
    elado = szoveg(q, "a:supplierTaxNumber")
    with zar:
        for s in reversed(szamlak):
            if s["szamlaszam"] == szam and s["irany"] == irany and (not elado or s["eladoAdoszam"] == elado):
                return s
    return None


def szamla_adat(gy, rid, bej):
    s = keresett_szamla(gy)
    if s is None:
        return ""
    adat = gzip.compress(s["nyers"]) if s["tomoritett"] else s["nyers"]
    audit = "<insdate>%s</insdate><insCusUser>%s</insCusUser><source>MGM</source>" % (
        s["insDate"], esc(felhasznalo["login"] or "tesztuser"))
    if s.get("transactionId"):
        audit += "<transactionId>%s</transactionId><index>%d</index>" % (s["transactionId"], s.get("index", 1))
    audit += "<originalRequestVersion>3.0</originalRequestVersion>"
    return ("<invoiceDataResult><invoiceData>%s</invoiceData><auditData>%s</auditData>"
            "<compressedContentIndicator>%s</compressedContentIndicator></invoiceDataResult>"
            % (base64.b64encode(adat).decode("ascii"), audit, "true" if s["tomoritett"] else "false"))


def szamla_ellenorzes(gy, rid, bej):
    return "<invoiceCheckResult>%s</invoiceCheckResult>" % ("false" if keresett_szamla(gy) is None else "true")


def szamla_kivonat(gy, rid, bej):
    oldal = int(szoveg(gy, "a:page") or 1)
    irany = szoveg(gy, "a:invoiceDirection")
    m = gy.find("a:invoiceQueryParams/a:mandatoryQueryParams", NS)
    tol, ig = szoveg(m, "a:invoiceIssueDate/a:dateFrom"), szoveg(m, "a:invoiceIssueDate/a:dateTo")
    with zar:
        talalat = [s for s in szamlak if s["irany"] == irany and (not tol or tol <= s["kelt"] <= ig)]
    meret = 100
    oldalak = (len(talalat) + meret - 1) // meret
    ki = "<invoiceDigestResult><currentPage>%d</currentPage><availablePage>%d</availablePage>" % (oldal, oldalak)
    for s in talalat[(oldal - 1) * meret:oldal * meret]:
        ki += ("<invoiceDigest><invoiceNumber>%s</invoiceNumber><invoiceOperation>%s</invoiceOperation>"
               "<invoiceCategory>%s</invoiceCategory><invoiceIssueDate>%s</invoiceIssueDate>"
               "<supplierTaxNumber>%s</supplierTaxNumber><supplierName>%s</supplierName>"
               % (esc(s["szamlaszam"]), s.get("operation") or "CREATE", s.get("kategoria") or "NORMAL", s["kelt"],
                  s["eladoAdoszam"], esc(s["eladoNev"] or "-")))
        if s.get("vevoAdoszam"):
            ki += "<customerTaxNumber>%s</customerTaxNumber>" % s["vevoAdoszam"]
        if s.get("vevoNev"):
            ki += "<customerName>%s</customerName>" % esc(s["vevoNev"])
        ki += "<insDate>%s</insDate></invoiceDigest>" % s["insDate"]
    return ki + "</invoiceDigestResult>"


def szamla_lanc(gy, rid, bej):
    """The base invoice of the number and its modifications, in the order they came."""
    oldal = int(szoveg(gy, "a:page") or 1)
    q = gy.find("a:invoiceChainQuery", NS)
    szam, irany = szoveg(q, "a:invoiceNumber"), szoveg(q, "a:invoiceDirection")
    with zar:
        lanc = [s for s in szamlak if s["irany"] == irany and (s["szamlaszam"] == szam or s.get("eredeti") == szam)]
    ki = "<invoiceChainDigestResult><currentPage>%d</currentPage><availablePage>%d</availablePage>" % (
        oldal, 1 if lanc else 0)
    for s in lanc:
        ki += ("<invoiceChainElement><invoiceChainDigest><invoiceNumber>%s</invoiceNumber>"
               "<invoiceOperation>%s</invoiceOperation><supplierTaxNumber>%s</supplierTaxNumber>"
               % (esc(s["szamlaszam"]), s.get("operation") or "CREATE", s["eladoAdoszam"] or "00000000"))
        if s.get("vevoAdoszam"):
            ki += "<customerTaxNumber>%s</customerTaxNumber>" % s["vevoAdoszam"]
        ki += ("<insDate>%s</insDate><originalRequestVersion>3.0</originalRequestVersion></invoiceChainDigest>"
               % s["insDate"])
        if s.get("sorok"):
            ki += "<invoiceLines><maxLineNumber>%d</maxLineNumber></invoiceLines>" % s["sorok"]
        if s.get("eredeti"):
            ki += ("<invoiceReferenceData><originalInvoiceNumber>%s</originalInvoiceNumber>"
                   "<modifyWithoutMaster>%s</modifyWithoutMaster><modificationTimestamp>%s</modificationTimestamp>"
                   "<modificationIndex>%s</modificationIndex></invoiceReferenceData>"
                   % (esc(s["eredeti"]), s.get("alapNelkul") or "false", s["insDate"], s.get("modositasIndex") or 1))
        ki += "</invoiceChainElement>"
    return ki + "</invoiceChainDigestResult>"


def tranzakcio_lista(gy, rid, bej):
    oldal = int(szoveg(gy, "a:page") or 1)
    tol, ig = szoveg(gy, "a:insDate/a:dateTimeFrom"), szoveg(gy, "a:insDate/a:dateTimeTo")
    with zar:
        lista = [(k, t) for k, t in tranzakciok.items() if tol[:19] <= t["insDate"][:19] <= ig[:19]]
    ki = "<transactionListResult><currentPage>%d</currentPage><availablePage>%d</availablePage>" % (
        oldal, 1 if lista else 0)
    for k, t in lista:
        allapot = "FINISHED" if all(i["lekerdezes"] > 0 or i["allapotok"][0] in ("DONE", "ABORTED")
                                    for i in t["indexek"]) else "PROCESSING"
        ki += ("<transaction><insDate>%s</insDate><insCusUser>%s</insCusUser><source>MGM</source>"
               "<transactionId>%s</transactionId><requestStatus>%s</requestStatus>"
               "<technicalAnnulment>%s</technicalAnnulment><originalRequestVersion>3.0</originalRequestVersion>"
               "<itemCount>%d</itemCount></transaction>"
               % (t["insDate"], esc(felhasznalo["login"]), k, allapot, "true" if t["annulment"] else "false",
                  max(1, len(t["indexek"]))))
    return ki + "</transactionListResult>"


KEZELOK = {
    "tokenExchange": token_csere,
    "manageInvoice": lambda gy, rid, bej: bekuldes(gy, rid, bej, False),
    "manageAnnulment": lambda gy, rid, bej: bekuldes(gy, rid, bej, True),
    "queryTransactionStatus": tranzakcio_statusz,
    "queryTransactionList": tranzakcio_lista,
    "queryTaxpayer": adozo,
    "queryInvoiceData": szamla_adat,
    "queryInvoiceDigest": szamla_kivonat,
    "queryInvoiceCheck": szamla_ellenorzes,
    "queryInvoiceChainDigest": szamla_lanc,
}


def ellenorzes(muvelet, torzs, bej):
    """The checks of the service's front: schema, user, signature. Raises Elutasitas."""
    if muvelet not in MUVELETEK:
        raise Elutasitas(404, "INVALID_OPERATION", "Ismeretlen művelet: " + muvelet)
    try:
        doc = etree.fromstring(torzs)
    except etree.XMLSyntaxError as e:
        bej["hibak"].append("nem jól formált: %s" % e)
        raise Elutasitas(400, "SCHEMA_VIOLATION", "A kérés nem jól formált XML.", [str(e)])
    bej["requestId"] = szoveg(doc, "c:header/c:requestId")
    gyoker = "{%s}%sRequest" % (API, MUVELETEK[muvelet])
    if doc.tag != gyoker:
        bej["hibak"].append("gyökérelem: %s" % doc.tag)
        raise Elutasitas(400, "INVALID_REQUEST", "A kérés gyökéreleme nem a művelethez tartozik.")
    s = sema_hibak(semak["api"], doc)
    if s:
        bej["hibak"] += s
        raise Elutasitas(400, "SCHEMA_VIOLATION", "Séma hiba.", s[:5])
    u = doc.find("c:user", NS)
    jelszo = u.find("c:passwordHash", NS)
    vart = hashlib.sha512(felhasznalo["jelszo"].encode("utf-8")).hexdigest().upper()
    if (szoveg(u, "c:login") != felhasznalo["login"] or (jelszo.text or "") != vart
            or jelszo.get("cryptoType") != "SHA-512" or szoveg(u, "c:taxNumber") != felhasznalo["adoszam"][:8]):
        bej["hibak"].append("felhasználó")
        raise Elutasitas(500, "INVALID_SECURITY_USER", "Helytelen authentikációs adatok!")
    indexek = []
    if muvelet in ("manageInvoice", "manageAnnulment"):
        csoport, nev, adat = (("a:invoiceOperations/a:invoiceOperation", "a:invoiceOperation", "a:invoiceData")
                              if muvelet == "manageInvoice" else
                              ("a:annulmentOperations/a:annulmentOperation", "a:annulmentOperation",
                               "a:invoiceAnnulment"))
        ops = sorted(doc.findall(csoport, NS), key=lambda o: int(szoveg(o, "a:index") or 0))
        indexek = [(szoveg(o, nev), szoveg(o, adat)) for o in ops]
    alair = u.find("c:requestSignature", NS)
    vart = alairas(bej["requestId"], szoveg(doc, "c:header/c:timestamp"), felhasznalo["alairoKulcs"], indexek)
    if (alair.text or "") != vart or alair.get("cryptoType") != "SHA3-512":
        bej["hibak"].append("aláírás")
        raise Elutasitas(500, "INVALID_REQUEST_SIGNATURE", "Helytelen kérés aláírás!")
    with zar:
        if bej["requestId"] in requestIdk:
            bej["hibak"].append("ismételt requestId")
            raise Elutasitas(500, "REQUEST_ID_NOT_UNIQUE", "A requestId már felhasználásra került.")
        requestIdk.add(bej["requestId"])
    return doc


def kovetkezo_hiba(muvelet):
    with zar:
        sor = hibak.get(muvelet) or hibak.get("*")
        if not sor:
            return None
        h = sor[0]
        if not h.get("tartos"):
            sor.pop(0)
        return h


# Failures that replace the answer: the request changes nothing.
KIVALTOK = ("statusz", "ures", "csend", "csonka", "felvalasz")


class Kezelo(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, *a):
        pass

    def do_GET(self):
        self.kuld(405, b"")

    def do_POST(self):
        hossz = int(self.headers.get("Content-Length") or 0)
        torzs = self.rfile.read(hossz) if hossz else b""
        ut = self.path.split("?", 1)[0]
        muvelet = ut.rsplit("/", 1)[-1] if ut.startswith("/invoiceService/v3/") else ""
        bej = {"muvelet": muvelet, "ut": ut, "requestId": "", "torzs": torzs.decode("utf-8", "replace"),
               "hibak": [], "szamlak": [], "http": 0, "valaszKod": "", "transactionId": ""}
        h = kovetkezo_hiba(muvelet)
        rid = ""
        try:
            doc = ellenorzes(muvelet, torzs, bej)
            rid = bej["requestId"]
            if h and h.get("mod") == "funcerror":
                raise Elutasitas(200, h.get("kod") or "OPERATION_FAILED", h.get("uzenet") or "Hiba.")
            if h and h.get("mod") in KIVALTOK:
                valasz, http = None, 0
            else:
                valasz = valasz_xml(MUVELETEK[muvelet] + "Response", rid, KEZELOK[muvelet](doc, rid, bej))
                http = 200
        except Elutasitas as e:
            rid = rid or bej["requestId"]
            valasz, http = hiba_xml(rid, e.kod, e.uzenet, e.technikai), e.http
            bej["valaszKod"] = e.kod
        if valasz is not None:
            vh = sema_hibak(semak["api"], etree.fromstring(valasz.encode("utf-8")))
            if vh:
                bej["valaszHibak"] = vh
        if h and h.get("mod") == "kesleltetes":
            time.sleep(h.get("ms", 2000) / 1000.0)
        bej["http"] = http
        if h and h.get("mod") in KIVALTOK:
            bej["http"] = int(h.get("statusz") or 0)
            bej["valaszKod"] = h.get("kod") or h["mod"]
        if not bej["valaszKod"]:
            bej["valaszKod"] = "OK"
        naplo(bej)

        if h and h.get("mod") == "csend":
            time.sleep(args.elettartam)
            return
        if h and h.get("mod") == "csonka":
            teljes = valasz_xml(MUVELETEK.get(muvelet, "General") + "Response", rid, "").encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "application/xml;charset=UTF-8")
            self.send_header("Content-Length", str(len(teljes)))
            self.end_headers()
            self.wfile.write(teljes[:len(teljes) // 2])
            self.wfile.flush()
            self.close_connection = True
            return
        if h and h.get("mod") == "felvalasz":
            teljes = valasz_xml(MUVELETEK.get(muvelet, "General") + "Response", rid, "").encode("utf-8")
            self.kuld(200, teljes[:len(teljes) // 2])
            return
        if h and h.get("mod") == "ures":
            self.kuld(int(h.get("statusz") or 500), b"")
            return
        if h and h.get("mod") == "statusz":
            self.kuld(int(h.get("statusz") or 500),
                      hiba_xml(rid, h.get("kod") or "OPERATION_FAILED", h.get("uzenet") or "Hiba.").encode("utf-8"))
            return
        self.kuld(http, valasz.encode("utf-8"))

    def kuld(self, statusz, torzs):
        self.send_response(statusz)
        self.send_header("Content-Type", "application/xml;charset=UTF-8")
        self.send_header("Content-Length", str(len(torzs)))
        self.send_header("Connection", "close")
        self.end_headers()
        self.wfile.write(torzs)
        self.close_connection = True


class Szerver(ThreadingHTTPServer):
    daemon_threads = True

    def handle_error(self, request, client_address):
        naplo({"muvelet": "", "hibak": ["kiszolgálási hiba: %s" % sys.exc_info()[1]], "http": 0})


def parancs(p):
    global alap_feldolgozas
    nev = p.get("parancs")
    with zar:
        if nev == "felhasznalo":
            for k in felhasznalo:
                felhasznalo[k] = p.get(k, felhasznalo[k])
        elif nev == "hiba":
            hibak.setdefault(p.get("muvelet") or "*", []).append(p)
        elif nev == "feldolgozas":
            feldolgozasok.append(p)
        elif nev == "adozo":
            adozok[p["adoszam"]] = p
        elif nev == "szamla":
            nyers = p["adat"].encode("utf-8")
            s = {"szamlaszam": p["szamlaszam"], "irany": p.get("irany", "INBOUND"), "nyers": nyers,
                 "tomoritett": bool(p.get("tomoritett")), "transactionId": p.get("transactionId", ""), "index": 1,
                 "operation": p.get("operation", "CREATE"), "kelt": p.get("kelt", ""),
                 "eladoAdoszam": p.get("eladoAdoszam", ""), "eladoNev": p.get("eladoNev", ""),
                 "vevoAdoszam": p.get("vevoAdoszam", ""), "vevoNev": p.get("vevoNev", ""),
                 "kategoria": p.get("kategoria", "NORMAL"), "insDate": ts()}
            try:
                doc = etree.fromstring(nyers)
                d = szamla_doc(doc, nyers, s["tomoritett"], s["irany"], s["transactionId"], 1, s["operation"])
                for k in ("kelt", "eladoAdoszam", "eladoNev", "vevoAdoszam", "vevoNev"):
                    s[k] = s[k] or d[k]
                for k in ("eredeti", "modositasIndex", "alapNelkul", "sorok"):
                    s[k] = d[k]
            except etree.XMLSyntaxError:
                pass
            szamlak.append(s)
        elif nev == "torles":
            hibak.clear()
            feldolgozasok.clear()
            alap_feldolgozas = None
        else:
            return "HIBA ismeretlen parancs"
    return "OK"


def main():
    global args
    ap = argparse.ArgumentParser()
    ap.add_argument("--cert", required=True)
    ap.add_argument("--kulcs", required=True)
    ap.add_argument("--xsd", required=True)
    ap.add_argument("--naplo", required=True)
    ap.add_argument("--elettartam", type=float, default=600)
    args = ap.parse_args()

    for nev, fajl in (("api", "invoiceApi.xsd"), ("data", "invoiceData.xsd"), ("annulment", "invoiceAnnulment.xsd")):
        semak[nev] = etree.XMLSchema(etree.parse(os.path.join(args.xsd, fajl)))

    szerver = Szerver(("127.0.0.1", 0), Kezelo)
    ctx = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    ctx.load_cert_chain(args.cert, args.kulcs)
    szerver.socket = ctx.wrap_socket(szerver.socket, server_side=True, do_handshake_on_connect=False)
    threading.Thread(target=szerver.serve_forever, daemon=True).start()
    print("PORT %d" % szerver.server_address[1], flush=True)

    vege = time.time() + args.elettartam
    puffer = b""
    while time.time() < vege:
        olvashato, _, _ = select.select([sys.stdin], [], [], 1.0)
        if not olvashato:
            continue
        resz = os.read(sys.stdin.fileno(), 65536)
        if not resz:
            break
        puffer += resz
        while b"\n" in puffer:
            sor, puffer = puffer.split(b"\n", 1)
            if not sor.strip():
                continue
            try:
                valasz = parancs(json.loads(sor.decode("utf-8")))
            except Exception as e:  # a bad command must not take the server down
                valasz = "HIBA %s" % e
            print(valasz, flush=True)
    os._exit(0)


if __name__ == "__main__":
    main()
