/*
 * Re-prices products in bulk. The free functions hold the rules and texts: which options apply,
 * how a price pair changes, when an entered value is refused. TTermekAtarazas applies them to the
 * database: its constructor begins the transaction and loads the products, Lepes computes and
 * writes one product at a time, and Befejezes works off the rest and commits. Skipped products
 * collect in the result, which AtarazasZaroUzenet turns into the closing text.
 */
#include "masterdata/atarazaslogika.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "masterdata/torzsnyilvlogika.h"

bool ArszorzoDobozLathato(int arkategoria)
{
    // 0 is the first category. The all-categories choice is 3, so it never combines with the
    // multipliers.
    return arkategoria == 0;
}

bool NegativDobozLathato(bool emeles, bool szazalekos)
{
    return !emeles && !szazalekos;
}

QStringList AtarazasArkategoriak()
{
    // The position in the list equals the Arkategoria value: the three names take 0 to 2, and the
    // last entry lands on 3, OsszesArkategoria.
    QStringList l;
    for (int i = 1; i <= 3; ++i)
        l << GetBeallitas(QString::number(i) + QStringLiteral(".egységár név"),
                          QString::number(i) + QStringLiteral(". egységár"));
    l << QStringLiteral("Összes árkategória egyszerre");
    return l;
}

TArPar UjArSzamitas(const TAtarazasBeallitas& b, const TArPar& ar, const Decimal& kulcs)
{
    const Decimal alap = b.Brutto ? ar.Brutto : ar.Netto;
    Decimal uj;
    if (b.Szazalekos)
        uj = b.Emeles ? alap * (b.Ertek / Decimal(100) + Decimal(1)) : alap * ((Decimal(100) - b.Ertek) / Decimal(100));
    else
        uj = b.Emeles ? alap + b.Ertek : alap - b.Ertek;
    TArPar p = b.Brutto ? ArParBruttobol(b.Tizedes, uj, kulcs) : ArParNettobol(b.Tizedes, uj, kulcs);
    // Tested on the finished pair. By amount, 1000 less 1500 gives -500, which becomes 0/0, or
    // stays -500/-635 at 27 % when NegativMehet is set. In the other modes the flag has no effect.
    if (NegativDobozLathato(b.Emeles, b.Szazalekos) && !b.NegativMehet && (p.Netto.Sign() < 0 || p.Brutto.Sign() < 0))
        p = {};
    return p;
}

QString AtarazasEllenorzes(const TAtarazasBeallitas& b)
{
    // Category 1 with the multipliers may run with 0: only categories 2 and 3 are recomputed.
    if (b.Ertek.IsZero() && !(ArszorzoDobozLathato(b.Arkategoria) && b.Arszorzokkal))
        return QStringLiteral("Kérem, adjon meg értéket!");
    if (b.Ertek.Sign() < 0)
        return QStringLiteral("A megadott értéknek 0-nál nagyobbnak kell lennie!");
    if (b.Szazalekos && !b.Emeles && b.Ertek > Decimal(100))
        return QStringLiteral("A százalékos kedvezmény nem lehet 100%-nál nagyobb!");
    return {};
}

QString AtarazasFolyamatUzenet(int darab)
{
    return QString::number(darab) + QStringLiteral(" db termék átárazása folyamatban");
}

QString AtarazasZaroUzenet(const TAtarazasEredmeny& e)
{
    if (e.Kihagyottak.isEmpty())
        return AtarazasSikerUzenet;
    constexpr int kMegnevezett = 20;
    QString s
        = QStringLiteral("A tömeges átárazás befejeződött, de %1 termék ára nem változott:").arg(e.Kihagyottak.size());
    for (int i = 0; i < e.Kihagyottak.size() && i < kMegnevezett; ++i) {
        const TAtarazasKihagyott& k = e.Kihagyottak.at(i);
        s += QStringLiteral("\rsorszám: ") + QString::number(k.Id)
             + (k.Miert == TAtarazasKihagyott::Ok::ArKorlat
                    ? QStringLiteral(" (az egységár meghaladná a megengedett értéket)")
                    : QStringLiteral(" (nincs ÁFA kulcsa)"));
    }
    if (e.Kihagyottak.size() > kMegnevezett)
        s += QStringLiteral("\r... és további %1 termék").arg(e.Kihagyottak.size() - kMegnevezett);
    return s;
}

// m_tr is created before the body runs, so the multipliers and the products are already read
// inside the transaction.
TTermekAtarazas::TTermekAtarazas(QSqlDatabase db, const TAtarazasBeallitas& b)
    : m_db(db), m_b(b), m_tr(std::make_unique<AdatbazisTranzakcio>(db))
{
    if (ArszorzoDobozLathato(b.Arkategoria) && b.Arszorzokkal) {
        m_szorzo[0] = ArszorzoSzazalek(GetBeallitasKapcsolattal(db, QStringLiteral("Árszorzó2"), QStringLiteral("0")));
        m_szorzo[1] = ArszorzoSzazalek(GetBeallitasKapcsolattal(db, QStringLiteral("Árszorzó3"), QStringLiteral("0")));
    }
    // A left join, so that a product without its VAT rate row is reported, not lost.
    QString sql = QStringLiteral(
        "select t.id, t.nettoar, t.bruttoar, t.nettoar2, t.bruttoar2, t.nettoar3, t.bruttoar3, "
        "t.buildno, a.id, a.kulcs from termek t left join afakulcs a on t.afakod=a.id ");
    // A temp table belongs to one database session, so db must be the connection that holds the
    // list.
    if (b.CsakSzurtLista)
        sql += QStringLiteral("where t.id in (select id from ") + TempTablaNev(TermekTempTabla) + QStringLiteral(") ");
    sql += QStringLiteral("order by t.id");
    QSqlQuery q = LekerdezesFuttatas(db, sql);
    while (q.next()) {
        Termek t;
        t.Id = q.value(0).toInt();
        for (int n = 0; n < 3; ++n)
            t.Ar[n] = {Decimal::FromVariant(q.value(1 + 2 * n)), Decimal::FromVariant(q.value(2 + 2 * n))};
        t.BuildNo = q.value(7).toInt();
        // The joined row's id tells whether the rate row exists; a null here leads Lepes to skip
        // the product.
        t.VanKulcs = !q.value(8).isNull();
        t.Kulcs = Decimal::FromVariant(q.value(9));
        m_termekek.push_back(t);
    }
}

// Defined here because unique_ptr needs the complete AdatbazisTranzakcio to delete it, and the
// header only forward-declares that class.
TTermekAtarazas::~TTermekAtarazas() = default;

bool TTermekAtarazas::Lepes()
{
    if (m_kovetkezo >= m_termekek.size())
        return false;
    const Termek& t = m_termekek[m_kovetkezo++];
    if (!t.VanKulcs) {
        m_eredmeny.Kihagyottak << TAtarazasKihagyott{t.Id, TAtarazasKihagyott::Ok::NincsAfakulcs};
        return true;
    }
    TArPar ar[3] = {t.Ar[0], t.Ar[1], t.Ar[2]};
    for (int n = 0; n < 3; ++n) {
        if (m_b.Arkategoria == n || m_b.Arkategoria == OsszesArkategoria)
            ar[n] = UjArSzamitas(m_b, t.Ar[n], t.Kulcs);
    }
    // Must follow the loop above, since it starts from the new ar[0]: 1000 at 110 % gives 1100.
    // Without a result the category keeps its old pair.
    if (ArszorzoDobozLathato(m_b.Arkategoria) && m_b.Arszorzokkal) {
        for (int n = 1; n < 3; ++n) {
            if (const auto p = SzorzottArPar(m_b.Brutto, m_b.Tizedes, ar[0], m_szorzo[n - 1], t.Kulcs))
                ar[n] = *p;
        }
    }
    QVariantList ertekek;
    for (const TArPar& p : ar) {
        // All three pairs are tested, the unchanged ones too, before anything is written, so a
        // skipped product keeps its whole row.
        if (!ArKorlatEllenorzes(p.Netto) || !ArKorlatEllenorzes(p.Brutto)) {
            m_eredmeny.Kihagyottak << TAtarazasKihagyott{t.Id, TAtarazasKihagyott::Ok::ArKorlat};
            return true;
        }
        ertekek << p.Netto.ToVariant() << p.Brutto.ToVariant();
    }
    ertekek << t.Id << t.BuildNo;
    QSqlQuery u = PontosLekerdezes(m_db);
    LekerdezesFuttatas(u,
                       QStringLiteral("update termek set nettoar=?, bruttoar=?, nettoar2=?, bruttoar2=?, nettoar3=?, "
                                      "bruttoar3=?, buildno=buildno+1 where id=? and buildno=?"),
                       ertekek);
    // No row matches when BUILDNO has moved on since the constructor read it, or when the product
    // is gone.
    if (u.numRowsAffected() != 1)
        throw AdatbazisHiba(QStringLiteral("A termék (sorszám: %1) időközben megváltozott.").arg(t.Id));
    ++m_eredmeny.Atarazott;
    return true;
}

TAtarazasEredmeny TTermekAtarazas::Befejezes()
{
    while (Lepes()) {}
    m_tr->commit();
    return m_eredmeny;
}
