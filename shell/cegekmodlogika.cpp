#include "shell/cegekmodlogika.h"

#include <QVariant>

#include "core/adatbazisnev.h"
#include "core/cegesellenorzes.h"
#include "core/datamodule.h"

QString CegnevHiba(QSqlDatabase rendszer, int modositandoId, const QString& cegnev)
{
    const QString nev = cegnev.trimmed();
    if (nev.isEmpty())
        return CegnevHianyzikUzenet;
    if (RekordokSzama(rendszer, QStringLiteral("ID"), QStringLiteral("CEGEK"),
                      QStringLiteral("ID <> ? and lower(CEGNEV) = lower(?)"), {modositandoId, nev})
        > 0)
        return CegnevFoglaltUzenet;
    return {};
}

CegRekord UjCegRogzitese(QSqlDatabase rendszer, const QString& cegnev)
{
    CegRekord r;
    r.Cegnev = cegnev.trimmed();
    r.Adatbazis = UjAdatbazisNevKepzes(rendszer, r.Cegnev);
    r.Id = BeszurasAzonositoval(rendszer, QStringLiteral("insert into CEGEK (CEGNEV, ADATBAZIS) values (?, ?)"),
                                {r.Cegnev, r.Adatbazis});
    return r;
}

VerzioEredmeny CegAtnevezese(QSqlDatabase rendszer, int id, int buildNo, const QString& cegnev)
{
    return VerzioEllenorzottModositas(rendszer, QStringLiteral("CEGEK"), id, buildNo, QStringLiteral("CEGNEV = ?"),
                                      {cegnev.trimmed()});
}

bool CegAdatbazisLetrehozasa(const QString& kapcsolatNev, const QString& adatbazis, bool feltoltes,
                             const StatuszKiiro& kiiro)
{
    if (!AdatbazisKapcsolodasVagyLetrehozas(kapcsolatNev, adatbazis, kiiro))
        return false;
    return CegesAdatbazisEllenorzes(QSqlDatabase::database(kapcsolatNev, false), kiiro, feltoltes,
                                    AktualisCegesEllenorzesKornyezet());
}
