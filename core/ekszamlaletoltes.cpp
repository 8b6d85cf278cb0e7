/*
 * Fetches the stored PDF of an electronic invoice into a file. EszamlaPDFLetoltes drives the flow:
 * it reads the invoice row, checks that the PDF is uploaded, settles the target path by folder or
 * by chooser, and hands over to EszamlaLetoltesFajlba, which builds the address and downloads. The
 * stored name goes through EszamlaFajlNev before it is used in a path or an address. The save
 * folder and the page address live in settings, and the last automatic target in Main().
 */
#include "core/ekszamlaletoltes.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QUrl>
#include <algorithm>

#include "core/fajlrutinok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"
#include "core/tarsprogram.h"
#include "core/uzenet.h"

namespace {

const QString kBeallitasok = QStringLiteral("Beállítások");
const QString kEszamlaPath = QStringLiteral("E-szamla path");

} // namespace

QString EszamlaOldalCim()
{
    return GetRegFuggo(false, QString(), kEszamlaOldalBeallitas, QString()).trimmed();
}

bool EszamlaFeltoltve(const QString& taroltNev)
{
    const QString s = taroltNev.trimmed();
    return !s.isEmpty() && s.toUpper() != u"ELECTRONIC";
}

QString EszamlaFajlNev(const QString& taroltNev)
{
    const QString s = taroltNev.trimmed();
    // The later of the two separators counts, so mixed paths work too. Without one p is -1, and
    // mid(0) keeps the whole name.
    const qsizetype p = std::max(s.lastIndexOf(u'/'), s.lastIndexOf(u'\\'));
    QString nev;
    for (const QChar c : CorrectFileNevdata(s.mid(p + 1)))
        if (c.category() != QChar::Other_Control)
            nev.append(c);
    // Checked after the cleaning, because dropping characters can leave blanks or bare dots
    // behind.
    nev = nev.trimmed();
    if (nev.isEmpty() || nev == u"." || nev == u"..")
        return QString();
    return nev;
}

QString EszamlaLetoltesCim(const QString& oldalCim, const QString& fajlNev, const QDate& kelt)
{
    // Encoding the name keeps "&", "=" and "%" in it from being read as part of the query: "a&b"
    // is sent as "a%26b".
    const QString cim = oldalCim.trimmed();
    return cim + (cim.contains(u'?') ? u'&' : u'?') + QStringLiteral("celfilename=")
           + QString::fromLatin1(QUrl::toPercentEncoding(fajlNev)) + QStringLiteral("&ev=")
           + QString::number(kelt.year()) + QStringLiteral("&ho=") + QString::number(kelt.month())
           + QStringLiteral("&dir=pdf");
}

std::optional<EszamlaForras> EszamlaForrasOlvasas(QSqlDatabase db, int id)
{
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select id, kelt, ezododofile from zododo where id = ?"), {id});
    if (!q.next())
        return std::nullopt;
    return EszamlaForras{q.value(0).toInt(), q.value(1).toDateTime().date(), q.value(2).toString()};
}

bool EszamlaLetoltesFajlba(const EszamlaForras& forras, const QString& celFajl, QString* hiba)
{
    auto Hiba = [hiba](const QString& s) {
        if (hiba)
            *hiba = s;
        return false;
    };
    // The checks run before any request and from the invoice outwards: upload state, usable name,
    // page address. The first that fails decides the text in hiba.
    if (!EszamlaFeltoltve(forras.taroltNev))
        return Hiba(kEszamlaNemElerheto);
    const QString nev = EszamlaFajlNev(forras.taroltNev);
    if (nev.isEmpty())
        return Hiba(QStringLiteral("A tárolt fájlnév (%1) nem használható.").arg(forras.taroltNev));
    const QString oldal = EszamlaOldalCim();
    if (oldal.isEmpty())
        return Hiba(QStringLiteral("Az e-számla szolgáltatás címe nincs beállítva."));
    return UrlLetoltes(EszamlaLetoltesCim(oldal, nev, forras.kelt), celFajl, hiba);
}

QString EszamlaMentesMappa()
{
    return GetRegFuggo(true, kBeallitasok, kEszamlaPath, Main().ProgramUtvonal);
}

bool EszamlaPDFLetoltes(QSqlDatabase db, int id, bool automatikus, const QString& mappa,
                        const EszamlaMentesValaszto& valaszto, const EszamlaMegnyito& megnyito)
{
    // A missing row becomes an empty source, whose blank name then counts as not uploaded.
    const EszamlaForras forras = EszamlaForrasOlvasas(db, id).value_or(EszamlaForras{});
    if (!EszamlaFeltoltve(forras.taroltNev)) {
        if (!automatikus)
            FigyelmeztetoUzenet(kEszamlaNemElerheto);
        return false;
    }
    const QString nev = EszamlaFajlNev(forras.taroltNev);

    QString cel;
    if (automatikus) {
        // A name that leaves no plain file name gives no path at all: nothing outside the
        // folder is ever touched.
        if (nev.isEmpty())
            return false;
        cel = AutomatikusCelMappa(mappa) + nev;
        // Set before the download, so it names the target even when the download fails.
        Main().UtolsoPDFFajl = cel;
    } else {
        // Without a chooser the call ends as if the dialog had been cancelled.
        cel = valaszto ? valaszto(EszamlaMentesMappa(), nev) : QString();
        if (cel.isEmpty())
            return false;
        // The folder is remembered before the download, so a failed attempt keeps it too.
        SetRegFuggo(true, kBeallitasok, kEszamlaPath, ExtractUtvonal(cel));
    }

    const bool megvan = EszamlaLetoltesFajlba(forras, cel) && QFileInfo::exists(cel);
    if (automatikus)
        return megvan;
    if (!megvan) {
        FigyelmeztetoUzenet(kEszamlaLetoltesSikertelen);
        return false;
    }
    // The opener runs only after a yes. A missing or failing opener brings an error message, but
    // the result stays true because the file was saved.
    if (IgenNemKerdes(QStringLiteral("Kérdés"), kEszamlaMegtekintesKerdes) && !(megnyito && megnyito(cel)))
        HibaUzenet(MegnyitasHibaSzoveg(QUrl::fromLocalFile(cel)));
    return true;
}
