#include "nav/navfeladas.h"

#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QXmlStreamReader>
#include <atomic>
#include <memory>
#include <optional>
#include <vector>

#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"
#include "nav/eszamlafeltoltes.h"
#include "nav/navmuveletek.h"

using namespace Qt::StringLiterals;

namespace {

constexpr int kAnnulalasJeloles = 90;
constexpr int kMaxKommunikaciosHiba = 4;

// The connection that holds the row lock of the invoice being worked on. The journal rows of
// the attempt go through the company connection and are committed at once, so that a lost
// answer or a crash leaves its trace for the next run; whatever writes the invoice row goes
// through this one, in the lock's transaction.
class ZarKapcsolat {
public:
    explicit ZarKapcsolat(const QSqlDatabase& minta)
    {
        static std::atomic<int> sorszam{0};
        m_nev = u"navfeladas-zar-"_s + QString::number(++sorszam);
        m_db = QSqlDatabase::cloneDatabase(minta, m_nev);
        if (!m_db.open()) {
            const QSqlError hiba = m_db.lastError();
            m_db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_nev);
            throw AdatbazisHiba(hiba);
        }
    }
    ~ZarKapcsolat()
    {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_nev);
    }
    ZarKapcsolat(const ZarKapcsolat&) = delete;
    ZarKapcsolat& operator=(const ZarKapcsolat&) = delete;
    QSqlDatabase db() const { return m_db; }

private:
    QString m_nev;
    QSqlDatabase m_db;
};

const QString kSzamlaOszlopok = u"id, zododoszam, kelt, teljesites, brutto, navstatus, hivatkozasiszam, "
                                "hivatkozasjelzo, ezododofile"_s;

TNavFeladasSzamla SzamlaSor(const QSqlQuery& q)
{
    const QSqlRecord r = q.record();
    TNavFeladasSzamla sz;
    sz.Id = r.value(u"id"_s).toInt();
    sz.ZododoSzam = r.value(u"zododoszam"_s).toString();
    sz.Kelt = r.value(u"kelt"_s).toDate();
    sz.Teljesites = r.value(u"teljesites"_s).toDate();
    sz.Brutto = Decimal::FromVariant(r.value(u"brutto"_s));
    sz.NavStatus = r.value(u"navstatus"_s).isNull() ? 0 : r.value(u"navstatus"_s).toInt();
    sz.HivatkozasiSzam = r.value(u"hivatkozasiszam"_s).toString().trimmed();
    sz.HivatkozasJelzo = r.value(u"hivatkozasjelzo"_s).toString().trimmed().toUpper();
    sz.EzododoFile = r.value(u"ezododofile"_s).toString().trimmed();
    return sz;
}

// The texts of the first elements of these local names, namespaces ignored.
QHash<QString, QString> ElsoElemek(const QByteArray& xml, const QStringList& nevek)
{
    QHash<QString, QString> ki;
    QXmlStreamReader r(xml);
    while (!r.atEnd() && ki.size() < nevek.size()) {
        if (r.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QString nev = r.name().toString();
        if (nevek.contains(nev) && !ki.contains(nev))
            ki.insert(nev, r.readElementText(QXmlStreamReader::IncludeChildElements).trimmed());
    }
    return ki;
}

bool Kommunikacios(const NavHivasEredmeny& e)
{
    return e.eredmeny == kNavKommunikaciosHiba;
}

NavBekuldottSzamla BekuldottSor(const TNavFeladasSzamla& sz)
{
    return {sz.ZododoSzam, sz.Kelt, sz.Teljesites, sz.Brutto, sz.EzododoFile};
}

// An uploaded e-invoice is stored under its file name; "ELECTRONIC" and "EDI-INVOICE" mark one
// made elsewhere.
bool FajlnevvelTarolt(const QString& eszamlaFile)
{
    const QString f = eszamlaFile.toUpper();
    return !f.isEmpty() && f != u"ELECTRONIC"_s && f != u"EDI-INVOICE"_s;
}

class Futas {
public:
    Futas(NavKliens& kliens, const TNavFeladasHorgok& h) : m_kliens(kliens), m_h(h) {}

    void Szamla(const TNavFeladasSzamla& kivalasztott);
    int hibak = 0;

private:
    enum class Kereses { Nincs, Talalt, Kesobb };

    void Naplo(QSqlDatabase db, int trIndex, const QString& trId, int id, const QString& status,
               const QString& megjegyzes)
    {
        if (m_h.NAVLOGBejegyzes)
            m_h.NAVLOGBejegyzes(db, trIndex, trId, id, status, megjegyzes);
    }
    // The attempt rows are an aid to the reader of the journal: their failure stops nothing.
    void KiserletNaplo(int id, const QString& megjegyzes)
    {
        try {
            Naplo(m_kliens.db, 0, QString(), id, u"TRYSEND"_s, megjegyzes);
        } catch (const AdatbazisHiba&) {}
    }
    NavHivasEredmeny Hivas(const NavHivas& hivas) { return FuncXMLKULDO(m_kliens, hivas); }
    bool KorabbiKuldesVarhato(QSqlDatabase db, const TNavFeladasSzamla& sz);
    bool Alapravar(QSqlDatabase db, const TNavFeladasSzamla& sz);
    Kereses KorabbiBekuldes(QSqlDatabase db, const TNavFeladasSzamla& sz, const NavKorabbiKuldesek& k, bool annulalas,
                            const QString& eszamlaHash, QString& tranzakcio);
    void Rogzites(ZarKapcsolat& zar, std::optional<AdatbazisTranzakcio>& tr, const TNavFeladasSzamla& sz,
                  bool annulalas, const QString& tranzakcio);

    NavKliens& m_kliens;
    const TNavFeladasHorgok& m_h;
    QString m_token;
    std::unique_ptr<ZarKapcsolat> m_zar;
};

// The newest row of the invoice: a 'TRYSEND' younger than a minute spaces the retries. Both
// times are the database server's.
bool Futas::KorabbiKuldesVarhato(QSqlDatabase db, const TNavFeladasSzamla& sz)
{
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select status, logdatum > localtimestamp - interval '1 minute' from navlog "
                                     "where zododoid = ? order by id desc limit 1"_s,
                                     {sz.Id});
    return q.next() && q.value(0).toString().trimmed() == u"TRYSEND"_s && q.value(1).toBool();
}

// A correction or cancellation waits for its base while the base's reporting is unfinished.
bool Futas::Alapravar(QSqlDatabase db, const TNavFeladasSzamla& sz)
{
    if (sz.HivatkozasJelzo != u"H"_s && sz.HivatkozasJelzo != u"S"_s)
        return false;
    const QString alap = m_h.GetOrigBizonylatHivszam
                             ? m_h.GetOrigBizonylatHivszam(db, sz.HivatkozasiSzam, sz.HivatkozasJelzo)
                             : sz.HivatkozasiSzam;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     u"select navstatus from zododo where zododoszam = ? and navstatus is not null "
                                     "and navstatus >= 1 order by id limit 1"_s,
                                     {SzovegErtek(alap)});
    if (!q.next())
        return false;
    static const QList<int> kesz{1000, 1005, 1010, 1020, 500, 510};
    if (kesz.contains(q.value(0).toInt()))
        return false;
    KiserletNaplo(sz.Id, NavAlapraVarUzenet.arg(alap));
    return true;
}

// Asks the service whether an earlier attempt reached it: the stored invoice of this number,
// then the transactions around the earlier attempts with their original requests.
Futas::Kereses Futas::KorabbiBekuldes(QSqlDatabase db, const TNavFeladasSzamla& sz, const NavKorabbiKuldesek& k,
                                      bool annulalas, const QString& eszamlaHash, QString& tranzakcio)
{
    const NavBekuldottSzamla sor = BekuldottSor(sz);
    // The service holds invoices by number; an annulment only as a transaction.
    if (!annulalas) {
        const NavHivasEredmeny e1 = Hivas(NavTaroltKereses(sz, eszamlaHash));
        if (Kommunikacios(e1))
            return Kereses::Kesobb;
        if (!e1.eredmeny.isEmpty()) {
            tranzakcio = e1.eredmeny;
            return Kereses::Talalt;
        }
    }

    // Too soon for the service to list the transaction: server times only. The attempt row of
    // this run is not one of the earlier sends.
    const std::optional<NavHivas> lista = QueryTransactionListNaplobol(db, sz.ZododoSzam, sz.Id, k.naploHatar);
    if (!lista)
        return Kereses::Kesobb;
    const NavHivasEredmeny e2 = Hivas(*lista);
    if (Kommunikacios(e2)) {
        ++hibak;
        return Kereses::Kesobb;
    }
    for (const QString& id : e2.eredmeny.split(u';', Qt::SkipEmptyParts)) {
        const NavHivasEredmeny e3 = Hivas(QueryTransactionStatusHivas(
            u"RETURNORIGINALREQUEST:"_s + id.trimmed(), sz.ZododoSzam, sz.Id, false,
            [sor, annulalas](const QByteArray& xml) {
                return annulalas ? BekuldottAnnulalasEgyezik(xml, sor.zododoSzam)
                                 : BekuldottZododoEllenorzesOk(xml, sor, GetHashFromEszamlafilename);
            }));
        if (Kommunikacios(e3)) {
            ++hibak;
            return Kereses::Kesobb;
        }
        if (e3.eredmeny == u"1"_s) {
            tranzakcio = id.trimmed();
            return Kereses::Talalt;
        }
    }
    return Kereses::Nincs;
}

// The transaction id and the new code in one transaction; when that fails, the user may
// repeat it, else the id is shown to be noted. The invoice then keeps its code and a later
// run finds the submission at the service instead of sending it again.
void Futas::Rogzites(ZarKapcsolat& zar, std::optional<AdatbazisTranzakcio>& tr, const TNavFeladasSzamla& sz,
                     bool annulalas, const QString& tranzakcio)
{
    const auto iras = [&](QSqlDatabase db) {
        Naplo(db, 1, tranzakcio, sz.Id, annulalas ? u"ANNULSENT"_s : u"SENT"_s,
              u"Tranzakció azonosító: "_s + tranzakcio);
        LekerdezesFuttatas(db, u"update zododo set navstatus = ?, buildno = buildno + 1 where id = ?"_s,
                           {annulalas ? 210 : 200, sz.Id});
    };
    try {
        iras(zar.db());
        tr->commit();
        return;
    } catch (const AdatbazisHiba&) {}
    tr.reset();
    // The lock is gone with its transaction: the repetitions go through the company connection.
    while (IgenNemKerdes(u"Figyelem"_s, NavTarolasKerdes)) {
        try {
            AdatbazisTranzakcio ujra(m_kliens.db);
            iras(m_kliens.db);
            ujra.commit();
            return;
        } catch (const AdatbazisHiba&) {}
    }
    FigyelmeztetoUzenet(NavTarolasUzenet.arg(tranzakcio, sz.ZododoSzam));
}

void Futas::Szamla(const TNavFeladasSzamla& kivalasztott)
{
    if (!m_zar)
        m_zar = std::make_unique<ZarKapcsolat>(m_kliens.db);
    const QSqlDatabase zdb = m_zar->db();
    std::optional<AdatbazisTranzakcio> tr;
    tr.emplace(zdb);
    // Another workstation holding the row is sending it now.
    QSqlQuery q = PontosLekerdezes(zdb);
    LekerdezesFuttatas(q, u"select "_s + kSzamlaOszlopok + u" from zododo where id = ? for no key update skip locked"_s,
                       {kivalasztott.Id});
    if (!q.next())
        return;
    const TNavFeladasSzamla sz = SzamlaSor(q);
    q.finish();
    if (sz.NavStatus < 1 || sz.NavStatus >= 200)
        return;
    const bool annulalasJeloles = sz.NavStatus == kAnnulalasJeloles;
    if (KorabbiKuldesVarhato(zdb, sz) || Alapravar(zdb, sz))
        return;

    // An attempt before this one may have reached the service, whatever became of its answer.
    const NavKorabbiKuldesek kiserletek = KorabbiKuldesek(zdb, sz.Id);

    KiserletNaplo(sz.Id, QString());
    TNavFeladasXml xml;
    if (m_h.NavOnlineZododoXMLGenerate)
        xml = m_h.NavOnlineZododoXMLGenerate(zdb, sz.Id, sz.ZododoSzam);
    const QString fajta = xml.Eredmeny.section(u'|', 0, 0).toUpper();
    const bool annulalas = xml.Eredmeny == u"ANNUL"_s;
    std::optional<QString> xmlHiba;
    if (fajta == u"HIBA"_s || xml.Eredmeny.isEmpty())
        xmlHiba = xml.Eredmeny.section(u'|', 1);
    else if (annulalasJeloles != annulalas)
        xmlHiba = NavAnnulalasNemSzamlaUzenet;
    if (xmlHiba) {
        // A failed read of the builder may have spoilt the lock's transaction: nothing is sent,
        // so the lock goes and the mark is written on the company connection.
        tr.reset();
        try {
            AdatbazisTranzakcio hiba(m_kliens.db);
            if (!annulalasJeloles)
                LekerdezesFuttatas(m_kliens.db,
                                   u"update zododo set navstatus = 40, buildno = buildno + 1 where id = ?"_s, {sz.Id});
            Naplo(m_kliens.db, 0, QString(), sz.Id, u"XMLGENERROR"_s, *xmlHiba);
            hiba.commit();
        } catch (const AdatbazisHiba&) {}
        return;
    }

    NavHivas token;
    token.muvelet = u"tokenExchange"_s;
    token.azonosito = sz.ZododoSzam;
    token.zododoId = sz.Id;
    const NavHivasEredmeny t = Hivas(token);
    m_token = t.eredmeny;
    if (Kommunikacios(t)) {
        m_token.clear();
        ++hibak;
    }
    if (!t.sikeres && !annulalas)
        LekerdezesFuttatas(zdb,
                           u"update zododo set navstatus = 60, buildno = buildno + 1 where id = ? and "
                           "navstatus is distinct from 80"_s,
                           {sz.Id});
    if (m_token.isEmpty()) {
        tr->commit();
        return;
    }

    QStringList sorok = xml.Dokumentum.split(u"\r\n"_s);
    if (!sorok.isEmpty() && sorok.last().isEmpty())
        sorok.removeLast();
    const NavBekuldes bekuldes{m_token, xml.Eredmeny, sorok, xml.EszamlaHash};
    QString tranzakcio;
    if (annulalas) {
        if (kiserletek.van && KorabbiBekuldes(zdb, sz, kiserletek, true, {}, tranzakcio) == Kereses::Kesobb)
            return;
        if (tranzakcio.isEmpty()) {
            const NavHivasEredmeny a = Hivas(ManageAnnulmentHivas(bekuldes, sz.ZododoSzam, sz.Id));
            if (Kommunikacios(a))
                ++hibak;
            else
                tranzakcio = a.eredmeny;
        }
    } else {
        if (sz.NavStatus == 80 || kiserletek.van) {
            switch (KorabbiBekuldes(zdb, sz, kiserletek, false, xml.EszamlaHash, tranzakcio)) {
            case Kereses::Kesobb: return;
            case Kereses::Talalt:
            case Kereses::Nincs: break;
            }
        }
        if (tranzakcio.isEmpty()) {
            // The status write of a failed send belongs to this run's locked row.
            NavHivas kuldes = ManageInvoiceHivas(bekuldes, sz.ZododoSzam, sz.Id);
            kuldes.statuszIras = false;
            const NavHivasEredmeny m = Hivas(kuldes);
            if (Kommunikacios(m))
                ++hibak;
            if (!m.sikeres) {
                LekerdezesFuttatas(zdb, u"update zododo set navstatus = 80, buildno = buildno + 1 where id = ?"_s,
                                   {sz.Id});
                tr->commit();
                return;
            }
            tranzakcio = m.eredmeny;
        }
    }
    if (tranzakcio.isEmpty() || tranzakcio == kNavKommunikaciosHiba) {
        tr->commit();
        return;
    }
    Rogzites(*m_zar, tr, sz, annulalas, tranzakcio);
}

} // namespace

NavHivas NavTaroltKereses(const TNavFeladasSzamla& sz, const QString& eszamlaHash)
{
    const NavBekuldottSzamla sor = BekuldottSor(sz);
    // An uploaded e-invoice is the same only with the same PDF.
    const bool fajlnevvel = FajlnevvelTarolt(sz.EzododoFile);
    return QueryInvoiceDataHivas(
        sz.ZododoSzam, sz.Id,
        [sor](const QByteArray& xml) { return BekuldottZododoEllenorzesOk(xml, sor, GetHashFromEszamlafilename); },
        [fajlnevvel, eszamlaHash](const QString& hash) {
            return !fajlnevvel || hash.compare(eszamlaHash, Qt::CaseInsensitive) == 0;
        });
}

bool BekuldottAnnulalasEgyezik(const QByteArray& annulalasXml, const QString& zododoSzam)
{
    const QString hivatkozas = ElsoElemek(annulalasXml, {u"annulmentReference"_s}).value(u"annulmentReference"_s);
    return !hivatkozas.isEmpty() && hivatkozas.compare(zododoSzam, Qt::CaseInsensitive) == 0;
}

void ZododoFeladas(NavKliens& kliens, int zododoId, bool kenyszeritettKuldes, const TNavFeladasHorgok& h)
{
    if (!FuncXMLKULDOInit(kliens, false))
        return;
    if (Main().OktatasiCeg || Main().HelpdeskGep)
        return;
    if (!kenyszeritettKuldes && h.NavlogSzerintUzemszunet && h.NavlogSzerintUzemszunet(u"MANAGEINVOICE"_s))
        return;

    std::vector<TNavFeladasSzamla> munka;
    {
        QSqlQuery q = PontosLekerdezes(kliens.db);
        LekerdezesFuttatas(q,
                           u"select "_s + kSzamlaOszlopok + u" from zododo where navstatus >= 1 and navstatus < 200 "_s
                               + (zododoId > 0 ? u"and id = ? "_s : QString()) + u"order by id"_s,
                           zododoId > 0 ? QVariantList{zododoId} : QVariantList{});
        while (q.next())
            munka.push_back(SzamlaSor(q));
    }
    if (munka.empty())
        return;
    if (h.NavStatusTimerInditas)
        h.NavStatusTimerInditas();

    Futas f(kliens, h);
    for (const TNavFeladasSzamla& sz : munka) {
        if (f.hibak >= kMaxKommunikaciosHiba)
            break;
        f.Szamla(sz);
    }
}
