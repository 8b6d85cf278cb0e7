/*
 * Exports the rows a register lists to an XLS file and offers to open the result. ExcelExport
 * drives the run: it checks the rows and the right, has the installed chooser name the file, hands
 * the model and the grid's column order to XLSKeszit and puts the grid back on its first row. The
 * chooser and the opener are function statics, so replacing one affects later calls in the whole
 * process.
 */
#include "masterdata/ui/nyilvexcelablak.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QUrl>

#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/ui/homokora.h"
#include "core/uzenet.h"
#include "masterdata/ui/nyilvantartas.h"

namespace {

QString AlapFajlValaszto(QWidget* szulo, const TExcelFajlKerdes& k)
{
    QFileDialog d(szulo, QStringLiteral("Fájlnév megadása"), k.Mappa, QStringLiteral("Excel fájlok (*.xls)"));
    d.setAcceptMode(QFileDialog::AcceptSave);
    d.setFileMode(QFileDialog::AnyFile);
    d.setDefaultSuffix(QStringLiteral("xls"));
    // Qt's option is the negative of the question flag: with FelulirasKerdes false the dialog
    // takes an existing name without asking.
    d.setOption(QFileDialog::DontConfirmOverwrite, !k.FelulirasKerdes);
    d.selectFile(QDir(k.Mappa).filePath(k.JavasoltNev));
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
        return {};
    return d.selectedFiles().constFirst();
}

ExcelFajlValaszto& Valaszto()
{
    static ExcelFajlValaszto v = AlapFajlValaszto;
    return v;
}

ExcelFajlMegnyito& Megnyito()
{
    static ExcelFajlMegnyito m = [](const QString& fajl) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(fajl));
    };
    return m;
}

// The grid's columns in the order it shows them.
QList<TExcelRacsOszlop> RacsOszlopok(const QTableView& racs)
{
    QList<TExcelRacsOszlop> t;
    const QHeaderView* fej = racs.horizontalHeader();
    for (int v = 0; v < fej->count(); ++v) {
        // v is the place on screen, c the model column: after column 2 is dragged to the front, v
        // = 0 gives c = 2.
        const int c = fej->logicalIndex(v);
        t << TExcelRacsOszlop{c, !racs.isColumnHidden(c)};
    }
    return t;
}

// The grid does not repaint while the rows are walked; restored on every way out.
struct RacsLevalasztas {
    explicit RacsLevalasztas(QTableView* r) : racs(r) { racs->setUpdatesEnabled(false); }
    ~RacsLevalasztas() { racs->setUpdatesEnabled(true); }
    RacsLevalasztas(const RacsLevalasztas&) = delete;
    RacsLevalasztas& operator=(const RacsLevalasztas&) = delete;
    QTableView* racs;
};

} // namespace

ExcelFajlValaszto SetExcelFajlValaszto(ExcelFajlValaszto v)
{
    // An empty v puts the Qt dialog back, so Valaszto() can be called without a test. The old
    // chooser is returned for a later restore.
    return std::exchange(Valaszto(), v ? std::move(v) : ExcelFajlValaszto(AlapFajlValaszto));
}

ExcelFajlMegnyito SetExcelFajlMegnyito(ExcelFajlMegnyito m)
{
    return std::exchange(Megnyito(), std::move(m));
}

QString ExcelFajlValasztas(QWidget* szulo, const TExcelFajlKerdes& k)
{
    return Valaszto()(szulo, k);
}

bool ExcelFajlMegnyitas(const QString& fajl)
{
    return Megnyito() && Megnyito()(fajl);
}

void ExcelExport(TNyilvantartasAblak& nyilv, TExcelNyilvantartas fajta, const QString& jog, bool megjegyzesekIs)
{
    if (!nyilv.VanSor() || !JogosultsagEllenorzes(jog))
        return;
    const bool partner = fajta == TExcelNyilvantartas::Partner;
    if (megjegyzesekIs) {
        nyilv.MegjegyzesekIs = true;
        // The ID is noted before Frissites reads the list again, while the current row is still
        // known.
        nyilv.VisszaallitandoId = nyilv.AktualisId();
        nyilv.Frissites();
    }
    struct Visszaallitas {
        TNyilvantartasAblak& n;
        ~Visszaallitas() { n.MegjegyzesekIs = false; }
    } visszaallitas{nyilv};
    // The reread can come back empty, so the rows are checked once more; the guard above still
    // clears the flag on this return.
    if (!nyilv.VanSor())
        return;

    QString fajl;
    bool kesz = false;
    {
        // This block ends before the question below, so the grid repaints again while the user
        // answers.
        RacsLevalasztas levalasztas(nyilv.Racs());
        TExcelFajlKerdes k;
        k.Mappa = XlsMappaBeallitas();
        k.JavasoltNev = partner ? QStringLiteral("Partnerek") : QStringLiteral("Szolgáltatás és cikktörzs");
        k.FelulirasKerdes = partner;
        fajl = Valaszto()(&nyilv, k);
        if (fajl.isEmpty())
            return;
        // Kept before writing, so the folder is remembered even if the export then fails.
        SetXlsMappaBeallitas(XlsMappa(fajl));

        TExcelExportAdatok a;
        a.Nyilvantartas = fajta;
        a.MegjegyzesekIs = nyilv.MegjegyzesekIs;
        a.Oszlopok = RacsOszlopok(*nyilv.Racs());
        a.ToroltSzin = Main().SzinGridTorolt;
        {
            Homokora homokora;
            if (partner)
                nyilv.KeresoMezo()->setEnabled(false);
            kesz = XLSKeszit(*nyilv.Modell(), a, fajl);
            if (partner)
                nyilv.KeresoMezo()->setEnabled(true);
        }
        nyilv.Pozicionalas(nyilv.Modell()->Ertek(0, QStringLiteral("ID")).toInt());
    }
    if (kesz && IgenNemKerdes(QStringLiteral("Kérdés"), XlsMegnyitasKerdes()) && !Megnyito()(fajl))
        HibaUzenet(QStringLiteral("A(z) \"%1\" fájl megnyitása nem sikerült!").arg(QDir::toNativeSeparators(fajl)));
}
