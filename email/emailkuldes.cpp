/*
 * Carries the composer's rules as free functions that hold no state of their own: what must
 * outlast a call goes into the mail section of the user settings or into the database handed in.
 * EmailEllenorzesOk sends the three address fields through EmailCimEllenorzesOk, then checks
 * subject, attachments, body and host, and returns a filled message or the first finding.
 * MakrokFelismerese and AlairasMerge escape inserted plain text with RtfKarakterek, so its braces
 * and backslashes cannot change the RTF around it. A template is tied to a function by a settings
 * key that EmailSablonBeallitasNev builds alike for reading, writing and deleting.
 */
#include "email/emailkuldes.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QSqlQuery>

#include "core/beallitasok.h"
#include "core/fajlrutinok.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/rtfolvaso.h"

namespace {

QString Olvas(const QString& nev, const QString& alap)
{
    return GetRegFuggo(true, kEmailSzakasz, nev, alap);
}

void Ir(const QString& nev, const QString& ertek)
{
    SetRegFuggo(true, kEmailSzakasz, nev, ertek);
}

// A stored number that is none gives the default, so one bad value never stops every send.
qint64 Szam(const QString& s, qint64 alap)
{
    bool ok = false;
    // ok turns false for empty text, trailing characters and values beyond 64 bits: " 12 " gives
    // 12, "12x" gives alap.
    const qint64 n = s.trimmed().toLongLong(&ok);
    return ok ? n : alap;
}

// What a mailbox list would read differently than written: a display name, a route, a
// comment, a quoted part.
bool CsupaszCim(const QString& darab)
{
    static const QString kTiltott = QStringLiteral("<>()\"[]:;\\");
    if (darab.isEmpty())
        return false;
    for (QChar c : darab) {
        if (kTiltott.contains(c))
            return false;
    }
    return true;
}

bool ValosCim(const QString& cim)
{
    static const QStringList kTiltott{QStringLiteral(".."), QStringLiteral(","),  QStringLiteral(".@"),
                                      QStringLiteral("@-"), QStringLiteral("@@"), QStringLiteral(".-"),
                                      QStringLiteral(" ")};
    if (cim.size() < 6 || cim.indexOf(u'@') < 1)
        return false;
    for (const QString& t : kTiltott) {
        if (cim.contains(t))
            return false;
    }
    return true;
}

// Tells whether szuloMappa, which must already be canonical, is mappa or lies below it; mappa is
// resolved here.
bool MappaAlatt(const QString& szuloMappa, const QString& mappa)
{
    // QDir of an empty path means the current directory, so a blank setting would otherwise open
    // the working folder to deletion.
    if (mappa.trimmed().isEmpty())
        return false;
    // canonicalPath is empty for a folder that does not exist, which then contains nothing.
    const QString m = QDir(mappa.trimmed()).canonicalPath();
    if (m.isEmpty() || szuloMappa.isEmpty())
        return false;
    // The slash keeps "/tmpx" from counting as below "/tmp". The root already ends in one, and a
    // second would match no path.
    return szuloMappa == m || szuloMappa.startsWith(m.endsWith(u'/') ? m : m + u'/');
}

// A plain text as RTF characters, CR LF + "\\par " for each line break.
QString RtfSorok(const QString& szoveg)
{
    // Escaping comes first: done after the replacement, it would turn the inserted "\par" into
    // visible text.
    QString t = RtfKarakterek(szoveg);
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\\par "));
    return t;
}

} // namespace

TEmailCimMezo EmailCimEllenorzesOk(const QString& mezo)
{
    TEmailCimMezo r;
    QString s = mezo;
    // Blanks go first, so the ones left are those written after the commas: "a ; b,c" becomes
    // "a;b,c", "a,b,c", then "a, b, c". A normalised text passed in again comes out unchanged.
    s.remove(u' ');
    s.replace(u';', u',');
    s.replace(QStringLiteral(","), QStringLiteral(", "));
    r.Normalizalt = s;
    // Splitting an empty string gives one empty piece, which the loop would refuse; an empty field
    // has to stay valid.
    if (s.isEmpty())
        return r;
    const QStringList darabok = s.split(QStringLiteral(", "));
    for (const QString& d : darabok) {
        if (!CsupaszCim(d) || !ValosCim(d)) {
            r.Ervenyes = false;
            return r;
        }
    }
    // Reached when each piece has passed; one bad address leaves Cimek empty for the whole field.
    r.Cimek = darabok;
    return r;
}

QString MakrokFelismerese(const QString& szoveg, const TEmailMakroErtekek& e)
{
    // Decided once on the incoming text, so values put in later cannot change how the others are
    // escaped.
    const bool rtf = RtfSzoveg(szoveg);
    const auto ertek = [rtf](const QString& v) { return rtf ? RtfKarakterek(v) : v; };
    const QLocale helyi = QLocale::system();
    QString s = szoveg;
    // No macro word is the beginning of another, so an earlier replacement cannot cut a longer
    // word in two. A new word has to keep to that.
    s.replace(QStringLiteral("#MAKRO.DATUM"), ertek(helyi.toString(e.Most.date(), QLocale::ShortFormat)));
    s.replace(QStringLiteral("#MAKRO.RENDSZERIDO"), ertek(helyi.toString(e.Most, QLocale::ShortFormat)));
    s.replace(QStringLiteral("#MAKRO.CIMZETT"), ertek(e.KapcsolattartoNev));
    s.replace(QStringLiteral("#MAKRO.CEGNEV"), ertek(e.CegNev));
    s.replace(QStringLiteral("#MAKRO.BIZONYLATSZAM"), ertek(e.BizonylatSzam));
    s.replace(QStringLiteral("#MAKRO.FIZETENDO"), ertek(e.Fizetendo));
    s.replace(QStringLiteral("#MAKRO.FIZHATARIDO"), ertek(e.FizetesiHatarido));
    s.replace(QStringLiteral("#MAKRO.FIZMOD"), ertek(e.FizetesiMod));
    const QString felhasznalo = QStringLiteral("#MAKRO.FELHASZNALO");
    if (e.Rendszergazda) {
        // The whole line goes: as a plain text made RTF writes it, and as the editor writes it.
        s.remove(felhasznalo + QStringLiteral("\r\n\\par "));
        s.remove(felhasznalo + QStringLiteral("\\par\r\n"));
        // Comes last, for a word with neither line break behind it. Run earlier, it would take the
        // word and leave its paragraph mark as an empty line.
        s.remove(felhasznalo);
    } else {
        s.replace(felhasznalo, ertek(e.FelhasznaloTeljesNev));
    }
    return s;
}

QString RtfTorzsSzovegbol(const QString& szoveg)
{
    // The blank ends the control word, so a body beginning with a digit stays text.
    return QStringLiteral("{\\rtf1\\ansi\\deff0 ") + RtfSorok(szoveg) + u'}';
}

QString AlairasMerge(const QString& torzs, const QString& alairas)
{
    // Leaves before the conversion below, so a plain body without signature stays plain.
    if (alairas.isEmpty())
        return torzs;
    QString t = torzs.left(5) == u"{\\rtf" ? torzs : RtfTorzsSzovegbol(torzs);
    // Cutting at the last brace leaves the body's group open for the signature to close, and drops
    // whatever followed that brace. Without a brace the body is kept whole.
    const qsizetype veg = t.lastIndexOf(u'}');
    if (veg >= 0)
        t.truncate(veg);
    // Of the two braces at the end, the first closes the signature's group and the second the
    // body's.
    if (!RtfSzoveg(alairas)) {
        // A plain signature goes in as a group of its own text.
        return t + u'{' + RtfSorok(alairas) + QStringLiteral("}}");
    }
    const QString maradek = alairas.mid(1);
    // Skips the signature's own opening brace and its header words up to the first inner group:
    // "{\rtf1{\fonttbl...}\f0 Kiss}" goes in as "{\fonttbl...}\f0 Kiss}". Its last brace has lost
    // its partner and so closes the body.
    const qsizetype nyito = maradek.indexOf(u'{');
    return t + u'{' + (nyito < 0 ? maradek : maradek.mid(nyito + 1));
}

TEmailCimzettJavaslat EmailCimzettJavaslat(QSqlDatabase db, int partnerId, const QString& cimzettCim,
                                           const QString& cimzettNev)
{
    TEmailCimzettJavaslat j;
    if (partnerId <= 0) {
        j.Cim = cimzettCim;
        j.KapcsolattartoNev = cimzettNev;
    } else {
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("select szlanev, kapcsolattarto, email from ugyfel where id = ?"),
                           {partnerId});
        if (q.next()) {
            j.Cim = q.value(2).toString().trimmed();
            j.KapcsolattartoNev = q.value(1).toString().trimmed();
        }
    }
    // Serves both branches, so a caller's empty name is filled too. The address has no such
    // fallback and may stay empty.
    if (j.KapcsolattartoNev.isEmpty())
        j.KapcsolattartoNev = QStringLiteral("Partnerünk");
    return j;
}

TEmailMentettErtekek EmailMentettErtekek(const QString& utotag)
{
    TEmailMentettErtekek m;
    m.TitkosMasolat = Olvas(QStringLiteral("Titkos másolat") + utotag, QString());
    const qint64 p = Szam(Olvas(QStringLiteral("Prioritás") + utotag, QStringLiteral("1")), 1);
    // The range is tested on the 64-bit number before the cast, so 4294967296 cannot shrink to a
    // valid 0. Indexes 0 to 2 pass; "7" and "-1" give 1.
    m.Prioritas = p >= 0 && p < EmailFontossagok.size() ? static_cast<int>(p) : 1;
    m.Visszaigazolas = Olvas(QStringLiteral("Olvasási visszaigazolás") + utotag, QStringLiteral("0")) == u"1";
    m.Alairas = Olvas(QStringLiteral("Feladó alairas") + utotag, QString());
    return m;
}

// Stores these two values alone; the blind copy and the signature are left as they are. The
// priority's range is checked on reading.
void EmailKuldesErtekekMentese(const QString& utotag, int prioritas, bool visszaigazolas)
{
    Ir(QStringLiteral("Prioritás") + utotag, QString::number(prioritas));
    Ir(QStringLiteral("Olvasási visszaigazolás") + utotag, visszaigazolas ? QStringLiteral("1") : QStringLiteral("0"));
}

QString EmailMellekletMappa(const QString& utotag)
{
    return Olvas(QStringLiteral("Melléklet path") + utotag, QDir::homePath() + u'/');
}

void EmailMellekletMappaMentes(const QString& utotag, const QString& elsoFajl)
{
    const QString mappa = ExtractUtvonal(elsoFajl);
    // An empty path keeps the folder remembered so far.
    if (!mappa.isEmpty())
        Ir(QStringLiteral("Melléklet path") + utotag, mappa);
}

TEmailAlapStilus EmailAlapStilus()
{
    TEmailAlapStilus s;
    s.FontName = Olvas(QStringLiteral("FontName"), s.FontName);
    // The struct's initial value is used twice: as the text for a missing entry and as the number
    // for an unreadable one.
    s.FontSize = static_cast<int>(Szam(Olvas(QStringLiteral("FontSize"), QString::number(s.FontSize)), s.FontSize));
    if (s.FontSize <= 0)
        s.FontSize = TEmailAlapStilus().FontSize;
    // No range check here, because negative numbers are valid colours, the default among them.
    s.FontColor = Szam(Olvas(QStringLiteral("FontColor"), QString::number(s.FontColor)), s.FontColor);
    s.FontBold = Olvas(QStringLiteral("FontBold"), QStringLiteral("0")) == u"1";
    s.FontItalic = Olvas(QStringLiteral("FontItalic"), QStringLiteral("0")) == u"1";
    return s;
}

void EmailAlapStilusMentes(const TEmailAlapStilus& s)
{
    Ir(QStringLiteral("FontName"), s.FontName);
    Ir(QStringLiteral("FontSize"), QString::number(s.FontSize));
    Ir(QStringLiteral("FontColor"), QString::number(s.FontColor));
    Ir(QStringLiteral("FontBold"), s.FontBold ? QStringLiteral("1") : QStringLiteral("0"));
    Ir(QStringLiteral("FontItalic"), s.FontItalic ? QStringLiteral("1") : QStringLiteral("0"));
}

bool EmailTorolhetoFajl(const QString& fajl)
{
    if (fajl.trimmed().isEmpty())
        return false;
    // The file's own folder resolved: a name with ".." or a linked folder cannot reach outside.
    const QString szulo = QFileInfo(fajl.trimmed()).absoluteDir().canonicalPath();
    // The folder must exist, since an unresolved one is empty and MappaAlatt refuses it; the file
    // itself need not.
    return MappaAlatt(szulo, GetTempUtvonal())
           || MappaAlatt(szulo, GetRegFuggo(true, kEmailSzakasz, QStringLiteral("Force temp path"), QString()));
}

void IdeiglenesCsatoltAllomanyokTorlese(const QStringList& fajlok)
{
    for (const QString& f : fajlok) {
        // Trimmed just as in the check, so the name checked is the name deleted.
        if (EmailTorolhetoFajl(f))
            FajlTorles(f.trimmed());
    }
}

// ---------------------------------------------------------------------------------------------

QList<TEmailSablonElem> EmailSablonLista(QSqlDatabase db)
{
    QSqlQuery q = PontosLekerdezes(db);
    LekerdezesFuttatas(q, QStringLiteral("select id, megnevezes, targy, szoveg from emailsablon order by megnevezes"));
    QList<TEmailSablonElem> l;
    while (q.next())
        l.append({q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    return l;
}

QString EmailSablonBeallitasNev(const QString& funkcioNev)
{
    // Cut to the key length here, so that setting, reading and deleting meet on the same shortened
    // key.
    return (QStringLiteral("Emailsablon ") + funkcioNev).left(BeallitasKulcsHossz);
}

int EmailAlapSablon(QSqlDatabase db, const QString& funkcioNev, const QList<TEmailSablonElem>& lista)
{
    const int id = static_cast<int>(
        Szam(GetBeallitasKapcsolattal(db, EmailSablonBeallitasNev(funkcioNev), QStringLiteral("0")), 0));
    // A binding can outlive its template. It is compared with the list and reported as 0 when the
    // id is gone; the stored row is not touched.
    for (const TEmailSablonElem& s : lista) {
        if (id > 0 && s.Id == id)
            return id;
    }
    return 0;
}

bool EmailAlapSablonBeallitas(QSqlDatabase db, const QString& funkcioNev, int sablonId)
{
    return SetBeallitas(db, EmailSablonBeallitasNev(funkcioNev), QString::number(sablonId));
}

bool EmailAlapSablonMegszuntetes(QSqlDatabase db, const QString& funkcioNev)
{
    QSqlQuery q = PontosLekerdezes(db);
    return LekerdezesProbalas(q, QStringLiteral("delete from beallitasok where lower(cim) = lower(?)"),
                              {EmailSablonBeallitasNev(funkcioNev)});
}

QString EmailAlapSablonMenuFelirat(const QString& funkcioNev)
{
    return QStringLiteral("Kiválasztott sablon legyen alapértelmezett (Hely: ") + funkcioNev + u')';
}

QString EmailAlapSablonMegszuntetesFelirat(const QString& funkcioNev)
{
    return QStringLiteral("Ne legyen alapértelmezett sablon itt (Hely: ") + funkcioNev + u')';
}

QString EmailSablonValasztasHiany(int valasztottId, bool vanSablon)
{
    if (valasztottId > 0)
        return {};
    return vanSablon ? QStringLiteral("A funkció használata előtt válasszon ki egy sablont!")
                     : QStringLiteral("A funkció használata előtt rögzítsen egy sablont!");
}

// ---------------------------------------------------------------------------------------------

TEmailEllenorzes EmailEllenorzesOk(const TEmailKuldesMezok& mezok, const TEmailKapcsolat& kapcsolat)
{
    using Mezo = TEmailEllenorzes::Mezo;
    TEmailEllenorzes r;
    // An alias into the result, so a refusal also carries the texts trimmed and normalised up to
    // that point.
    TEmailKuldesMezok& m = r.Mezok;
    m = mezok;
    m.Cimzett = m.Cimzett.trimmed();
    m.Masolat = m.Masolat.trimmed();
    m.TitkosMasolat = m.TitkosMasolat.trimmed();
    m.Targy = m.Targy.trimmed();
    const auto hiba = [&r](Mezo mezo, const QString& uzenet) {
        r.Hiba = mezo;
        r.Uzenet = uzenet;
        return r;
    };
    // Asked separately because EmailCimEllenorzesOk accepts an empty field, which suits the two
    // copy fields.
    if (m.Cimzett.isEmpty())
        return hiba(Mezo::Cimzett, QStringLiteral("Kérem, adja meg a címzett e-mail címét!"));
    // Pairs each text with its address list and the field to name on failure; the order of the
    // rows is the order of the checks.
    const struct {
        QString* szoveg;
        QStringList* cimek;
        Mezo mezo;
    } cimMezok[] = {{&m.Cimzett, &r.Level.Cimzettek, Mezo::Cimzett},
                    {&m.Masolat, &r.Level.Masolat, Mezo::Masolat},
                    {&m.TitkosMasolat, &r.Level.TitkosMasolat, Mezo::TitkosMasolat}};
    for (const auto& c : cimMezok) {
        const TEmailCimMezo e = EmailCimEllenorzesOk(*c.szoveg);
        *c.szoveg = e.Normalizalt;
        if (!e.Ervenyes)
            return hiba(c.mezo, EmailCimHibaUzenet);
        *c.cimek = e.Cimek;
    }
    if (m.Targy.isEmpty())
        return hiba(Mezo::Targy, QStringLiteral("Kérem, adja meg az e-mail tárgyát!"));
    const bool oauth = kapcsolat.Hitelesites == 2;
    qint64 osszeg = 0;
    for (qsizetype i = 0; i < m.Mellekletek.size(); ++i) {
        const QString utvonal = m.Mellekletek.at(i).trimmed();
        const QFileInfo fi(utvonal);
        if (utvonal.isEmpty() || !fi.isFile()) {
            r.Melleklet = static_cast<int>(i);
            return hiba(Mezo::Melleklet, QStringLiteral("Az alábbi melléklet nem elérhető:\r") + utvonal);
        }
        if (oauth) {
            // Summed and compared file by file: 1048576 + 2097152 is 3145728 and passes, one byte
            // more is refused. Melleklet stays -1, as the total is at fault and no single file.
            osszeg += fi.size();
            if (osszeg > EmailOAuthMellekletKorlat)
                return hiba(Mezo::Melleklet,
                            QStringLiteral("OAuth 2.0 hitelesítés esetén a mellékletek összmérete nem haladhatja meg "
                                           "a 3 MB-ot!\rHasználjon hagyományos (SMTP) hitelesítést vagy csökkentse a "
                                           "mellékletek összméretét!"));
        }
        r.Level.Mellekletek.append(utvonal);
    }
    if (m.SimaSzoveg.trimmed().isEmpty())
        return hiba(Mezo::Torzs, QStringLiteral("Kérem, töltse ki az üzenet mezőt!"));
    // Comes last, so the account is asked for once the letter itself is complete. No field is to
    // blame, hence Nincs together with Beallitas.
    if (kapcsolat.Kiszolgalo.trimmed().isEmpty()) {
        r.Beallitas = true;
        return hiba(Mezo::Nincs,
                    QStringLiteral("Az első levél elküldése előtt kérem, állítsa be a levelezési fiókot!"));
    }
    // Earlier returns may leave Level half filled; it counts as a message when Ok is true.
    r.Level.Targy = m.Targy;
    r.Ok = true;
    return r;
}
