/*
 * Imports partners from a spreadsheet in two stages. The stored settings give the file, the row
 * range and the column letters of each field; the reading stage turns the rows into a preview and
 * a log of faulty cells, and the storing stage copies the accepted rows into partner records and
 * saves them. The list name of a field ties it all together: it is the settings key, the key of
 * the column mapping and the way to the target field, so a renamed list must be changed in each of
 * these places. New partners get defaults where a modification leaves the stored value alone.
 */
#include "masterdata/partnerimport.h"

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/rekordlekerdezes.h"
#include "masterdata/xlsolvaso.h"

namespace {

QString S(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// The returned reference points into the static field table, so it stays valid after the call. An
// unknown list name is a programming error and throws.
const TImportMezo& Mezo(const QString& lista)
{
    for (const TImportMezo& m : PartnerImportMezok())
        if (m.Lista == lista)
            return m;
    throw std::logic_error("no such import field");
}

// The text field of the preview row behind a list of the field table.
QString* SzovegMezo(TPartnerImportSor& s, const QString& lista)
{
    TPartnerAdat& a = s.Adat;
    // The pointers lead into s and are good only while s stays where it is. The invoice type,
    // price category and discount lists are not here, and value() gives null for them, so callers
    // must not dereference the result for those. Group and payment method go to s itself, because
    // they are still names, not codes.
    const QHash<QString, QString*> mezok{
        {QStringLiteral("OszlopSzlaNev"), &a.Szla.Nev},
        {QStringLiteral("OszlopSzlaOrszag"), &a.Szla.Orszag},
        {QStringLiteral("OszlopSzlaIrsz"), &a.Szla.Irsz},
        {QStringLiteral("OszlopSzlaVaros"), &a.Szla.Varos},
        {QStringLiteral("OszlopSzlaCim"), &a.Szla.Cim},
        {QStringLiteral("OszlopPosNev"), &a.Pos.Nev},
        {QStringLiteral("OszlopPosOrszag"), &a.Pos.Orszag},
        {QStringLiteral("OszlopPosIrsz"), &a.Pos.Irsz},
        {QStringLiteral("OszlopPosVaros"), &a.Pos.Varos},
        {QStringLiteral("OszlopPosCim"), &a.Pos.Cim},
        {QStringLiteral("OszlopKapcsolattarto"), &a.Kapcsolattarto},
        {QStringLiteral("OszlopTelefon"), &a.Telefon},
        {QStringLiteral("OszlopFax"), &a.Fax},
        {QStringLiteral("OszlopEmail"), &a.Email},
        {QStringLiteral("OszlopWeb"), &a.Web},
        {QStringLiteral("OszlopAdoszam"), &a.Adoszam},
        {QStringLiteral("OszlopEUAdoszam"), &a.Euadoszam},
        {QStringLiteral("OszlopBankszamlaszam"), &a.Bankzododoszam},
        {QStringLiteral("OszlopCsoport1"), &s.Ucsop1},
        {QStringLiteral("OszlopFizmod"), &s.Fizetesimod},
        {QStringLiteral("OszlopMegjegyzesSzla"), &a.MegjegyzesSzla},
        {QStringLiteral("OszlopMegjegyzes"), &a.Megjegyzes},
    };
    return mezok.value(lista);
}

// Both sides are lowered by the database, so its own case rules decide what matches. One row is
// enough for the answer.
bool VanIlyenNevu(QSqlDatabase db, const QString& nev)
{
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select 1 from ugyfel where lower(szlanev) = lower(?) limit 1"),
                                     {nev});
    return q.next();
}

// Upper case without the accents of Hungarian vowels, so "e-számla" and "E-SZAMLA" read alike.
QString EkezetNelkulNagy(const QString& szoveg)
{
    QString s = szoveg.toUpper();
    // The two strings pair up by position and must keep the same length and order: Ő is at index 5
    // in the first and O at index 5 in the second. "Papír" thus becomes "PAPIR".
    const QString ekezetes = QStringLiteral("ÁÉÍÓÖŐÚÜŰ");
    const QString sima = QStringLiteral("AEIOOOUUU");
    for (QChar& c : s) {
        const qsizetype i = ekezetes.indexOf(c);
        if (i >= 0)
            c = sima.at(i);
    }
    return s;
}

} // namespace

QString HibasCella(const QString& cella, const QString& mi)
{
    return QStringLiteral("Hibás cella (") + cella + QStringLiteral("): ") + mi;
}

QString KihagyottSor(int sor)
{
    return QStringLiteral("A táblázat %1. sora hiba miatt kihagyva!").arg(sor);
}

QString ImportVagott(const QString& szoveg, const TImportMezo& m, const QString& cella, QStringList& naplo)
{
    // A Hossz of 0 means no limit. Otherwise the first Hossz characters are kept and the cut is
    // logged: a postcode of 12 characters with a limit of 10 loses its last 2.
    if (m.Hossz <= 0 || szoveg.size() <= m.Hossz)
        return szoveg;
    naplo << QStringLiteral("Csonkított cella (%1): %2 betűnél hosszabb %3!").arg(cella).arg(m.Hossz).arg(m.Szo);
    return szoveg.left(m.Hossz);
}

void ImportSorHaladas(const ImportHaladas& haladas, int i, int n)
{
    // The callback is optional; an empty one is skipped.
    if (haladas)
        haladas(QStringLiteral("Sorok beolvasása folyamatban (%1/%2)").arg(i).arg(n));
}

void ImportBeolvasasKesz(const ImportHaladas& haladas, int n)
{
    if (haladas)
        haladas(QStringLiteral("Sorok beolvasása kész (%1 db)").arg(n));
}

int ImportSorokSzama(int elsoSor, int utolsoSor)
{
    // Both ends count: rows 2 to 5 are 4. A reversed range such as 5 to 2 gives -2, raised to 0,
    // which agrees with the reading loop not running at all.
    return std::max(0, utolsoSor - elsoSor + 1);
}

QString ImportSorHibaUzenet(int sor, const QString& miert)
{
    return ImportHibaUzenet + QStringLiteral("\rA táblázat %1. sora: ").arg(sor) + miert;
}

QString ImportOszlop(const QHash<QString, QString>& oszlopok, const QString& lista)
{
    const QString betuk = oszlopok.value(lista).trimmed().toUpper();
    // Letters that do not name a column yield an empty text, the same as no mapping, so a bad
    // setting cannot become part of a cell address.
    return XlsOszlopIndex(betuk) >= 0 ? betuk : QString();
}

void ImportOszlopokMentese(const QString& szakasz, const QList<TImportMezo>& mezok,
                           const QHash<QString, QString>& oszlopok, const QString& kihagyott)
{
    for (const TImportMezo& m : mezok) {
        // A skipped list is not written at all, so its stored column survives.
        if (m.Lista == kihagyott)
            continue;
        const QString betuk = oszlopok.value(m.Lista).trimmed();
        // A cleared column is stored as one space. The trimmed() in
        // PartnerImportBeallitasBetoltese turns it back into an empty text.
        SetRegFuggo(true, szakasz, m.Lista, betuk.isEmpty() ? QStringLiteral(" ") : betuk);
    }
}

// Each entry holds the list name, the label, the database field, the length limit and the word
// used in the truncation message. A limit of 0 also keeps the field out of the general text loop
// of the reading, so an entry with 0 needs a step of its own there. A list whose name ends in
// "Orszag" is left to the country step in the same way.
const QList<TImportMezo>& PartnerImportMezok()
{
    static const QList<TImportMezo> mezok{
        {QStringLiteral("OszlopSzlaNev"), S(u"Név*:"), QStringLiteral("SZLANEV"), 100, S(u"név")},
        {QStringLiteral("OszlopSzlaOrszag"), S(u"Ország:"), QStringLiteral("SZLAORSZAG"), 40, S(u"országnév")},
        {QStringLiteral("OszlopSzlaIrsz"), S(u"Irányítószám:"), QStringLiteral("SZLAIRSZ"), 10, S(u"irányítószám")},
        {QStringLiteral("OszlopSzlaVaros"), S(u"Város:"), QStringLiteral("SZLAVAROS"), 40, S(u"városnév")},
        {QStringLiteral("OszlopSzlaCim"), S(u"Cím:"), QStringLiteral("SZLACIM"), 100, S(u"cím")},
        {QStringLiteral("OszlopPosNev"), S(u"Név (címzett):"), QStringLiteral("POSNEV"), 100, S(u"név")},
        {QStringLiteral("OszlopPosOrszag"), S(u"Ország:"), QStringLiteral("POSORSZAG"), 40, S(u"országnév")},
        {QStringLiteral("OszlopPosIrsz"), S(u"Irányítószám:"), QStringLiteral("POSIRSZ"), 10, S(u"irányítószám")},
        {QStringLiteral("OszlopPosVaros"), S(u"Város:"), QStringLiteral("POSVAROS"), 40, S(u"városnév")},
        {QStringLiteral("OszlopPosCim"), S(u"Cím:"), QStringLiteral("POSCIM"), 100, S(u"cím")},
        {QStringLiteral("OszlopKapcsolattarto"), S(u"Kapcsolattartó:"), QStringLiteral("KAPCSOLATTARTO"), 100,
         S(u"név")},
        {QStringLiteral("OszlopTelefon"), S(u"Telefonszám:"), QStringLiteral("TELEFON"), 50, S(u"telefonszám")},
        {QStringLiteral("OszlopFax"), S(u"FAX:"), QStringLiteral("FAX"), 50, S(u"fax-szám")},
        {QStringLiteral("OszlopEmail"), S(u"E-mail cím:"), QStringLiteral("EMAIL"), 255, S(u"e-mail cím")},
        {QStringLiteral("OszlopWeb"), S(u"Weboldal címe:"), QStringLiteral("WEB"), 50, S(u"webcím")},
        {QStringLiteral("OszlopAdoszam"), S(u"Adószám:"), QStringLiteral("ADOSZAM"), 20, S(u"adószám")},
        {QStringLiteral("OszlopEUAdoszam"), S(u"EU adószám:"), QStringLiteral("EUADOSZAM"), 20, S(u"EU adószám")},
        {QStringLiteral("OszlopBankszamlaszam"), S(u"Bankszámlaszám:"), QStringLiteral("BANKZODODOSZAM"), 40,
         S(u"bankszámlaszám")},
        {QStringLiteral("OszlopCsoport1"), S(u"Csoport besorolás neve:"), QStringLiteral("CSOPORT1"), 30,
         S(u"csoport megnevezés")},
        {QStringLiteral("OszlopFizmod"), S(u"Fizetési mód:"), QStringLiteral("FIZMODKOD"), 20, S(u"fizetési mód")},
        {ZododozasiModLista, S(u"Számla típus:"), QStringLiteral("ZODODOZASIMOD"), 0, {}},
        {QStringLiteral("OszlopArkategid"), S(u"Árkategória:"), QStringLiteral("ARKATEGID"), 0, {}},
        {QStringLiteral("OszlopKedvezmeny"), S(u"Kedvezmény:"), QStringLiteral("KEDVEZMENY"), 0, {}},
        {QStringLiteral("OszlopMegjegyzesSzla"), S(u"Számla megjegyzés:"), QStringLiteral("MEGJEGYZESSZLA"), 0, {}},
        {QStringLiteral("OszlopMegjegyzes"), S(u"Általános megjegyzés:"), QStringLiteral("MEGJEGYZES"), 0, {}},
    };
    return mezok;
}

QString TPartnerImportBeallitas::Oszlop(const QString& lista) const
{
    // A column that is hidden or not permitted reads as unmapped here, while its letters remain in
    // Oszlopok and can still be saved.
    if (lista == ZododozasiModLista && !ZododozasiModLathato)
        return {};
    if (lista == QStringLiteral("OszlopArkategid") && !ArkategoriaEngedve)
        return {};
    if (lista == QStringLiteral("OszlopKedvezmeny") && !KedvezmenyEngedve)
        return {};
    return ImportOszlop(Oszlopok, lista);
}

TPartnerImportBeallitas PartnerImportBeallitasBetoltese(QSqlDatabase db, TImportTipus tipus, bool arJog,
                                                        bool kedvezmenyJog)
{
    TPartnerImportBeallitas b;
    b.Tipus = tipus;
    const QString& sz = PartnerImportSzakasz;
    b.Fajlnev = GetRegFuggo(true, sz, QStringLiteral("XLSutvonal-file"), QString());
    // Text that is not a number converts to 0 and is raised to 1, so the range never starts before
    // the sheet's first row.
    b.ElsoSor = std::max(1, GetRegFuggo(true, sz, QStringLiteral("Indulosor"), QStringLiteral("2")).toInt());
    b.UtolsoSor = std::max(1, GetRegFuggo(true, sz, QStringLiteral("Zarosor"), QStringLiteral("2")).toInt());
    // The partner code column matters only when existing partners are modified; otherwise
    // AzoOszlop keeps its initial value.
    if (tipus == TImportTipus::Modositas)
        b.AzoOszlop = GetRegFuggo(true, sz, QStringLiteral("OszlopAzo"), QStringLiteral("A"));
    b.ArkategoriaEngedve = arJog;
    b.KedvezmenyEngedve = kedvezmenyJog;
    // The invoice type column is offered only when the setting contains "MIXED-"; the default
    // "PAPER" hides it.
    b.ZododozasiModLathato = GetBeallitasKapcsolattal(db, QStringLiteral("Zododozasi mod"), QStringLiteral("PAPER"))
                                 .contains(QStringLiteral("MIXED-"));
    b.AlapOrszag = GetBeallitasKapcsolattal(db, S(u"Alapértelmezett ország"), S(u"Magyarország"));
    // Index i belongs to price category i + 1; the reading stage makes the same shift when it
    // looks a name up.
    for (int i = 0; i < 3; ++i)
        b.ArkategoriaNevek[i] = GetBeallitasKapcsolattal(db, S(u"%1.egységár név").arg(i + 1),
                                                         S(u"%1. egységár").arg(i + 1));
    for (const TImportMezo& m : PartnerImportMezok())
        b.Oszlopok.insert(m.Lista, GetRegFuggo(true, sz, m.Lista, QString()).trimmed());
    return b;
}

void PartnerImportFajlMentese(const TPartnerImportBeallitas& b)
{
    const QString& sz = PartnerImportSzakasz;
    SetRegFuggo(true, sz, QStringLiteral("XLSutvonal-file"), b.Fajlnev);
    SetRegFuggo(true, sz, QStringLiteral("Indulosor"), QString::number(b.ElsoSor));
    SetRegFuggo(true, sz, QStringLiteral("Zarosor"), QString::number(b.UtolsoSor));
    // Left alone when importing new partners, so the code column chosen for modifications is kept.
    if (b.Tipus == TImportTipus::Modositas)
        SetRegFuggo(true, sz, QStringLiteral("OszlopAzo"), b.AzoOszlop);
}

void PartnerImportOszlopokMentese(const TPartnerImportBeallitas& b)
{
    // While the invoice type is hidden its stored column is not overwritten. An empty name matches
    // no list, so otherwise the whole table is saved.
    ImportOszlopokMentese(PartnerImportSzakasz, PartnerImportMezok(), b.Oszlopok,
                          b.ZododozasiModLathato ? QString() : ZododozasiModLista);
}

TImportJogok ImportJogokBetoltese()
{
    // Each right is asked for the current company and user. The three results fill TImportJogok by
    // position, so their order must follow its fields.
    const auto jog = [](const QString& kod) {
        return JogosultsagEllenorzesCegFelhasznalo(kod, Main().AktualisCegId, Main().AktualisFelhasznaloId, true);
    };
    return {jog(QStringLiteral("CSOPORTOK_UJ")), jog(QStringLiteral("FIZMOD_UJ")),
            jog(QStringLiteral("PARTNER_MODOSIT"))};
}

QString ZododozasiModCellabol(const QString& szoveg)
{
    // Accents and case are removed first, which is why the patterns below are plain capitals:
    // "e-számla" is compared as "E-SZAMLA".
    const QString s = EkezetNelkulNagy(szoveg);
    // Paper is tested before electronic, so a text that mentions both gives "P". Text matching
    // neither gives an empty result.
    if (s.contains(QStringLiteral("PAPIR")) || s.contains(QStringLiteral("PAPER")))
        return QStringLiteral("P");
    for (const char16_t* e :
         {u"E-SZAMLA", u"E SZAMLA", u"ESZAMLA", u"E-ZODODO", u"E ZODODO", u"ELEKTRONIKUS", u"ELECTRONIC"})
        if (s.contains(S(e)))
            return QStringLiteral("E");
    return {};
}

QString ImportSorokSzoveg(int sorok)
{
    return sorok > 0 ? QStringLiteral("%1 sor megtekintése:").arg(sorok) : ImportUresUzenet;
}

// Walks the rows from ElsoSor to UtolsoSor, both included. A faulty cell is logged and the row
// usually goes on without it; only an unresolved partner code or a missing name drops the row.
// Groups and payment methods are merely looked up here, with creation switched off, so the preview
// creates none.
TPartnerBeolvasas PartnerTablazatBeolvasasa(QSqlDatabase db, const TXlsMunkalap& lap, const TPartnerImportBeallitas& b,
                                            const TImportJogok& jogok, const ImportHaladas& haladas)
{
    TPartnerBeolvasas ki;
    QStringList& naplo = ki.Naplo;
    const bool uj = b.Tipus == TImportTipus::Uj;
    const auto cella = [&](const QString& lista, int sor) { return b.Oszlop(lista) + QString::number(sor); };
    const int n = ImportSorokSzama(b.ElsoSor, b.UtolsoSor);

    for (int r = b.ElsoSor; r <= b.UtolsoSor; ++r) {
        // Reported before the row is read, so dropped rows count as progress too.
        ImportSorHaladas(haladas, r - b.ElsoSor + 1, n);
        TPartnerImportSor s;
        s.Sor = r;
        TPartnerAdat& a = s.Adat;
        // Category 1 is the starting value and remains when the column is unmapped or its name is
        // not recognised.
        a.Arkategid = 1;

        if (!uj) {
            const QString c = b.AzoOszlop.trimmed().toUpper() + QString::number(r);
            const std::optional<long long> kod = lap.Egesz(c);
            // The range is checked before the cast to int: 3000000000 would not fit and is logged
            // as an invalid code instead of turning into another partner's.
            if (!kod || *kod <= 0 || *kod > std::numeric_limits<int>::max()) {
                naplo << HibasCella(c, QStringLiteral("hiányzó/érvénytelen ügyfélkód!"));
            } else if (const std::optional<TPartnerAdat> p = PartnerBetoltese(db, static_cast<int>(*kod))) {
                // The stored name is taken over because the name column may be unmapped, and a row
                // without a name is dropped at the end.
                a.Id = p->Id;
                a.BuildNo = p->BuildNo;
                a.Szla.Nev = p->Szla.Nev;
            } else {
                naplo << HibasCella(c, QStringLiteral("nincs ilyen ügyfélkód a rendszerben!"));
            }
            // An Id still at 0 means that one of the failures above was logged; the row gets its
            // closing log line and is left out.
            if (a.Id == 0) {
                naplo << KihagyottSor(r);
                continue;
            }
        }

        const QString nevLista = QStringLiteral("OszlopSzlaNev");
        if (b.Lekepezett(nevLista)) {
            const QString c = cella(nevLista, r);
            const QString nev = lap.Szoveg(c).value_or(QString());
            if (nev.isEmpty()) {
                // A mapped but empty cell also clears the name loaded from the database, so the
                // check at the end drops the row when modifying as well.
                a.Szla.Nev.clear();
                naplo << HibasCella(c, QStringLiteral("hiányzó/érvénytelen megnevezés!"));
            } else {
                // A duplicate is only a warning and the row stays. The full name is compared,
                // before any truncation.
                if (uj && VanIlyenNevu(db, nev))
                    naplo << QStringLiteral("Lehetséges duplikáció (%1): már van ilyen nevű ügyfél!").arg(c);
                a.Szla.Nev = ImportVagott(nev, Mezo(nevLista), c, naplo);
            }
        }

        // Countries are handled apart from the other texts because a mapped cell without text
        // falls back to the default country, not to an empty value. An unmapped country gets the
        // default for new partners only.
        for (const QString& orszagLista : {QStringLiteral("OszlopSzlaOrszag"), QStringLiteral("OszlopPosOrszag")}) {
            QString* mezo = SzovegMezo(s, orszagLista);
            if (!b.Lekepezett(orszagLista)) {
                if (uj)
                    *mezo = b.AlapOrszag;
                continue;
            }
            const QString c = cella(orszagLista, r);
            const std::optional<QString> t = lap.Szoveg(c);
            *mezo = t ? ImportVagott(*t, Mezo(orszagLista), c, naplo) : b.AlapOrszag;
        }

        for (const TImportMezo& m : PartnerImportMezok()) {
            // Leaves out the name and the countries, done above, and the fields without a limit,
            // done below. The last test also keeps away the lists for which SzovegMezo returns
            // null.
            if (m.Lista == nevLista || m.Lista.endsWith(QStringLiteral("Orszag")) || m.Hossz == 0
                || !b.Lekepezett(m.Lista))
                continue;
            const QString c = cella(m.Lista, r);
            *SzovegMezo(s, m.Lista) = ImportVagott(lap.Szoveg(c).value_or(QString()), m, c, naplo);
        }

        // A group or payment method that is not there yet is only created for those who may.
        if (!s.Ucsop1.isEmpty() && !jogok.CsoportUj
            && CsoportKeresVagyLetrehoz(db, s.Ucsop1, QStringLiteral("P"), false) == 0) {
            naplo << HibasCella(cella(QStringLiteral("OszlopCsoport1"), r),
                                QStringLiteral("nincs ilyen csoport, létrehozásához nincs jogosultsága!"));
            // The name is cleared so that it is not looked up again when storing. The flag tells
            // this case from an empty cell: a modification then leaves the partner's group as it
            // was.
            s.Ucsop1.clear();
            s.CsoportKihagyva = true;
        }
        if (!s.Fizetesimod.isEmpty() && !jogok.FizmodUj && FizmodKeresVagyLetrehoz(db, s.Fizetesimod, false) == 0) {
            naplo << HibasCella(cella(QStringLiteral("OszlopFizmod"), r),
                                QStringLiteral("nincs ilyen fizetési mód, létrehozásához nincs jogosultsága!"));
            s.Fizetesimod.clear();
            s.FizmodKihagyva = true;
        }

        // Unrecognised text gives an empty type and no log entry.
        if (b.Lekepezett(ZododozasiModLista))
            a.Zododozasimod = ZododozasiModCellabol(lap.Szoveg(cella(ZododozasiModLista, r)).value_or(QString()));

        const QString arLista = QStringLiteral("OszlopArkategid");
        if (b.Lekepezett(arLista)) {
            const QString c = cella(arLista, r);
            const QString nev = lap.Szoveg(c).value_or(QString()).toUpper();
            int talalt = 0;
            // Stops at the first match, so of two categories with the same name the lower number
            // is used. A match at index 2 gives category 3.
            for (int i = 0; i < b.ArkategoriaNevek.size() && talalt == 0; ++i)
                if (b.ArkategoriaNevek.at(i).toUpper() == nev)
                    talalt = i + 1;
            if (talalt == 0)
                naplo << HibasCella(c, QStringLiteral("ismeretlen árkategória megnevezés!"));
            else
                a.Arkategid = talalt;
        }

        const QString kedvLista = QStringLiteral("OszlopKedvezmeny");
        if (b.Lekepezett(kedvLista)) {
            const QString c = cella(kedvLista, r);
            const TXlsCella x = lap.Cella(c);
            std::optional<Decimal> k;
            // The cell's type decides how it is read: numbers directly, text through
            // KedvezmenySzovegbol. Blank cells and other types leave k without a value and are
            // logged below.
            if (x.Tipus == TXlsCella::Fajta::Egesz || x.Tipus == TXlsCella::Fajta::Valos) {
                k = lap.Szam(c);
                // A cell showing 10% holds 0.1.
                if (k && lap.SzazalekSzam(c))
                    *k *= Decimal(100);
            } else if (x.Tipus == TXlsCella::Fajta::Szoveg && !x.Ertek.trimmed().isEmpty())
                k = KedvezmenySzovegbol(x.Ertek);
            if (!k) {
                // The row stays in the import with the discount it started with.
                naplo << HibasCella(c, QStringLiteral("hiányzó/érvénytelen kedvezményérték!"));
            } else if (*k > Decimal(100)) {
                // Capped, not rejected: 150 is stored as 100 and logged.
                a.Kedvezmeny = Decimal(100);
                naplo << HibasCella(c, QStringLiteral("a kedvezmény mértéke nem haladhatja meg a 100%-ot!"));
            } else {
                a.Kedvezmeny = *k;
            }
        }

        // Notes have no limit in the field table, so they go in at full length without
        // ImportVagott.
        for (const QString& megjLista : {QStringLiteral("OszlopMegjegyzesSzla"), QStringLiteral("OszlopMegjegyzes")})
            if (b.Lekepezett(megjLista))
                *SzovegMezo(s, megjLista) = lap.NyersSzoveg(cella(megjLista, r)).value_or(QString());

        // The country is left out of the test on purpose: a new row may already hold the default
        // there, which would make an empty postal address look filled. One filled field out of the
        // four keeps the address as read. The step must follow the text loops, which fill both
        // addresses.
        if (uj && a.Pos.Nev.isEmpty() && a.Pos.Irsz.isEmpty() && a.Pos.Varos.isEmpty() && a.Pos.Cim.isEmpty())
            SzamlazasiCimAtvetele(a.Szla, a.Pos);

        // SZLANEV is required: such a row cannot enter the preview.
        if (a.Szla.Nev.isEmpty()) {
            // Checked last, so the log also holds the row's other faults.
            naplo << KihagyottSor(r);
            continue;
        }
        ki.Sorok << s;
    }
    // n is the size of the range, dropped rows included, not the number of rows in the preview.
    ImportBeolvasasKesz(haladas, n);
    return ki;
}

// Stores the preview rows through ImportTarolasa, which is given the function that fills and saves
// one partner. The settings must be those the rows were read with: a column mapped only afterwards
// has no value in the preview, and a modification would overwrite the stored one with a blank.
TImportTarolas PartnerImportalasVeglegesitese(QSqlDatabase db, const TPartnerBeolvasas& beolvasas,
                                              const TPartnerImportBeallitas& b, const TImportJogok& jogok,
                                              bool maganszemely)
{
    if (beolvasas.Sorok.isEmpty())
        return {false, 0, ImportUresUzenet};
    const bool uj = b.Tipus == TImportTipus::Uj;
    // Modifying needs its own right, checked before the first row is touched.
    if (!uj && !jogok.PartnerModosit)
        return {false, 0, NincsJogosultsagUzenet};
    const auto l = [&](const char* lista) { return b.Lekepezett(QString::fromLatin1(lista)); };
    const bool tipusIs = b.Lekepezett(ZododozasiModLista);

    return ImportTarolasa<TPartnerImportSor, TPartnerAdat>(
        db, beolvasas.Sorok, uj, PartnerBetoltese,
        [&](const TPartnerImportSor& s, TPartnerAdat& a) -> TImportSorEredmeny {
            const TPartnerAdat& f = s.Adat;
            // Copies a field only when its column is mapped, so a modification leaves the other
            // fields of the partner unchanged.
            const auto masol = [&](const char* lista, QString TPartnerAdat::*mezo) {
                if (l(lista))
                    a.*mezo = f.*mezo;
            };
            // For a new partner the postal fields are copied even when unmapped, because the
            // reading stage may have filled them from the billing address or the default country.
            const auto masolCim = [&](const char* lista, QString TPartnerCim::*mezo, bool pos) {
                if (l(lista) || (uj && pos))
                    (pos ? a.Pos : a.Szla).*mezo = (pos ? f.Pos : f.Szla).*mezo;
            };
            masolCim("OszlopSzlaNev", &TPartnerCim::Nev, false);
            masolCim("OszlopSzlaOrszag", &TPartnerCim::Orszag, false);
            masolCim("OszlopSzlaIrsz", &TPartnerCim::Irsz, false);
            masolCim("OszlopSzlaVaros", &TPartnerCim::Varos, false);
            masolCim("OszlopSzlaCim", &TPartnerCim::Cim, false);
            masolCim("OszlopPosNev", &TPartnerCim::Nev, true);
            masolCim("OszlopPosOrszag", &TPartnerCim::Orszag, true);
            masolCim("OszlopPosIrsz", &TPartnerCim::Irsz, true);
            masolCim("OszlopPosVaros", &TPartnerCim::Varos, true);
            masolCim("OszlopPosCim", &TPartnerCim::Cim, true);
            masol("OszlopKapcsolattarto", &TPartnerAdat::Kapcsolattarto);
            masol("OszlopTelefon", &TPartnerAdat::Telefon);
            masol("OszlopFax", &TPartnerAdat::Fax);
            masol("OszlopEmail", &TPartnerAdat::Email);
            masol("OszlopAdoszam", &TPartnerAdat::Adoszam);
            masol("OszlopEUAdoszam", &TPartnerAdat::Euadoszam);
            masol("OszlopMegjegyzesSzla", &TPartnerAdat::MegjegyzesSzla);
            masol("OszlopMegjegyzes", &TPartnerAdat::Megjegyzes);
            masol("OszlopBankszamlaszam", &TPartnerAdat::Bankzododoszam);
            masol("OszlopWeb", &TPartnerAdat::Web);
            // New partners take the discount and the price category in any case, as the reading
            // stage has set a starting category and perhaps a discount; a modification takes them
            // only from a mapped column.
            if (l("OszlopKedvezmeny") || uj)
                a.Kedvezmeny = f.Kedvezmeny;
            if (l("OszlopArkategid") || uj)
                a.Arkategid = f.Arkategid;
            // The name becomes a code here, and a missing group may be created if the right allows
            // it. A modification skips the step when the reading stage refused the name; a new
            // partner goes through it even with an empty one. The cut to 30 matches the field
            // table.
            if ((l("OszlopCsoport1") && !s.CsoportKihagyva) || uj)
                a.Csoport1 = CsoportKeresVagyLetrehoz(db, s.Ucsop1.left(30).trimmed(), QStringLiteral("P"),
                                                      jogok.CsoportUj);
            if ((l("OszlopFizmod") && !s.FizmodKihagyva) || uj)
                a.Fizmodkod = FizmodKeresVagyLetrehoz(db, s.Fizetesimod.left(20).trimmed(), jogok.FizmodUj);
            // Must follow the copying of both tax numbers. A new private person with neither gets
            // "-"; if either is given, the field is left as it is.
            if (uj && maganszemely && a.Adoszam.trimmed().isEmpty() && a.Euadoszam.trimmed().isEmpty())
                a.Adoszam = QStringLiteral("-");
            if (tipusIs)
                a.Zododozasimod = f.Zododozasimod;

            // Only Mentve reports the row as stored. A partner found deleted gives the default
            // result without a message, while one changed in the meantime passes its own message
            // back for the row.
            switch (PartnerMentese(db, a, tipusIs)) {
            case PartnerMentesEredmeny::Mentve: return {true, {}};
            case PartnerMentesEredmeny::Torolve: return {};
            case PartnerMentesEredmeny::Modositva: return {false, PartnerModositottUzenet};
            }
            return {};
        });
}
