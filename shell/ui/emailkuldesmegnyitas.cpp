/*
 * Turns a document's data into a modal composer: it first refuses if one is already open, then
 * copies the trimmed fields, fills the attachment list and maps the window's result to true or
 * false.
 */
#include "shell/ui/emailkuldesmegnyitas.h"

#include <QFileInfo>
#include <QListWidget>

#include "core/beallitasok.h"
#include "core/datamodule.h"
#include "core/fajlrutinok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/szovegrutinok.h"
#include "core/ui/egypeldany.h"
#include "core/uzenet.h"
#include "email/ui/emailkuldesform.h"
#include "invoice/navellenorzes.h"
#include "masterdata/ui/torzsnyilvantartas.h"

QStringList EmailKezdoMellekletek(QSqlDatabase db, const TEmailKuldesAdatok& a)
{
    QStringList l;
    const QString csatolmany = a.Csatolmany.trimmed();
    if (csatolmany.isEmpty())
        return l;
    l << csatolmany;
    // Upper case makes the comparison independent of how the caller spells the function's name.
    const QString funkcio = a.FunkcioNev.toUpper();
    if (funkcio != u"SZÁMLA KÜLDÉSE" && funkcio != u"ELEKTRONIKUS SZÁMLA KÜLDÉSE")
        return l;
    if (GetBeallitasKapcsolattal(db, QStringLiteral("Zododo email kuldes formatum"), QStringLiteral("PDF"))
        != u"PDF-XML")
        return l;
    // Dots are removed from the number before the ending is added, so the ending's dot is the only
    // one: "A2024/00001" becomes "A2024_00001._xml".
    const QString xml = AutomatikusCelMappa(QString()) + CorrectFileNevdata(a.BizonylatSzam.trimmed()).remove(u'.')
                        + QStringLiteral("._xml");
    // An older file is deleted first; otherwise the existence check below could accept it after a
    // failed export.
    FajlTorles(xml);
    if (NavEllenorzesFajlKeszites(db, a.BizonylatSzam.trimmed(), xml) && QFileInfo::exists(xml))
        l << xml;
    return l;
}

std::function<int(TEmailKuldesForm&)>& EmailKuldesFuttatas()
{
    static std::function<int(TEmailKuldesForm&)> f = [](TEmailKuldesForm& w) { return w.exec(); };
    return f;
}

bool EmailKuldes(QSqlDatabase db, const TEmailKuldesAdatok& a, QWidget* szulo)
{
    // This has to come before w is built, because a composer counts as the open one from its
    // construction, even when it is not shown.
    if (const TEmailKuldesForm* nyitott = TEgyPeldany<TEmailKuldesForm>::Peldany()) {
        FigyelmeztetoUzenet(TTorzsNyilvantartas::NyitvaUzenet(nyitott));
        return false;
    }
    TEmailKuldesForm w(db, szulo);
    w.PartnerId = a.PartnerId;
    w.CimzettCim = a.CimzettCim.trimmed();
    w.CimzettNev = a.CimzettNev.trimmed();
    w.CegNev = a.CegNev.trimmed();
    w.BizonylatSzam = a.BizonylatSzam.trimmed();
    w.Fizetendo = a.Fizetendo.trimmed();
    w.FizetesiMod = a.FizetesiMod.trimmed();
    w.FizetesiHatarido = a.FizetesiHatarido.trimmed();
    w.FunkcioNev = a.FunkcioNev;
    w.Targy = a.Targy;
    try {
        w.SajatCegNev = GetCegnevById(DataModule1().RendszerConnection(), Main().AktualisCegId);
    } catch (const AdatbazisHiba&) {
        // Only the message's organisation header goes without it.
    }
    w.ListBox1->clear();
    w.ListBox1->addItems(EmailKezdoMellekletek(db, a));
    return EmailKuldesFuttatas()(w) == QDialog::Accepted;
}
