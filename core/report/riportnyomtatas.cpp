/*
 * Prepares a report for output and sends it to a printer target or a PDF file. The preparing
 * functions change the Riport in place (printer and margins, fonts, line styles, the swap of a
 * text for its rich copy), so they must run before the export, which lays the report out with
 * RiportElrendezes. During the layout EszkozTipus names the output device. PDF exports take their
 * options from the shared ExtraOptions1, which PDFBeallitasokBetoltese fills from the settings. A
 * RiportHiba is caught here and becomes a false result, in most paths with a message to the user.
 */
#include "core/report/riportnyomtatas.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <optional>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/decimal.h"
#include "core/fajlrutinok.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/report/riportbetu.h"
#include "core/report/riportoldal.h"
#include "core/szovegrutinok.h"
#include "core/uzenet.h"

namespace {

const QString kBeallitasok = QStringLiteral("Beállítások");

QString Beallitas(const QString& nev, const QString& alap)
{
    return GetRegFuggo(true, kBeallitasok, nev, alap);
}

// A margin in mm from the settings; a value that is not a number gives the default.
double Margo(const QString& nev, double alap)
{
    const QString szoveg = Beallitas(nev, QString::number(alap));
    const std::optional<Decimal> d = Decimal::Parse(szoveg);
    // A negative margin also falls back to the default, while 0 is accepted.
    if (!d || d->Sign() < 0)
        return alap;
    return d->ToDouble();
}

// The device of the report while an export runs; "Screen" again afterwards, whatever happens.
class EszkozValtas {
public:
    EszkozValtas(Riport& r, const QString& eszkoz) : m_r(r) { m_r.EszkozTipus = eszkoz; }
    // Sets the fixed value, not the one found at the start, so nested use would leave "Screen" for
    // the rest of the outer export. The report must outlive this object.
    ~EszkozValtas() { m_r.EszkozTipus = QStringLiteral("Screen"); }
    EszkozValtas(const EszkozValtas&) = delete;
    EszkozValtas& operator=(const EszkozValtas&) = delete;

private:
    Riport& m_r;
};

// Puts the copy count back when the scope ends, also after an exception, because ReportPeldanyszam
// lowers it to 1 while it sends single copies.
class PeldanyszamVisszaallitas {
public:
    explicit PeldanyszamVisszaallitas(Riport& r) : m_r(r), m_peldany(r.Nyomtato.Peldanyszam) {}
    ~PeldanyszamVisszaallitas() { m_r.Nyomtato.Peldanyszam = m_peldany; }
    PeldanyszamVisszaallitas(const PeldanyszamVisszaallitas&) = delete;
    PeldanyszamVisszaallitas& operator=(const PeldanyszamVisszaallitas&) = delete;

private:
    Riport& m_r;
    int m_peldany;
};

bool PdfFajlIras(Riport& riport, const QString& fajl)
{
    // Must be set before RiportElrendezes runs, so that the layout sees the PDF device.
    EszkozValtas eszkoz(riport, QStringLiteral("PDFFile"));
    try {
        PdfIras(RiportElrendezes(riport), fajl, ExtraOptions1());
        return true;
    } catch (const RiportHiba&) {
        // The error's text is dropped; the callers show their own warning.
        return false;
    }
}

// Tells which elements take the common font in NyomtatasiBetutipusEllenorzes; lines, frames and
// pictures don't.
bool SzovegesElem(ElemTipus t)
{
    switch (t) {
    case ElemTipus::Szoveg:
    case ElemTipus::Mezo:
    case ElemTipus::Rendszer:
    case ElemTipus::Osszeg:
    case ElemTipus::RichText: return true;
    default: return false;
    }
}

} // namespace

// Overwrites the report's printer settings and margins with the stored ones. Oldal.Fekvo must be
// final before the call, because it decides which pair of side margins is read.
void NyomtatoBeallitas(Riport& riport, bool bizonylat)
{
    NyomtatoBeallitasok& ny = riport.Nyomtato;
    ny.Peldanyszam = 1;
    ny.NyomtatoNev = Beallitas(QStringLiteral("Nyomtató"), QStringLiteral("Default"));
    ny.Talca = Beallitas(QStringLiteral("Tálca"), QStringLiteral("Default"));
    // Any value but "0" turns duplex on, so "1" and "2" give the same mode here; only
    // ReportPeldanyszam tells "2" apart.
    ny.Duplex = Beallitas(QStringLiteral("Duplex"), QStringLiteral("0")) != QStringLiteral("0") ? DuplexMod::Vizszintes
                                                                                                : DuplexMod::Nincs;
    ny.Szetvalogatas = true;

    Margok& m = riport.Oldal.Margo;
    // The prefix applies to the top and bottom margins only; the side margins are shared by both
    // kinds of report and depend on the orientation.
    const QString elotag = bizonylat ? QStringLiteral("BIZONYLAT ") : QString();
    m.Felso = Margo(elotag + QStringLiteral("Margó felső"), 8);
    m.Also = Margo(elotag + QStringLiteral("Margó alsó"), 8);
    if (riport.Oldal.Fekvo) {
        m.Bal = Margo(QStringLiteral("Margó bal (FEKVO)"), 8);
        m.Jobb = Margo(QStringLiteral("Margó jobb (FEKVO)"), 8);
    } else {
        m.Bal = Margo(QStringLiteral("Margó bal (ALLO)"), 7);
        m.Jobb = Margo(QStringLiteral("Margó jobb (ALLO)"), 7);
    }
}

// Translates in both directions between the stored name and the displayed one, so a second call
// gives the first name back. Real printer names pass unchanged.
QString NyomtatoNevForditas(const QString& nev)
{
    if (nev == QStringLiteral("Default"))
        return QStringLiteral("Alapértelmezett");
    if (nev == QStringLiteral("Alapértelmezett"))
        return QStringLiteral("Default");
    return nev;
}

// Lays the report out once and sends the same model for all copies. A RiportHiba from the layout
// or from a job is shown to the user and ends the run, so copies already handed over stay sent.
bool ReportPeldanyszam(Riport& riport, NyomtatasiCel& cel, const QString& duplexBeallitas)
{
    PeldanyszamVisszaallitas visszaallitas(riport);
    try {
        const OldalModell modell = RiportElrendezes(riport);
        const int peldany = riport.Nyomtato.Peldanyszam;
        // With 3 copies, duplex on and the setting "2", the target gets three jobs of one copy;
        // with "1" it gets a single job that asks for 3.
        if (peldany > 1 && riport.Nyomtato.Duplex != DuplexMod::Nincs && duplexBeallitas == QStringLiteral("2")) {
            // Each copy a job of its own, so no copy starts on the back of the previous one.
            riport.Nyomtato.Peldanyszam = 1;
            for (int i = 0; i < peldany; ++i)
                cel.Nyomtatas(modell, riport.Nyomtato);
        } else {
            cel.Nyomtatas(modell, riport.Nyomtato);
        }
        return true;
    } catch (const RiportHiba& h) {
        HibaUzenet(h.Szoveg());
        return false;
    }
}

bool ReportPeldanyszam(Riport& riport, NyomtatasiCel& cel)
{
    return ReportPeldanyszam(riport, cel, Beallitas(QStringLiteral("Duplex"), QStringLiteral("0")));
}

bool NyomtatasNyomtatora(Riport& riport, NyomtatasiCel& cel)
{
    // Lives until the call below returns, because the layout happens inside it.
    EszkozValtas eszkoz(riport, QStringLiteral("Printer"));
    return ReportPeldanyszam(riport, cel);
}

// One instance for the whole program, handed out by reference: a change made through it affects
// later PDF exports. Until the settings are loaded it holds the defaults of PdfBeallitasok.
PdfBeallitasok& ExtraOptions1()
{
    static PdfBeallitasok b;
    return b;
}

// Reads the PDF options and also stores them in ExtraOptions1, which is where the exports look;
// the returned value is a copy.
PdfBeallitasok PDFBeallitasokBetoltese()
{
    PdfBeallitasok b;
    b.BetuBeagyazas = Beallitas(QStringLiteral("PDF AutoEmbedFonts"), QStringLiteral("1")) == QStringLiteral("1");
    const QString minoseg = Beallitas(QStringLiteral("PDF quality"), QStringLiteral("108")).trimmed();
    // DRAFT, in any letter case, is the one setting that keeps rich texts as text; with a number
    // they are painted as pictures.
    if (minoseg.compare(QStringLiteral("DRAFT"), Qt::CaseInsensitive) == 0) {
        b.Felbontas = 150;
        b.RichTextKepkent = false;
    } else {
        bool ok = false;
        const int dpi = minoseg.toInt(&ok);
        // A resolution that is no number (or absurd) keeps the default.
        b.Felbontas = ok && dpi >= 36 && dpi <= 2400 ? dpi : 108;
        b.RichTextKepkent = true;
    }
    ExtraOptions1() = b;
    return b;
}

QString PDFFajlNev(const QString& dokumentumNev)
{
    QString nev = CorrectFileNevdata(dokumentumNev);
    // Removes every dot before the suffix is added, so a name such as "A.1" ends up as "A1.pdf"
    // with a single extension.
    nev.remove(u'.');
    return nev + QStringLiteral(".pdf");
}

FajlMegnyito RendszerFajlMegnyito()
{
    return [](const QUrl& cim) { return QDesktopServices::openUrl(cim); };
}

// Asks for the target file, writes it and offers to open it. False means that no file was chosen,
// which stays silent, or that writing failed, which gives a warning.
bool ReportPDFMentes(Riport& riport, const QString& dokumentumNev, const PdfMentesValaszto& valaszto,
                     const FajlMegnyito& megnyito)
{
    // A folder of an earlier Windows installation ("C:\") or one that is gone opens the home folder.
    QString mappa = Beallitas(QStringLiteral("PDF path"), QString());
    if (mappa.isEmpty() || !KonyvtarLetezik(mappa))
        mappa = QDir::homePath() + u'/';
    // Without a chooser the name stays empty, which counts as a cancelled dialog.
    const QString fajl = valaszto ? valaszto(mappa, PDFFajlNev(dokumentumNev)) : QString();
    if (fajl.isEmpty())
        return false;
    // Stored before the export, so the chosen folder is offered next time even if writing fails.
    SetRegFuggo(true, kBeallitasok, QStringLiteral("PDF path"), ExtractUtvonal(fajl));
    if (!PdfFajlIras(riport, fajl)) {
        FigyelmeztetoUzenet(QStringLiteral("A PDF fájl mentése nem sikerült! Valószínűleg egy másik alkalmazás is "
                                           "kapcsolódik a fájlhoz, vagy nincs jogosultsága a mentéshez!"));
        return false;
    }
    if (IgenNemKerdes(QStringLiteral("Kérdés"), QStringLiteral("Szeretné most megnyitni a PDF dokumentumot?"))) {
        const QUrl cim = QUrl::fromLocalFile(fajl);
        // An opener passed by the caller replaces the system's. If opening fails, the user is told
        // but the result stays true, since the PDF is already saved.
        const FajlMegnyito nyito = megnyito ? megnyito : RendszerFajlMegnyito();
        if (!nyito(cim))
            HibaUzenet(MegnyitasHibaSzoveg(cim));
    }
    return true;
}

// Writes the PDF to an automatic place without asking for a name. With csendes set, a failure
// shows no warning here and is seen only in the false result and the emptied UtolsoPDFFajl.
bool ReportPDFKeszites(Riport& riport, bool csendes, const QString& mappa)
{
    const QString fajl = AutomatikusCelMappa(mappa) + PDFFajlNev(riport.DokumentumNev);
    Main().UtolsoPDFFajl = fajl;
    // PdfIras keeps an existing file when it fails, so the old one is deleted first; otherwise an
    // outdated document could pass for the new one.
    FajlTorles(fajl);
    if (PdfFajlIras(riport, fajl))
        return true;
    if (!csendes) {
        FigyelmeztetoUzenet(QStringLiteral("A PDF fájl elkészítése nem sikerült! Valószínűleg egy másik alkalmazás is "
                                           "kapcsolódik a fájlhoz, vagy nincs jogosultsága a mentéshez!\r\n")
                            + fajl);
    }
    Main().UtolsoPDFFajl.clear();
    return false;
}

// Shows exactly one of the two elements. With the switch on, the rich copy takes over content,
// place and font as they are at this moment, so later changes to the text element don't reach it.
void ReportKomponensCsere(Elem& szoveg, Elem& richMasolat, bool kepPdfKapcsolo)
{
    if (!kepPdfKapcsolo) {
        richMasolat.Lathato = false;
        szoveg.Lathato = true;
        return;
    }
    richMasolat.Lathato = true;
    richMasolat.Szoveg = szoveg.Szoveg;
    richMasolat.Mezo = szoveg.Mezo;
    richMasolat.Forras = szoveg.Forras;
    richMasolat.Szamitas = szoveg.Szamitas;
    richMasolat.Formazo = szoveg.Formazo;
    // The content comes from a plain text element, so it is marked as plain text and not as rich
    // text source.
    richMasolat.SimaSzoveg = true;
    // The whole box moves 0.8 mm to the left with its width unchanged: left 20 and width 50 now
    // span 19.2 to 69.2.
    richMasolat.Hely = QRectF(szoveg.Hely.left() - 0.8, szoveg.Hely.top(), szoveg.Hely.width(), szoveg.Hely.height());
    richMasolat.Betu = szoveg.Betu;
    richMasolat.BetuEgeszSzovegre = true;
    richMasolat.Nyujthato = szoveg.Nyujthato;
    richMasolat.EltolasElemhez = szoveg.EltolasElemhez;
    szoveg.Lathato = false;
}

void ReportKomponensCsere(Elem& szoveg, Elem& richMasolat)
{
    ReportKomponensCsere(szoveg, richMasolat, Main().KepPDFKapcsolo);
}

QString BizonylatBetutipus(QSqlDatabase ceg)
{
    return GetBeallitasKapcsolattal(ceg, QStringLiteral("Bizonylat font name"), BizonylatFontAlapertelmezes);
}

QString NyomtatasiBetutipusEllenorzes(const std::vector<Riport*>& riportok, bool bizonylat)
{
    // The database connection is requested only for a bizonylat; otherwise the empty name is
    // passed and the other overload ignores it.
    return NyomtatasiBetutipusEllenorzes(riportok, bizonylat,
                                         bizonylat ? BizonylatBetutipus(DataModule1().MainConnection()) : QString());
}

// Picks the font, replaces it with a warning if it isn't installed, and writes it into the text
// elements of the reports. Returns the font really used, which may differ from the setting.
QString NyomtatasiBetutipusEllenorzes(const std::vector<Riport*>& riportok, bool bizonylat,
                                      const QString& bizonylatFontNev)
{
    QString font = bizonylat ? bizonylatFontNev
                             : GetRegFuggo(true, QStringLiteral("Nyomtatás"), QStringLiteral("Lista font name"),
                                           HelyettesitoBetutipus);
    // The substitute itself is not checked, so choosing it never brings up the warning.
    if (font != HelyettesitoBetutipus && !BetutipusTelepitve(font)) {
        FigyelmeztetoUzenet(
            QStringLiteral("A beállításokban megadott %1 betűtípus nincs telepítve ezen a gépen!").arg(font) + u'\r'
            + QStringLiteral("A nyomtatáshoz használt helyettesítő betűtípus: Palatino Linotype"));
        font = HelyettesitoBetutipus;
    }
    for (Riport* r : riportok) {
        if (!r)
            continue;
        for (Sav& s : r->Savok) {
            for (Elem& e : s.Elemek) {
                if (SzovegesElem(e.Tipus))
                    e.Betu.Csalad = font;
            }
        }
        // Drops all parameters of the report, not just the font, so other parameters must be set
        // after this call.
        r->Parameterek.clear();
        r->Parameterek.insert(QStringLiteral("FontName"), font);
    }
    return font;
}

// Applies the frame setting to the line elements. With keret 1 the side and ordinary lines show;
// with other values the sides are hidden and the ordinary lines turn transparent. The two lines
// recognised by name always stay visible.
void ReportVonalStilus(Riport& riport, int keret)
{
    for (Sav& s : riport.Savok) {
        for (Elem& e : s.Elemek) {
            if (e.Tipus != ElemTipus::Vonal)
                continue;
            // Dashed and dotted lines keep their look. Transparent ones are let through, so that
            // lines switched off by an earlier call can return to solid.
            if (e.Toll != TollStilus::Folytonos && e.Toll != TollStilus::Atlatszo)
                continue;
            const QString nev = e.Nev.toUpper();
            if (nev == QStringLiteral("PPFOOTERVONAL")) {
                e.Lathato = true;
            } else if (nev == QStringLiteral("PPDUPLAVONAL")) {
                e.Lathato = true;
                // Double for any keret but 0, so also for values that leave the ordinary lines
                // transparent.
                e.Fajta = keret != 0 ? VonalFajta::Dupla : VonalFajta::Egyszeres;
            } else if (e.Pozicio == VonalPozicio::Bal || e.Pozicio == VonalPozicio::Jobb) {
                e.Lathato = keret == 1;
            } else {
                e.Lathato = true;
                e.Toll = keret == 1 ? TollStilus::Folytonos : TollStilus::Atlatszo;
            }
        }
    }
}

// Gives the extra space for output in Calibri or Times New Roman, otherwise an empty string.
// Calibri on "Printer" yields one space, but on "PDFFile", the type set during a PDF export, none.
// Letter case doesn't matter.
QString PDFBetukozKorrekcio(const QString& fontNev, const QString& eszkozTipus, bool korrekcioBe)
{
    if (!korrekcioBe || eszkozTipus.toUpper() == QStringLiteral("PDFFILE"))
        return QString();
    const QString f = fontNev.toUpper();
    if (f == QStringLiteral("CALIBRI") || f == QStringLiteral("TIMES NEW ROMAN"))
        return QStringLiteral(" ");
    return QString();
}

QString PDFBetukozKorrekcio(const QString& fontNev, const QString& eszkozTipus)
{
    return PDFBetukozKorrekcio(fontNev, eszkozTipus, Main().PrintFontCutCorrectIsOn);
}
