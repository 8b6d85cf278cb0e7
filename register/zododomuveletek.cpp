#include "register/zododomuveletek.h"

#include <QSqlQuery>
#include <QStringList>
#include <initializer_list>

#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"

namespace {

// One check of an action: a function right, an own-document right on the creator, or the
// right to issue a new invoice.
struct Lepes {
    enum Fajta { Jog, Sajat, UjZododo } fajta;
    const char* kod = "";
};

bool Futtatas(std::initializer_list<Lepes> lepesek, const QString& keszito)
{
    for (const Lepes& l : lepesek) {
        const QString kod = QString::fromLatin1(l.kod);
        bool ok = true;
        switch (l.fajta) {
        case Lepes::Jog: ok = JogosultsagEllenorzes(kod); break;
        case Lepes::Sajat: ok = SajatBizonylatJogosultsag(kod, keszito, false); break;
        case Lepes::UjZododo: ok = UjZododoJogosultsag(false); break;
        }
        if (!ok)
            return false;
    }
    return true;
}

} // namespace

bool ZododoMuveletJogosultsag(ZododoMuvelet muvelet, QChar tipusInfo, const QString& keszito)
{
    const bool gepi = tipusInfo == u'G';
    const bool kezi = tipusInfo == u'K';
    const Lepes kezelese{Lepes::Jog, "KEZIZODODO_KEZELESE"};
    switch (muvelet) {
    case ZododoMuvelet::Helyesbites:
        if (!gepi && !kezi)
            return false;
        return Futtatas({{Lepes::Sajat, "USER_OWNEDIT"}, gepi ? Lepes{Lepes::Jog, "ZODODO_HELYESBIT"} : kezelese},
                        keszito);
    case ZododoMuvelet::Storno:
        if (gepi)
            return Futtatas(
                {{Lepes::Sajat, "USER_OWNDELETE"}, {Lepes::Jog, "ZODODO_STORNO"}, {Lepes::Sajat, "USER_OWNEDIT"}},
                keszito);
        return kezi && Futtatas({{Lepes::Sajat, "USER_OWNDELETE"}, kezelese}, keszito);
    case ZododoMuvelet::Masolas:
        if (gepi)
            return Futtatas({{Lepes::Sajat, "USER_OWNVIEW"}, {Lepes::Jog, "ZODODO_ELOKEP"}, {Lepes::UjZododo}},
                            keszito);
        return kezi && Futtatas({{Lepes::Sajat, "USER_OWNVIEW"}, kezelese}, keszito);
    case ZododoMuvelet::Beszamitas:
        return gepi && Futtatas({{Lepes::Jog, "ZODODO_BESZAMIT"}, {Lepes::Sajat, "USER_OWNVIEW"}}, keszito);
    case ZododoMuvelet::Elokep:
        return gepi && Futtatas({{Lepes::Jog, "ZODODO_ELOKEP"}, {Lepes::Sajat, "USER_OWNVIEW"}}, keszito);
    case ZododoMuvelet::UjKezi: return Futtatas({kezelese}, keszito);
    case ZododoMuvelet::Felretett: return Futtatas({{Lepes::UjZododo}}, keszito);
    case ZododoMuvelet::ZododobolSzallito:
        return Futtatas({{Lepes::Jog, "SZALLITOLEVEL_UJ"}, {Lepes::Sajat, "USER_OWNVIEW"}}, keszito);
    case ZododoMuvelet::KapcsolodoSzallito: return Futtatas({{Lepes::Jog, "SZALLITOLEVEL_BELEP"}}, keszito);
    case ZododoMuvelet::PartnerAdatlap: return Futtatas({{Lepes::Jog, "PARTNER_MEGTEKINT"}}, keszito);
    case ZododoMuvelet::CsoportModositas:
        return gepi && Futtatas({{Lepes::Jog, "ZODODOCSOP_MODOSITAS"}, {Lepes::Sajat, "USER_OWNEDIT"}}, keszito);
    }
    return false;
}

KeziTorlesEredmeny KeziZododoTorles(QSqlDatabase db, int zododoId, int buildNo)
{
    AdatbazisTranzakcio tr(db);
    // The settlement save locks the same row first, so the count below cannot go stale.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select buildno from zododo where id = ? and tipusinfo = 'K' for update"), {zododoId});
    if (!q.next() || q.value(0).toInt() != buildNo)
        return KeziTorlesEredmeny::Valtozott;
    q = LekerdezesFuttatas(
        db, QStringLiteral("select count(*) from penzmozgasok where zododotipus = 'K' and zododoid = ?"), {zododoId});
    if (q.next() && q.value(0).toLongLong() > 0)
        return KeziTorlesEredmeny::VanKiegyenlites;
    LekerdezesFuttatas(db, QStringLiteral("delete from zododo where id = ?"), {zododoId});
    LekerdezesFuttatas(db, QStringLiteral("delete from zododotetel where fejid = ?"), {zododoId});
    LekerdezesFuttatas(db, QStringLiteral("delete from cimbontas where fejtipus = 'S' and fejid = ?"), {zododoId});
    LekerdezesFuttatas(db, QStringLiteral("delete from penzmozgasok where zododotipus = 'K' and zododoid = ?"),
                       {zododoId});
    tr.commit();
    return KeziTorlesEredmeny::Torolve;
}

QString KeziTorlesKerdes()
{
    return QStringLiteral("Biztos benne, hogy törölni szeretné ezt a kézi számlát a nyilvántartásból?");
}

QString KeziTorlesKiegyenlitesUzenet()
{
    return QStringLiteral("A kézi számla nem törölhető, mert egy vagy több kiegyenlítés tartozik hozzá!\n"
                          "A kézi számla törlése előtt távolítsa el a kiegyenlítéseket a Kiegyenlítés kezelése "
                          "ablakból!");
}

QString KeziTorlesHibaUzenet()
{
    return QStringLiteral("A kézi számla törlése nem sikerült! Próbálja újra!");
}

QString KeziTorlesValtozottUzenet()
{
    return QStringLiteral("A kézi számlát időközben egy másik felhasználó törölte vagy módosította!");
}

QString ZododoTermekIdLista(QSqlDatabase db, int zododoId, const QString& zododoSzam)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select distinct termekid from zododotetel where fejid = ? and termekid > 0 order by 1"),
        {zododoId});
    QStringList idk;
    while (q.next())
        idk << QString::number(q.value(0).toInt());
    if (idk.isEmpty())
        return {};
    return idk.join(u',') + u'|' + zododoSzam + QStringLiteral(" számla");
}

QList<TCsoportElem> AdatmodCsoportok(QSqlDatabase db, int zododoId)
{
    const QString sql = CsoportSzuresSQL(QStringLiteral("select id, megnevezes from csoportok where tipus='K'"),
                                         QStringLiteral("id in (select csoport1 from zododo where id=[paramid])"),
                                         QStringLiteral("zododo"), QString(), 0, zododoId,
                                         QStringLiteral("order by megnevezes"));
    QSqlQuery q = LekerdezesFuttatas(db, sql);
    QList<TCsoportElem> l;
    while (q.next())
        l << TCsoportElem{q.value(0).toInt(), q.value(1).toString()};
    return l;
}

int AdatmodCsoport(QSqlDatabase db, int zododoId)
{
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select csoport1 from zododo where id = ?"), {zododoId});
    return q.next() ? q.value(0).toInt() : 0;
}

void AdatmodMentes(QSqlDatabase db, int zododoId, int csoportId)
{
    LekerdezesFuttatas(db, QStringLiteral("update zododo set buildno = buildno + 1, csoport1 = ? where id = ?"),
                       {csoportId, zododoId});
}
