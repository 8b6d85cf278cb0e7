/*
 * Holds the rules behind the product editor and the import: price pairs, the product row and its
 * photo. A price is always handled as a net and gross pair in which one side is given and the
 * other is derived at the VAT rate. Product data travel in one structure that is loaded, checked
 * and saved, and the version number read at loading guards the later update. Nothing here forces
 * the check before the save, so callers must do it themselves. Photo functions report failure by
 * their return value.
 */
#include "masterdata/termekszerklogika.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSqlQuery>
#include <QVariant>

#include "core/rekordlekerdezes.h"
#include "core/szamrutinok.h"
#include "core/szovegrutinok.h"

// ---------------------------------------------------------------------------------------------
// Prices

TArPar ArParNettobol(int tizedes, const Decimal& netto, const Decimal& kulcs)
{
    // The net price is rounded first and the tax is taken from the rounded value, so the gross
    // always agrees with the net that is stored. For 1000 at 27% the tax is 270 and the gross
    // 1270.
    const Decimal n = Kerekites(tizedes, netto);
    return {n, Kerekites(tizedes, n + SzazalekErtek(tizedes, n, kulcs))};
}

// The given gross is kept, apart from rounding, and the net is derived from it: 1270 at 27% gives
// 1000. Converting that net back need not return the same gross to the last decimal, so the side
// that was entered must be the one passed in.
TArPar ArParBruttobol(int tizedes, const Decimal& brutto, const Decimal& kulcs)
{
    const Decimal b = Kerekites(tizedes, brutto);
    return {NettoArBruttobol(tizedes, b, kulcs), b};
}

// The mode decides which side of the pair is kept; the other is discarded and computed again.
TArPar ArParUjraszamitasa(bool bruttoMod, int tizedes, const TArPar& par, const Decimal& kulcs)
{
    return bruttoMod ? ArParBruttobol(tizedes, par.Brutto, kulcs) : ArParNettobol(tizedes, par.Netto, kulcs);
}

// Text that is not a number, zero and negative values all give an empty Decimal. A setting of
// 12000 gives 120.
Decimal ArszorzoSzazalek(const QString& beallitas)
{
    const std::optional<Decimal> d = Decimal::Parse(beallitas.trimmed());
    if (!d || d->Sign() <= 0)
        return Decimal();
    return *d / Decimal(100);
}

// Derives a further price from the first one, with the multiplier taken as a percentage: 1000 with
// 120 gives 1200. In gross mode the gross side is multiplied, otherwise the net side, and the
// other follows from the VAT rate. A multiplier that is not positive gives no pair, which callers
// must tell apart from a price of zero.
std::optional<TArPar> SzorzottArPar(bool bruttoMod, int tizedes, const TArPar& ar1, const Decimal& szorzo,
                                    const Decimal& kulcs)
{
    if (szorzo.Sign() <= 0)
        return std::nullopt;
    if (bruttoMod)
        return ArParBruttobol(tizedes, Kerekites(tizedes, ar1.Brutto * szorzo / Decimal(100)), kulcs);
    return ArParNettobol(tizedes, Kerekites(tizedes, ar1.Netto * szorzo / Decimal(100)), kulcs);
}

// The limit itself is already refused: 99999999999.99 passes, 100000000000 does not. The absolute
// value applies the same limit to negative prices.
bool ArKorlatEllenorzes(const Decimal& ar)
{
    return ar.Abs() < Decimal(100000000000LL);
}

// Accepts grouped digits by removing plain, no-break and narrow no-break spaces, so 1 270 reads as
// 1270. Empty text counts as an empty price, not as an error; other text gets whatever
// Decimal::Parse makes of it.
std::optional<Decimal> ArSzovegbol(const QString& szoveg)
{
    QString s = szoveg;
    s.remove(u' ');
    s.remove(QChar(0x00A0));
    s.remove(QChar(0x202F));
    if (s.isEmpty())
        return Decimal();
    return Decimal::Parse(s);
}

// ---------------------------------------------------------------------------------------------
// The product row

namespace {

// The row is the price index and the two columns are net and gross, in the order of Ar[].
const char* const kArMezok[3][2] = {{"NETTOAR", "BRUTTOAR"}, {"NETTOAR2", "BRUTTOAR2"}, {"NETTOAR3", "BRUTTOAR3"}};

// Asks whether another product has the same value, ignoring case. The column name goes into the
// statement as text, so it must be a fixed name from the code, while the value is bound. Excluding
// sajatId lets a product keep its own name when it is saved again. Logically deleted products
// count too, as the query does not filter them.
bool MasikTermekErteke(QSqlDatabase db, const QString& mezo, const QString& ertek, int sajatId)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q,
                       QStringLiteral("select 1 from termek where lower(") + mezo
                           + QStringLiteral(") = lower(?) and id <> ? limit 1"),
                       {ertek, sajatId});
    return q.next();
}

} // namespace

// Gives no value for an id that is not positive or not found. A logically deleted product is still
// loaded, with Torolt set, so callers that must not use one have to test it.
std::optional<TTermekAdatok> TermekBetoltese(QSqlDatabase db, int id)
{
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select * from termek where id = ?"), {id});
    if (!q.next())
        return std::nullopt;
    TTermekAdatok a;
    a.Id = q.value(QStringLiteral("id")).toInt();
    a.Megnevezes = q.value(QStringLiteral("megnevezes")).toString();
    a.Termekkod = q.value(QStringLiteral("termekkod")).toString();
    a.Mee = q.value(QStringLiteral("mee")).toString();
    a.Vtsz = q.value(QStringLiteral("vtsz")).toString();
    a.Megjegyzes = q.value(QStringLiteral("megjegyzes")).toString();
    a.MegjegyzesSzla = q.value(QStringLiteral("megjegyzesszla")).toString();
    for (int i = 0; i < 3; ++i) {
        a.Ar[i].Netto = Decimal::FromVariant(q.value(QString::fromLatin1(kArMezok[i][0]).toLower()));
        a.Ar[i].Brutto = Decimal::FromVariant(q.value(QString::fromLatin1(kArMezok[i][1]).toLower()));
    }
    a.Afakod = q.value(QStringLiteral("afakod")).toInt();
    a.Csoport1 = q.value(QStringLiteral("csoport1")).toInt();
    // Flags are stored as the letter T; null and any other value read as false.
    a.Torolt = q.value(QStringLiteral("torolt")).toString() == QStringLiteral("T");
    a.NincsKedvezmeny = q.value(QStringLiteral("nincskedvezmeny")).toString() == QStringLiteral("T");
    // Needed by TermekMentese, which compares it with the stored version.
    a.BuildNo = q.value(QStringLiteral("buildno")).toInt();
    return a;
}

QString TermekMezoTisztitasa(const QString& szoveg)
{
    return SortoresekCsereje(szoveg).trimmed();
}

bool TermekNevFoglalt(QSqlDatabase db, const QString& nev, int sajatId)
{
    return MasikTermekErteke(db, QStringLiteral("megnevezes"), nev, sajatId);
}

bool TermekkodFoglalt(QSqlDatabase db, const QString& kod, int sajatId)
{
    return MasikTermekErteke(db, QStringLiteral("termekkod"), kod, sajatId);
}

// Cleans the texts in place, then returns the first error with the field it belongs to. The
// caller's structure is changed even when the check fails. The cleaning has to come first, so that
// a name made of spaces counts as empty and the uniqueness checks see the final text.
TTermekEllenorzes TermekAdatokEllenorzese(QSqlDatabase db, TTermekAdatok& a, const TTermekTiltasok& tiltasok)
{
    a.Megnevezes = TermekMezoTisztitasa(a.Megnevezes);
    a.Mee = TermekMezoTisztitasa(a.Mee);
    a.Termekkod = TermekMezoTisztitasa(a.Termekkod);
    a.Vtsz = TermekMezoTisztitasa(a.Vtsz);

    if (a.Megnevezes.isEmpty())
        return {TermekHibaHely::Megnevezes, -1,
                QStringLiteral("Kérem, adja meg a szolgáltatás vagy termék megnevezését!")};
    // The six price fields are numbered in pairs: 0 is the first net price, 1 the first gross and
    // 5 the third gross. The number is returned so the caller can tell which field is wrong.
    for (int i = 0; i < 6; ++i) {
        const TArPar& par = a.Ar[i / 2];
        if (!ArKorlatEllenorzes(i % 2 == 0 ? par.Netto : par.Brutto))
            return {TermekHibaHely::Ar, i, ArTulNagyUzenet};
    }
    if (tiltasok.AzonosNev && TermekNevFoglalt(db, a.Megnevezes, a.Id))
        return {TermekHibaHely::Megnevezes, -1,
                QStringLiteral("Ilyen nevű megnevezés már szerepel a nyilvántartásban!")};
    if (a.Mee.isEmpty())
        return {TermekHibaHely::Mee, -1,
                QStringLiteral("Kérem, adja meg a mennyiségi egységet (pl. db, kg, óra, stb.)!")};
    if (a.Afakod <= 0)
        return {TermekHibaHely::Afakod, -1, QStringLiteral("Kérem, határozza meg a tételhez tartozó ÁFA kulcsot!")};
    // An empty code is not compared, so any number of products may have none.
    if (!a.Termekkod.isEmpty() && tiltasok.AzonosKod && TermekkodFoglalt(db, a.Termekkod, a.Id))
        return {TermekHibaHely::Termekkod, -1, QStringLiteral("Ilyen nevű termékkód már szerepel a nyilvántartásban!")};
    return {};
}

// Inserts when there is no id yet, otherwise updates only if the version still matches. On success
// the structure gets the new id or version, so it can be saved again without reloading.
TermekMentesEredmeny TermekMentese(QSqlDatabase db, TTermekAdatok& a)
{
    // The values are bound by position and shared by both statements below. A new column must go
    // into this list, the insert and the update at the same place. Optional texts pass through
    // SzovegVagyNull, while name and unit are bound as they are.
    QVariantList ertekek{a.Megnevezes,           SzovegVagyNull(a.Termekkod),  a.Mee,
                         SzovegVagyNull(a.Vtsz), SzovegVagyNull(a.Megjegyzes), SzovegVagyNull(a.MegjegyzesSzla)};
    for (int i = 0; i < 3; ++i)
        ertekek << a.Ar[i].Netto.ToVariant();
    for (int i = 0; i < 3; ++i)
        ertekek << a.Ar[i].Brutto.ToVariant();
    // An unset flag is stored as null, not as a second letter.
    ertekek << a.Afakod << a.Csoport1
            << (a.NincsKedvezmeny ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>()));

    if (a.Id <= 0) {
        a.Id = BeszurasAzonositoval(
            db,
            QStringLiteral("insert into termek (megnevezes, termekkod, mee, vtsz, megjegyzes, megjegyzesszla, "
                           "nettoar, nettoar2, nettoar3, bruttoar, bruttoar2, bruttoar3, afakod, csoport1, "
                           "nincskedvezmeny, buildno) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0)"),
            ertekek);
        a.BuildNo = 0;
        return TermekMentesEredmeny::Mentve;
    }
    const VerzioEredmeny e = VerzioEllenorzottModositas(
        db, QStringLiteral("TERMEK"), a.Id, a.BuildNo,
        QStringLiteral("megnevezes = ?, termekkod = ?, mee = ?, vtsz = ?, megjegyzes = ?, megjegyzesszla = ?, "
                       "nettoar = ?, nettoar2 = ?, nettoar3 = ?, bruttoar = ?, bruttoar2 = ?, bruttoar3 = ?, "
                       "afakod = ?, csoport1 = ?, nincskedvezmeny = ?"),
        ertekek);
    switch (e) {
    // The local version follows the stored one; without this step a second save of the same
    // structure would look like another user's change.
    case VerzioEredmeny::Mentve: ++a.BuildNo; return TermekMentesEredmeny::Mentve;
    case VerzioEredmeny::Torolve: return TermekMentesEredmeny::Torolve;
    case VerzioEredmeny::Modositva: break;
    }
    return TermekMentesEredmeny::Modositva;
}

// ---------------------------------------------------------------------------------------------
// Photo

bool KepMentese(QSqlDatabase db, int termekId, KepMuvelet muvelet, const QByteArray& jpeg)
{
    // A photo belongs to a stored product, so a new product has to be saved first.
    if (termekId <= 0)
        return false;
    try {
        if (muvelet == KepMuvelet::Torles) {
            QSqlQuery q = PontosLekerdezes(db);
            LekerdezesFuttatas(q, QStringLiteral("delete from fenykepek where termekid = ?"), {termekId});
        } else if (muvelet == KepMuvelet::Csere) {
            // An empty image is refused before the delete, so the existing photo is not lost.
            if (jpeg.isEmpty())
                return false;
            // The old photo is deleted and the new one inserted in one transaction, committed only
            // after both succeed. Deleting first also covers a product that had no photo yet.
            AdatbazisTranzakcio tr(db);
            QSqlQuery q = PontosLekerdezes(db);
            LekerdezesFuttatas(q, QStringLiteral("delete from fenykepek where termekid = ?"), {termekId});
            LekerdezesFuttatas(q, QStringLiteral("insert into fenykepek (termekid, kep1) values (?, ?)"),
                               {termekId, jpeg});
            tr.commit();
        }
    } catch (const AdatbazisHiba&) {
        // Database errors end here and become a plain false, so the caller learns that the change
        // failed but not why.
        return false;
    }
    return true;
}

// Tests in a fixed order: unreadable or empty image, then pixel size, then file size. An image
// that breaks both limits is reported for its pixel size. Values equal to a limit are accepted.
KepElfogadas KepElfogadasa(QSize meret, qint64 jpegBajt)
{
    if (!meret.isValid() || meret.isEmpty() || jpegBajt <= 0)
        return KepElfogadas::BetoltesHiba;
    if (meret.width() > KepMaxSzelesseg || meret.height() > KepMaxMagassag)
        return KepElfogadas::TulNagyMeret;
    if (jpegBajt > KepMaxBajt)
        return KepElfogadas::TulNagyFajl;
    return KepElfogadas::Elfogadva;
}

QString KepElfogadasUzenet(KepElfogadas e)
{
    // Added only to the two size messages, where another picture would help.
    const QString masik = QStringLiteral("\nKérem, adjon meg egy másik képet!");
    switch (e) {
    case KepElfogadas::Elfogadva: return {};
    case KepElfogadas::TulNagyMeret:
        return QStringLiteral("A kép mérete nem haladhatja meg a 1024x768 pixel méretet!") + masik;
    case KepElfogadas::TulNagyFajl: return QStringLiteral("A kép mérete nem haladhatja meg a 200 kByte-ot!") + masik;
    case KepElfogadas::BetoltesHiba: break;
    }
    return QStringLiteral("A kép betöltése nem sikerült!");
}

// Returns the original file bytes, not a newly encoded image, together with the size and the
// verdict. If the file cannot be opened, the result keeps its initial values.
TKepFajl KepFajlBetoltese(const QString& utvonal)
{
    TKepFajl k;
    QFile f(utvonal);
    if (!f.open(QIODevice::ReadOnly))
        return k;
    k.Jpeg = f.readAll();
    // The buffer reads straight from k.Jpeg without copying it, so the bytes must stay untouched
    // until the image has been decoded.
    QBuffer puffer(&k.Jpeg);
    puffer.open(QIODevice::ReadOnly);
    QImageReader olvaso(&puffer);
    // Only JPEG data go into the photo store, whatever the file is called.
    const QImage kep = olvaso.format() == "jpeg" ? olvaso.read() : QImage();
    if (kep.isNull()) {
        // Data that could not be decoded are dropped, so a caller cannot store them by mistake.
        k.Jpeg.clear();
        return k;
    }
    k.Meret = kep.size();
    // The verdict uses the decoded dimensions and the size of the file data as read.
    k.Eredmeny = KepElfogadasa(k.Meret, k.Jpeg.size());
    return k;
}

// Gives the folder of a file with exactly one slash at the end. The test matters for a file in the
// root folder, whose path already ends with one.
QString KepUtvonalMappa(const QString& fajl)
{
    const QString mappa = QFileInfo(fajl).absolutePath();
    return mappa.endsWith(u'/') ? mappa : mappa + u'/';
}
