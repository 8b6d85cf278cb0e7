/*
 * Reads one UGYFEL row into plain values, cleans and checks them, and writes them back as one
 * insert or one version-checked update. The checks change the struct in place, so the struct that
 * was checked is the one that has to reach the save. Two members steer that save: an Id of 0 means
 * insert, and BuildNo is the version the update compares with the stored one. The address helpers
 * work on single address blocks and change only what they are handed. The discount and web helpers
 * turn typed text into values or back without touching the database.
 */
#include "masterdata/partnerszerklogika.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QVariant>

#include "core/bizonylatellenorzes.h"
#include "core/datamodule.h"
#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"

namespace {

// A NULL column comes back as an empty text, so a loaded partner no longer tells NULL from an
// empty string.
QString Mezo(const QSqlQuery& q, const char* nev)
{
    return q.value(QString::fromLatin1(nev)).toString();
}

// The columns written by a save, in the order of Ertekek.
const QStringList& IrtOszlopok()
{
    // Values are bound by position, so this list and Ertekek must change together: two swapped
    // text columns would save without an error into each other's place. ZODODOZASIMOD is left out
    // because PartnerMentese appends it on demand, and TOROLT because a save must not hide or
    // restore a partner.
    static const QStringList oszlopok = {
        QStringLiteral("SZLANEV"),   QStringLiteral("SZLAORSZAG"),     QStringLiteral("SZLAIRSZ"),
        QStringLiteral("SZLAVAROS"), QStringLiteral("SZLACIM"),        QStringLiteral("POSNEV"),
        QStringLiteral("POSORSZAG"), QStringLiteral("POSIRSZ"),        QStringLiteral("POSVAROS"),
        QStringLiteral("POSCIM"),    QStringLiteral("KAPCSOLATTARTO"), QStringLiteral("TELEFON"),
        QStringLiteral("FAX"),       QStringLiteral("BANKZODODOSZAM"), QStringLiteral("EMAIL"),
        QStringLiteral("WEB"),       QStringLiteral("ADOSZAM"),        QStringLiteral("EUADOSZAM"),
        QStringLiteral("CSOPORT1"),  QStringLiteral("FIZMODKOD"),      QStringLiteral("KEDVEZMENY"),
        QStringLiteral("ARKATEGID"), QStringLiteral("MEGJEGYZES"),     QStringLiteral("MEGJEGYZESSZLA"),
    };
    return oszlopok;
}

QVariantList Ertekek(const TPartnerAdat& a)
{
    // The name is the one text bound without SzovegVagyNull; PartnerAdatokEllenorzese refuses an
    // empty one.
    return {a.Szla.Nev,
            SzovegVagyNull(a.Szla.Orszag),
            SzovegVagyNull(a.Szla.Irsz),
            SzovegVagyNull(a.Szla.Varos),
            SzovegVagyNull(a.Szla.Cim),
            SzovegVagyNull(a.Pos.Nev),
            SzovegVagyNull(a.Pos.Orszag),
            SzovegVagyNull(a.Pos.Irsz),
            SzovegVagyNull(a.Pos.Varos),
            SzovegVagyNull(a.Pos.Cim),
            SzovegVagyNull(a.Kapcsolattarto),
            SzovegVagyNull(a.Telefon),
            SzovegVagyNull(a.Fax),
            SzovegVagyNull(a.Bankzododoszam),
            SzovegVagyNull(a.Email),
            SzovegVagyNull(a.Web),
            SzovegVagyNull(a.Adoszam),
            SzovegVagyNull(a.Euadoszam),
            a.Csoport1,
            a.Fizmodkod,
            a.Kedvezmeny.ToVariant(),
            a.Arkategid,
            SzovegVagyNull(a.Megjegyzes),
            SzovegVagyNull(a.MegjegyzesSzla)};
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The partner row

std::optional<TPartnerAdat> PartnerBetoltese(QSqlDatabase db, int id)
{
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select * from ugyfel where id = ?"), {id});
    if (!q.next())
        return std::nullopt;
    TPartnerAdat a;
    a.Id = q.value(QStringLiteral("id")).toInt();
    a.Szla = {Mezo(q, "szlanev"), Mezo(q, "szlaorszag"), Mezo(q, "szlairsz"), Mezo(q, "szlavaros"), Mezo(q, "szlacim")};
    a.Pos = {Mezo(q, "posnev"), Mezo(q, "posorszag"), Mezo(q, "posirsz"), Mezo(q, "posvaros"), Mezo(q, "poscim")};
    a.Kapcsolattarto = Mezo(q, "kapcsolattarto");
    a.Telefon = Mezo(q, "telefon");
    a.Fax = Mezo(q, "fax");
    a.Email = Mezo(q, "email");
    a.Bankzododoszam = Mezo(q, "bankzododoszam");
    a.Web = Mezo(q, "web");
    a.Adoszam = Mezo(q, "adoszam");
    a.Euadoszam = Mezo(q, "euadoszam");
    a.Csoport1 = q.value(QStringLiteral("csoport1")).toInt();
    a.Fizmodkod = q.value(QStringLiteral("fizmodkod")).toInt();
    a.Kedvezmeny = Decimal::FromVariant(q.value(QStringLiteral("kedvezmeny")));
    a.Arkategid = q.value(QStringLiteral("arkategid")).toInt();
    // A stored "p " is read as "P", so comparisons with the one-letter modes need no further
    // folding.
    a.Zododozasimod = Mezo(q, "zododozasimod").trimmed().toUpper();
    a.Megjegyzes = Mezo(q, "megjegyzes");
    a.MegjegyzesSzla = Mezo(q, "megjegyzesszla");
    // Only exactly "T" counts as hidden; NULL reads as an empty text and so means active.
    a.Torolt = Mezo(q, "torolt") == QStringLiteral("T");
    // Has to stay as loaded until the save, which compares it with the stored version to notice
    // another user's change.
    a.BuildNo = q.value(QStringLiteral("buildno")).toInt();
    return a;
}

TPartnerAdat PartnerMasolata(const TPartnerAdat& forras, bool zododozasiModIs)
{
    // Starting from the whole struct means that a member added to TPartnerAdat later is copied
    // too, unless it is reset here.
    TPartnerAdat a = forras;
    // Id 0 makes PartnerMentese insert the copy; keeping the source's id would overwrite the
    // source.
    a.Id = 0;
    a.Torolt = false;
    a.BuildNo = 0;
    if (!zododozasiModIs)
        a.Zododozasimod.clear();
    return a;
}

PartnerMentesEredmeny PartnerMentese(QSqlDatabase db, TPartnerAdat& a, bool zododozasiModIs)
{
    // Column names and values grow as two parallel lists, 24 entries each, or 25 with the
    // invoicing mode. The insert turns them into a name list and as many "?" marks, the update
    // into a set list.
    QStringList oszlopok = IrtOszlopok();
    QVariantList ertekek = Ertekek(a);
    if (zododozasiModIs) {
        oszlopok << QStringLiteral("ZODODOZASIMOD");
        ertekek << SzovegVagyNull(a.Zododozasimod);
    }
    if (a.Id <= 0) {
        QStringList jelek;
        for (qsizetype i = 0; i < oszlopok.size(); ++i)
            jelek << QStringLiteral("?");
        a.Id = BeszurasAzonositoval(db,
                                    QStringLiteral("insert into UGYFEL (%1) values (%2)")
                                        .arg(oszlopok.join(QStringLiteral(", ")), jelek.join(QStringLiteral(", "))),
                                    ertekek);
        // A further save of the same struct is then an update that compares with version 0.
        a.BuildNo = 0;
        return PartnerMentesEredmeny::Mentve;
    }
    // The separator closes each column but the last, which the appended text closes: A and B give
    // "A = ?, B = ?".
    const QString set = oszlopok.join(QStringLiteral(" = ?, ")) + QStringLiteral(" = ?");
    switch (VerzioEllenorzottModositas(db, QStringLiteral("UGYFEL"), a.Id, a.BuildNo, set, ertekek)) {
    // Raising the version here keeps the struct in step with the stored row, so a second save
    // without a reload is not taken for another user's change.
    case VerzioEredmeny::Mentve: ++a.BuildNo; return PartnerMentesEredmeny::Mentve;
    case VerzioEredmeny::Torolve: return PartnerMentesEredmeny::Torolve;
    case VerzioEredmeny::Modositva: break;
    }
    return PartnerMentesEredmeny::Modositva;
}

// ---------------------------------------------------------------------------------------------
// Cleaning and checking

QString PartnerMezoTisztitasa(const QString& szoveg)
{
    return SortoresekCsereje(szoveg).trimmed();
}

void PartnerMezokTisztitasa(TPartnerAdat& a)
{
    // The loop goes over pointers, so the cleaned text lands in the struct itself. A new one-line
    // text field has to be added here to be cleaned.
    for (QString* s : {&a.Adoszam, &a.Euadoszam, &a.Szla.Nev, &a.Szla.Orszag, &a.Szla.Irsz, &a.Szla.Varos, &a.Szla.Cim,
                       &a.Pos.Nev, &a.Pos.Orszag, &a.Pos.Irsz, &a.Pos.Varos, &a.Pos.Cim, &a.Kapcsolattarto, &a.Telefon,
                       &a.Fax, &a.Email, &a.Web, &a.Bankzododoszam})
        *s = PartnerMezoTisztitasa(*s);
}

QString AdoszamDuplikacioKerdes(const QString& adoszam)
{
    return QStringLiteral("Már létezik ilyen adószámmal (") + adoszam
           + QStringLiteral(") felrögzített partner!\nBiztosan folytatja?");
}

QString EuAdoszamDuplikacioKerdes(const QString& euAdoszam)
{
    return QStringLiteral("Már létezik ilyen EU adószámmal (") + euAdoszam
           + QStringLiteral(") felrögzített partner!\nBiztosan folytatja?");
}

TPartnerEllenorzes PartnerAdatokEllenorzese(QSqlDatabase db, TPartnerAdat& a, bool maganszemely, int modositandoId,
                                            const QList<PartnerKerdes>& igenek)
{
    using F = TPartnerEllenorzes::Fajta;
    // The empty last member becomes the first PartnerKerdes value, so Kerdes has a meaning only
    // when Eredmeny is Fajta::Kerdes.
    const auto uzenet = [](PartnerHibaHely h, const QString& szoveg) {
        return TPartnerEllenorzes{F::Uzenet, h, szoveg, {}};
    };
    const auto kerdes = [](PartnerHibaHely h, const QString& szoveg, PartnerKerdes k) {
        return TPartnerEllenorzes{F::Kerdes, h, szoveg, k};
    };
    // Cleaning comes first so that a name of blanks counts as missing, " - " is recognised as "-",
    // and the duplicate look-up gets the same text that will be stored.
    PartnerMezokTisztitasa(a);
    if (a.Szla.Nev.isEmpty())
        return uzenet(PartnerHibaHely::Nev, PartnerNevHianyzikUzenet);
    // A private person skips all tax number checks, so "-" is accepted there.
    if (!maganszemely) {
        if (a.Adoszam == QStringLiteral("-"))
            return uzenet(PartnerHibaHely::Adoszam, CegKotojelesAdoszamUzenet);
        // Asked for a new partner only; changing a stored company without tax numbers does not
        // raise the question again.
        if (modositandoId == 0 && a.Adoszam.isEmpty() && a.Euadoszam.isEmpty()
            && !igenek.contains(PartnerKerdes::AdoszamNelkul))
            return kerdes(PartnerHibaHely::Adoszam, AdoszamNelkuliCegKerdes, PartnerKerdes::AdoszamNelkul);
        // 1 reports the tax number and 2 the EU tax number. A question already answered Yes leaves
        // the switch and the run goes on to the discount.
        switch (AdoszamDuplikacioEllenorzes(db, a.Adoszam, a.Euadoszam, modositandoId)) {
        case 1:
            if (!igenek.contains(PartnerKerdes::AdoszamDuplikacio))
                return kerdes(PartnerHibaHely::Adoszam, AdoszamDuplikacioKerdes(a.Adoszam),
                              PartnerKerdes::AdoszamDuplikacio);
            break;
        case 2:
            if (!igenek.contains(PartnerKerdes::EuAdoszamDuplikacio))
                return kerdes(PartnerHibaHely::EuAdoszam, EuAdoszamDuplikacioKerdes(a.Euadoszam),
                              PartnerKerdes::EuAdoszamDuplikacio);
            break;
        default: break;
        }
    }
    // Exactly 100 passes, and so does a negative value, which is a surcharge. This applies to
    // private persons as well.
    if (a.Kedvezmeny > Decimal(100))
        return uzenet(PartnerHibaHely::Kedvezmeny, TulNagyKedvezmenyUzenet);
    return {};
}

// ---------------------------------------------------------------------------------------------
// Address assistance

bool IrszElhagyasa(QSqlDatabase db, TPartnerCim& cim, const QString& irszBelepeskor)
{
    // Comparing with the value at entry keeps a city corrected by hand from being overwritten when
    // the user merely passes through the postcode field.
    if (cim.Irsz.isEmpty() || cim.Irsz == irszBelepeskor || !IsMagyarorszag(cim.Orszag))
        return false;
    const QString varos = GetVarosIranyitoszambol(db, cim.Irsz);
    // An unknown postcode leaves the typed city as it is.
    if (varos.isEmpty())
        return false;
    cim.Varos = varos;
    return true;
}

void VarosElhagyasa(QSqlDatabase db, TPartnerCim& cim)
{
    if (!cim.Varos.isEmpty() && cim.Irsz.isEmpty())
        cim.Irsz = GetIranyitoszamVarosbol(db, cim.Varos);
}

void PostaiIrszVarosKitoltese(const TPartnerCim& szla, TPartnerCim& pos)
{
    // What is already typed in the postal block stays, and its name, country and street are not
    // touched.
    if (pos.Irsz.isEmpty())
        pos.Irsz = szla.Irsz;
    if (pos.Varos.isEmpty())
        pos.Varos = szla.Varos;
}

void SzamlazasiCimAtvetele(const TPartnerCim& szla, TPartnerCim& pos)
{
    // Copies the whole block, the name included, over whatever the postal side held.
    pos = szla;
}

// ---------------------------------------------------------------------------------------------
// Small texts

QString SzavakNagyKezdobetuvel(const QString& szoveg)
{
    // Only a blank starts a new word: "kiss jános" becomes "Kiss János", but "nagy-kiss" becomes
    // "Nagy-kiss".
    QString s = szoveg.trimmed();
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (i == 0 || s.at(i - 1) == u' ')
            s[i] = s.at(i).toUpper();
    }
    return s;
}

QString KedvezmenySzoveg(const Decimal& kedvezmeny)
{
    return SzamFormazasEgyszeru(2, kedvezmeny) + u'%';
}

QString KedvezmenySzerkesztoSzoveg(const Decimal& kedvezmeny)
{
    return kedvezmeny.ToString().replace(u'.', u',');
}

std::optional<Decimal> KedvezmenySzovegbol(const QString& szoveg)
{
    // "12,50 %" loses the sign first and the blank left before it afterwards, giving "12,50". A
    // lone "%" ends up empty and counts as 0, while text that is no number gives no value, so
    // callers must tell the two apart.
    QString s = szoveg.trimmed();
    if (s.endsWith(u'%'))
        s.chop(1);
    s.remove(u' ');
    if (s.isEmpty())
        return Decimal();
    return Decimal::Parse(s);
}

std::optional<QUrl> PartnerWebCim(const QString& web)
{
    QString s = web.trimmed();
    if (s.isEmpty())
        return std::nullopt;
    // "www.example.hu:8080" has no scheme: a port after the colon is no scheme's text.
    static const QRegularExpression semaMinta(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch m = semaMinta.match(s);
    if (!m.hasMatch())
        s.prepend(QStringLiteral("http://"));
    // Strict mode makes QUrl reject malformed input instead of repairing it.
    const QUrl url(s, QUrl::StrictMode);
    const QString sema = url.scheme().toLower();
    // The host test catches addresses such as "http:abc", which have an accepted scheme but no
    // host to open.
    if (!url.isValid() || (sema != u"http" && sema != u"https") || url.host().isEmpty())
        return std::nullopt;
    return url;
}
