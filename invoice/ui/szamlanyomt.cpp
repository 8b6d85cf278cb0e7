#include "invoice/ui/szamlanyomt.h"

#include <map>
#include <memory>
#include <optional>

#include "core/datamodule.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/report/riportfestes.h"
#include "core/report/riportnyomtatas.h"
#include "core/report/riportoldal.h"
#include "core/report/ui/nyomtatocel.h"
#include "core/report/ui/nyomtpreview.h"
#include "core/ui/ekszamlaletoltes.h"
#include "core/ui/homokora.h"
#include "core/uzenet.h"
#include "invoice/szamlanyomtriport.h"
#include "masterdata/ui/listanyomtform.h"

namespace {

// Invoice id -> the copies printed whose recording failed (stored invoices only).
std::map<int, int>& Rogzitetlenek()
{
    static std::map<int, int> m;
    return m;
}

// Records the copies; false, with the message, when that fails.
bool PeldanyszamRogzites(const std::function<void(QSqlDatabase, SzamlaNyomtTabla, int, int)>& iras, QSqlDatabase db,
                         SzamlaNyomtTabla tabla, int id, int peldanyszam)
{
    try {
        iras(db, tabla, id, peldanyszam);
        return true;
    } catch (const AdatbazisHiba&) {
        return false;
    }
}

} // namespace

QString PeldanyszamRogzitesHibaUzenet()
{
    return QStringLiteral("A számla kinyomtatva, de a példányszám rögzítése nem sikerült!");
}

void RogzitetlenPeldanyszamokTorlese()
{
    Rogzitetlenek().clear();
}

namespace {

// The preview's Print button needs a printer; the preview itself does not.
class NyomtatoKelloCel : public NyomtatasiCel {
public:
    explicit NyomtatoKelloCel(NyomtatasiCel& cel) : m_cel(cel) {}
    void Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& b) override
    {
        if (NyomtatoVizsgalat && !NyomtatoVizsgalat())
            throw RiportHiba(NincsNyomtatoUzenet());
        m_cel.Nyomtatas(modell, b);
    }

private:
    NyomtatasiCel& m_cel;
};

} // namespace

SzamlaElokepEredmeny SzamlaElokep(Riport& riport, int mod, NyomtatasiCel& cel)
{
    NyomtatoKelloCel ellenorzott(cel);
    TPreviewForm* p = PreviewForm();
    std::unique_ptr<TPreviewForm> sajat;
    if (!p) {
        sajat = std::make_unique<TPreviewForm>();
        p = sajat.get();
    }
    p->SetNyomtatasiCel(&ellenorzott);
    SzamlaElokepEredmeny e;
    e.Ok = p->Megjelenites(riport, mod) == QDialog::Accepted;
    e.PdfLetoltes = e.Ok && p->PDFLetoltesKell;
    p->SetNyomtatasiCel(nullptr);
    return e;
}

bool TZododoNyomtForm::Nyomtatas(int id, const QString& eszkoz, int mod, const QString& tabla, const QString& mappa)
{
    const bool minta = mod == 100;
    if (minta)
        mod = 0;
    SzamlaNyomtTabla t;
    if (!SzamlaNyomtTablaErtelmezes(tabla, t))
        return false;
    const bool nyomtato = eszkoz == QStringLiteral("Printer");
    const bool pdf = eszkoz.startsWith(QStringLiteral("PDFFile"));
    const bool cashBook = eszkoz == QStringLiteral("PDFFile-CashBook");
    // Only paper needs a printer: PDFs for e-invoices, e-mail and archives are made without one.
    if (nyomtato && !NyomtatoEllenorzes())
        return false;
    QSqlDatabase db = Db.isValid() ? Db : DataModule1().MainConnection();

    TSzamlaNyomtAdatok a;
    SzamlaNyomtSzovegek sz;
    std::optional<Riport> r;
    {
        Homokora homokora;
        try {
            a = Betoltes(db, t, id, minta);
            if (!a.Talalt)
                return false;
            SzamlaNyomtKornyezet k;
            k.EszkozTipus = pdf ? QStringLiteral("PDFFile") : eszkoz;
            k.Betutipus = NyomtatasiBetutipusEllenorzes({}, true);
            k.KepPdf = Main().KepPDFKapcsolo;
            k.BetukozKorrekcio = Main().PrintFontCutCorrectIsOn;
            k.ProgramVerzio = Main().ProgramVerzio;
            sz = Szovegek(a);
            r = SzamlaNyomtRiport(a, sz, k);
            NyomtatoBeallitas(*r, true);
            // The columns are laid out on the 196 mm between the side margins of the invoice; the
            // user's top and bottom margins apply.
            r->Oldal.Margo.Bal = 7;
            r->Oldal.Margo.Jobb = 7;
        } catch (const AdatbazisHiba& h) {
            // The accounting relay's export runs unattended: it only learns that no PDF came.
            if (!cashBook)
                HibaUzenet(h.Szoveg());
            return false;
        }
    }
    Riport& riport = *r;

    // An earlier print of this run that could not record its copies counts as the first.
    bool elsoNyomtatas = a.TaroltPeldanyszam <= 0 && !minta;
    if (elsoNyomtatas && t == SzamlaNyomtTabla::Tarolt) {
        const auto it = Rogzitetlenek().find(id);
        if (it != Rogzitetlenek().end()) {
            elsoNyomtatas = false;
            if (PeldanyszamRogzites(PeldanyszamIras, db, t, id, it->second))
                Rogzitetlenek().erase(it);
        }
    }
    riport.Nyomtato.Peldanyszam = elsoNyomtatas && !minta ? std::max(1, a.Peldanyszam) : 1;
    UtolsoRiport = riport;

    PrinterNyomtatasiCel rendszerCel;
    NyomtatasiCel& cel = Cel ? *Cel : rendszerCel;

    if (pdf) {
        return ReportPDFKeszites(riport, cashBook, cashBook ? QString() : mappa);
    }
    if (nyomtato) {
        if (!NyomtatasNyomtatora(riport, cel))
            return false;
        if (!elsoNyomtatas)
            return true;
        if (!PeldanyszamRogzites(PeldanyszamIras, db, t, id, riport.Nyomtato.Peldanyszam)) {
            // The paper is out: telling the user it failed would make them print it all again.
            if (t == SzamlaNyomtTabla::Tarolt)
                Rogzitetlenek()[id] = riport.Nyomtato.Peldanyszam;
            FigyelmeztetoUzenet(PeldanyszamRogzitesHibaUzenet());
        }
        return true;
    }

    const SzamlaElokepEredmeny e = Elokep(riport, mod, cel);
    if (!e.Ok)
        return false;
    if (mod == 10 && e.PdfLetoltes) {
        if (EszamlaLetoltes)
            EszamlaLetoltes(db, id);
        else
            EszamlaPDFLetoltesAblakbol(nullptr, db, id, false, QString());
        return true;
    }
    if (mod != 2 && mod != 12 && elsoNyomtatas) {
        // A failing recording after the preview is not reported; the print itself was done.
        if (!PeldanyszamRogzites(PeldanyszamIras, db, t, id, riport.Nyomtato.Peldanyszam)
            && t == SzamlaNyomtTabla::Tarolt)
            Rogzitetlenek()[id] = riport.Nyomtato.Peldanyszam;
    }
    return true;
}

bool SzamlaNyomtatas(int id, const QString& eszkoz, int mod, const QString& tabla, const QString& mappa)
{
    TZododoNyomtForm f;
    return f.Nyomtatas(id, eszkoz, mod, tabla, mappa);
}
