#include "shell/cegeklogika.h"

#include <QSqlQuery>

#include "core/adatbazisletrehozas.h"
#include "core/datamodule.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"

TNyilvForras CegekForras()
{
    // The grid shows the text; it orders as the date does.
    const QString s = QStringLiteral("select ID, CEGNEV, to_char(UTOLSOMENTES, 'YYYY.MM.DD. HH24:MI:SS') as "
                                     "UTOLSOMENTES, ADATBAZIS, BUILDNO from CEGEK");
    return {s, s, s};
}

QString CegTorlesUzenet(CegTorlesEredmeny e)
{
    switch (e) {
    case CegTorlesEredmeny::Torolve: return {};
    case CegTorlesEredmeny::AktualisCeg: return CegAktualisNemTorolhetoUzenet;
    case CegTorlesEredmeny::AdatbazisHasznalatban: return CegAdatbazisTorlesHibaUzenet;
    case CegTorlesEredmeny::SorHiba: return CegSorTorlesHibaUzenet;
    }
    return {};
}

QSqlDatabase NyitottSzerverKapcsolat(bool csendes)
{
    QSqlDatabase szerver = DataModule1().SzerverConnection();
    if (!szerver.isOpen()) {
        const MainAllapot& a = Main();
        Kapcsolodas(SzerverConnectionNev, a.SQLJelszo, a.SQLFelhasznalo, csendes, a.Adatforras,
                    QStringLiteral("master"));
        szerver = DataModule1().SzerverConnection();
    }
    return szerver;
}

bool AdatbazisEldobasa(QSqlDatabase szerver, const QString& adatbazis)
{
    try {
        if (RekordokSzama(szerver, QStringLiteral("oid"), QStringLiteral("pg_database"), QStringLiteral("datname = ?"),
                          {adatbazis})
            == 0)
            return true;
    } catch (const AdatbazisHiba&) {
        return false;
    }
    QSqlQuery q = PontosLekerdezes(szerver);
    return LekerdezesProbalas(q, QStringLiteral("drop database ") + AdatbazisAzonosito(adatbazis));
}

CegTorlesEredmeny CegTorlese(QSqlDatabase rendszer, QSqlDatabase szerver, int cegId, int aktualisCegId)
{
    if (cegId == aktualisCegId)
        return CegTorlesEredmeny::AktualisCeg;
    // The rows go first in a transaction that holds them locked: nobody renames or enters the
    // company meanwhile, and the delete is undone when the drop is refused. Drop database
    // cannot run in a transaction, so it runs on the server connection in between.
    try {
        AdatbazisTranzakcio tr(rendszer);
        QSqlQuery q = PontosLekerdezes(rendszer);
        LekerdezesFuttatas(q, QStringLiteral("delete from CEGEK where ID = ? returning ADATBAZIS"), {cegId});
        if (!q.next())
            return CegTorlesEredmeny::Torolve;
        const QString adatbazis = q.value(0).toString();
        LekerdezesFuttatas(rendszer, QStringLiteral("delete from JOGOSULTSAGOK where CEGID = ?"), {cegId});
        if (!szerver.isOpen() || !AdatbazisEldobasa(szerver, adatbazis))
            return CegTorlesEredmeny::AdatbazisHasznalatban;
        tr.commit();
    } catch (const AdatbazisHiba&) {
        return CegTorlesEredmeny::SorHiba;
    }
    return CegTorlesEredmeny::Torolve;
}
