/*
 * Turns texts and choices of the print preview into values that printing can use, and back. A page
 * selection travels as one text: OldalValasztasBontasa splits it for the dialog,
 * NyomtatandoOldalakSzovege rebuilds it, and OldalValasztoCel applies it to a job before passing
 * the job on. For the dialog, the fields are filled from the report, checked by
 * NyomtBeallJovahagyasa and then written back by NyomtBeallAlkalmazasa. Zoom settings are kept
 * separately for the two orientations. Number fields are read through Egesz, so each caller
 * decides what an unreadable text means.
 */
#include "core/report/nyomtbeallitas.h"

#include <cmath>

#include "core/regbeallitas.h"
#include "core/report/riportnyomtatas.h"

namespace {

const QString kBeallitasok = QStringLiteral("Beállítások");

// A whole number typed into a field; nothing for an empty or unreadable text.
std::optional<int> Egesz(const QString& szoveg)
{
    // toInt accepts the text only as a whole: " 12 " gives 12, while "12a" or a number too large
    // for int gives nothing.
    bool ok = false;
    const int n = szoveg.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Makes a page number of "0" count as not given; other texts are only trimmed.
QString Ures(const QString& szoveg)
{
    return szoveg.trimmed() == QStringLiteral("0") ? QString() : szoveg.trimmed();
}

// A margin in whole millimetres as the dialog shows it.
int MargoMm(double mm)
{
    // Rounds to the nearest whole number, halves away from zero: 12.4 gives 12 and 12.5 gives 13.
    return static_cast<int>(std::lround(mm));
}

} // namespace

OldalValasztasMezok OldalValasztasBontasa(const QString& nyomtatandoOldalak)
{
    OldalValasztasMezok m;
    if (nyomtatandoOldalak.isEmpty())
        return m;
    const qsizetype kotojel = nyomtatandoOldalak.indexOf(u'-');
    // The number itself is not kept in the fields, so a caller that needs it must read it from the
    // text, as NyomtatandoOldalSzamok does.
    if (kotojel < 0) {
        m.Valasztas = OldalValasztas::Aktualis;
        return m;
    }
    m.Valasztas = OldalValasztas::Resz;
    m.Tol = nyomtatandoOldalak.left(kotojel).trimmed();
    m.Ig = nyomtatandoOldalak.mid(kotojel + 1).trimmed();
    return m;
}

QString NyomtatandoOldalakSzovege(const OldalValasztasMezok& mezok, int aktualisOldal)
{
    switch (mezok.Valasztas) {
    case OldalValasztas::Osszes: return {};
    case OldalValasztas::Aktualis: return QString::number(aktualisOldal);
    case OldalValasztas::Resz: return mezok.Tol + u'-' + mezok.Ig;
    }
    return {};
}

std::vector<int> NyomtatandoOldalSzamok(const QString& nyomtatandoOldalak, int oldalakSzama)
{
    int tol = 1;
    int ig = oldalakSzama;
    const QString szoveg = nyomtatandoOldalak.trimmed();
    if (!szoveg.isEmpty()) {
        const OldalValasztasMezok m = OldalValasztasBontasa(szoveg);
        if (m.Valasztas == OldalValasztas::Aktualis) {
            // An unreadable number becomes page 0, which the loop below turns into an empty list.
            tol = ig = Egesz(szoveg).value_or(0);
        } else {
            // An empty end is open: "3-" in a report of 5 pages gives 3, 4 and 5. An unreadable
            // last page becomes -1 and so selects nothing.
            tol = m.Tol.isEmpty() ? 1 : Egesz(m.Tol).value_or(0);
            ig = m.Ig.isEmpty() ? oldalakSzama : Egesz(m.Ig).value_or(-1);
        }
    }
    std::vector<int> oldalak;
    // Both ends are clamped to the report: "4-9" with 6 pages gives 4, 5 and 6. A first page above
    // the last gives an empty list.
    for (int o = std::max(tol, 1); o <= std::min(ig, oldalakSzama); ++o)
        oldalak.push_back(o);
    return oldalak;
}

OldalModell KivalasztottOldalak(const OldalModell& modell, const QString& nyomtatandoOldalak)
{
    if (nyomtatandoOldalak.trimmed().isEmpty())
        return modell;
    const std::vector<int> szamok = NyomtatandoOldalSzamok(nyomtatandoOldalak, static_cast<int>(modell.Oldalak.size()));
    // Without this, page 8 of a 5-page report would go on as a job with no pages.
    if (szamok.empty())
        throw RiportHiba(
            QStringLiteral("A nyomtatás nem sikerült: a nyomtatandó oldalak (%1) nincsenek a dokumentumban!")
                .arg(nyomtatandoOldalak));
    // The model is rebuilt field by field, so a field added to OldalModell must be copied here too
    // or it is lost when pages are selected.
    OldalModell ki;
    ki.DokumentumNev = modell.DokumentumNev;
    ki.Oldal = modell.Oldal;
    // Pages are picked by position, not by their own Szam. The index is valid because
    // NyomtatandoOldalSzamok returns only numbers from 1 to the page count.
    for (int o : szamok)
        ki.Oldalak.push_back(modell.Oldalak[o - 1]);
    return ki;
}

// Only a reference to cel is kept, so the target must outlive this object.
OldalValasztoCel::OldalValasztoCel(NyomtatasiCel& cel, QString nyomtatandoOldalak)
    : m_cel(cel), m_oldalak(std::move(nyomtatandoOldalak))
{}

void OldalValasztoCel::Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& beallitasok)
{
    // The selection is made first; if it throws, m_cel is not called.
    m_cel.Nyomtatas(KivalasztottOldalak(modell, m_oldalak), beallitasok);
}

int ZoomNagyitas(int szazalek)
{
    // The limit is tested before the step, so 495 still becomes 505, while 500 stays.
    return szazalek >= 500 ? szazalek : szazalek + 10;
}

int ZoomKicsinyites(int szazalek)
{
    // 15 becomes 5 and 10 stays, so a positive zoom never reaches zero.
    return szazalek <= 10 ? szazalek : szazalek - 10;
}

namespace {

struct ZoomNev {
    ZoomMod mod;
    const char* nev;
};
// Used for both writing and reading the stored mode; changing a text here makes values already
// saved under it unreadable.
const ZoomNev kZoomNevek[] = {
    {ZoomMod::EgeszOldal, "zsWholePage"},
    {ZoomMod::OldalSzelesseg, "zsPageWidth"},
    {ZoomMod::Szazalek100, "zs100Percent"},
    {ZoomMod::Szazalek, "zsPercentage"},
};

QString ZoomModKulcs(bool fekvo)
{
    return QStringLiteral("PreviewForm Zoomsetting") + ZoomUtotag(fekvo);
}

QString ZoomSzazalekKulcs(bool fekvo)
{
    return QStringLiteral("PreviewForm ZoomPercentage") + ZoomUtotag(fekvo);
}

} // namespace

QString ZoomModSzoveg(ZoomMod mod)
{
    for (const ZoomNev& n : kZoomNevek) {
        if (n.mod == mod)
            return QLatin1String(n.nev);
    }
    return {};
}

std::optional<ZoomMod> ZoomModErtelmezes(const QString& szoveg)
{
    for (const ZoomNev& n : kZoomNevek) {
        // Letter case is ignored, so "ZSPAGEWIDTH" is read as page width too.
        if (szoveg.compare(QLatin1String(n.nev), Qt::CaseInsensitive) == 0)
            return n.mod;
    }
    return std::nullopt;
}

QString ZoomUtotag(bool fekvo)
{
    return fekvo ? QStringLiteral(" (FEKVO)") : QStringLiteral(" (ALLO)");
}

ZoomBeallitas ZoomBeallitasBetoltese(bool fekvo)
{
    ZoomBeallitas z;
    z.Mod = ZoomModErtelmezes(GetRegFuggo(true, kBeallitasok, ZoomModKulcs(fekvo), QStringLiteral("zs100Percent")));
    if (z.Mod == ZoomMod::Szazalek) {
        // A percentage that is no number, or none that the viewer can show, gives 100.
        const std::optional<int> sz = Egesz(
            GetRegFuggo(true, kBeallitasok, ZoomSzazalekKulcs(fekvo), QStringLiteral("100")));
        // The presence test comes first because an empty optional must not be dereferenced. Both
        // "abc" and "600" end up as 100.
        z.Szazalek = sz && *sz >= 1 && *sz <= 510 ? *sz : 100;
    }
    return z;
}

void ZoomBeallitasMentese(bool fekvo, ZoomMod mod, int szazalek)
{
    SetRegFuggo(true, kBeallitasok, ZoomModKulcs(fekvo), ZoomModSzoveg(mod));
    // For the other modes the percentage stored earlier is left in place.
    if (mod == ZoomMod::Szazalek)
        SetRegFuggo(true, kBeallitasok, ZoomSzazalekKulcs(fekvo), QString::number(szazalek));
}

NyomtBeallMezok NyomtBeallMezokRiportbol(const Riport& riport, const QString& nyomtatandoOldalak)
{
    NyomtBeallMezok m;
    m.Nyomtato = NyomtatoNevForditas(riport.Nyomtato.NyomtatoNev.isEmpty() ? QStringLiteral("Default")
                                                                           : riport.Nyomtato.NyomtatoNev);
    m.Talca = NyomtatoNevForditas(riport.Nyomtato.Talca.isEmpty() ? QStringLiteral("Default") : riport.Nyomtato.Talca);
    // The box shows only whether duplex is on; which binding the report uses is not carried in the
    // fields.
    m.Duplex = riport.Nyomtato.Duplex != DuplexMod::Nincs;
    m.Peldanyszam = QString::number(riport.Nyomtato.Peldanyszam);
    m.FelsoMargo = QString::number(MargoMm(riport.Oldal.Margo.Felso));
    m.AlsoMargo = QString::number(MargoMm(riport.Oldal.Margo.Also));
    m.Oldalak = OldalValasztasBontasa(nyomtatandoOldalak);
    return m;
}

namespace {

QStringList AlapertelmezettElol(const QStringList& nevek, const QStringList& kihagyott)
{
    // Names are compared after translation, so an installed "Default" is not listed a second time,
    // nor is a repeated name. The skipped names are matched untranslated.
    QStringList l{NyomtatoNevForditas(QStringLiteral("Default"))};
    for (const QString& n : nevek) {
        const QString nev = NyomtatoNevForditas(n);
        if (!kihagyott.contains(n) && !l.contains(nev))
            l << nev;
    }
    return l;
}

} // namespace

QStringList NyomtatoLista(const QStringList& telepitettNyomtatok)
{
    return AlapertelmezettElol(telepitettNyomtatok, {QStringLiteral("Screen")});
}

QStringList TalcaLista(const QStringList& talcak)
{
    return AlapertelmezettElol(talcak, {});
}

QString PeldanyszamJavitas(const QString& szoveg)
{
    const std::optional<int> n = Egesz(szoveg);
    // A valid number is written anew, which also tidies it: " 03 " becomes "3".
    return n && *n >= 1 ? QString::number(*n) : QStringLiteral("1");
}

QString MargoJavitas(const QString& szoveg)
{
    const std::optional<int> n = Egesz(szoveg);
    return n && *n >= 0 ? QString::number(*n) : QStringLiteral("0");
}

QString OldalszamJavitas(const QString& szoveg)
{
    if (szoveg.trimmed().isEmpty())
        return {};
    const std::optional<int> n = Egesz(szoveg);
    return n && *n >= 1 ? QString::number(*n) : QStringLiteral("1");
}

NyomtBeallJovahagyas NyomtBeallJovahagyasa(NyomtBeallMezok mezok)
{
    NyomtBeallJovahagyas j;
    // Refers into mezok, so the cleaned page numbers and a changed selection are part of the
    // returned fields.
    OldalValasztasMezok& o = mezok.Oldalak;
    o.Tol = Ures(o.Tol);
    o.Ig = Ures(o.Ig);
    if (o.Valasztas == OldalValasztas::Resz) {
        if (o.Tol.isEmpty() && o.Ig.isEmpty()) {
            o.Valasztas = OldalValasztas::Osszes;
        } else if (o.Tol.isEmpty() || o.Ig.isEmpty()) {
            // A range with one end open would print what the user did not ask for.
            j.Hiba = OldalResz1Hiany;
            j.HibasMezo = o.Tol.isEmpty() ? NyomtBeallJovahagyas::Mezo::Oldaltol : NyomtBeallJovahagyas::Mezo::Oldalig;
        } else if (Egesz(o.Tol).value_or(0) > Egesz(o.Ig).value_or(0)) {
            // "7-3" is refused, while "3-3" passes as a single page.
            j.Hiba = OldalReszForditott;
            j.HibasMezo = NyomtBeallJovahagyas::Mezo::Oldaltol;
        }
    }
    // Asked only when nothing was refused. Margins of 60 and 40 pass without a question; 60 and 41
    // ask.
    if (j.Hiba.isEmpty() && Egesz(mezok.FelsoMargo).value_or(0) + Egesz(mezok.AlsoMargo).value_or(0) > 100)
        j.Kerdes = SzelsosegesMargoKerdes;
    // Must stay last, because o and the checks above read from mezok before it is moved away.
    j.Mezok = std::move(mezok);
    return j;
}

bool NyomtBeallAlkalmazasa(Riport& riport, const NyomtBeallMezok& mezok, int aktualisOldal, QString& nyomtatandoOldalak)
{
    NyomtatoBeallitasok& ny = riport.Nyomtato;
    // Corrected again here, so the result does not depend on the field having been corrected
    // earlier; an unreadable count prints one copy.
    ny.Peldanyszam = Egesz(PeldanyszamJavitas(mezok.Peldanyszam)).value_or(1);
    ny.NyomtatoNev = NyomtatoNevForditas(mezok.Nyomtato);
    ny.Talca = NyomtatoNevForditas(mezok.Talca);
    if (!mezok.Duplex)
        ny.Duplex = DuplexMod::Nincs;
    else if (ny.Duplex == DuplexMod::Nincs)
        ny.Duplex = DuplexMod::Vizszintes; // the program's duplex binding unless the report has its own
    ny.Szetvalogatas = true;
    // Set before the margin check, so the caller gets the selection even when the result is false.
    nyomtatandoOldalak = NyomtatandoOldalakSzovege(mezok.Oldalak, aktualisOldal);

    const int felso = Egesz(MargoJavitas(mezok.FelsoMargo)).value_or(0);
    const int also = Egesz(MargoJavitas(mezok.AlsoMargo)).value_or(0);
    // Compares in the whole millimetres that the dialog shows: a margin of 12.4 shown as 12 and
    // left alone counts as unchanged and keeps its fraction. If the other margin was edited, both
    // are set and this one becomes 12.
    if (felso == MargoMm(riport.Oldal.Margo.Felso) && also == MargoMm(riport.Oldal.Margo.Also))
        return false;
    riport.Oldal.Margo.Felso = felso;
    riport.Oldal.Margo.Also = also;
    return true;
}
