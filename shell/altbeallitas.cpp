/*
 * Saves the company-wide settings in stages. AltBeallMentese first checks the entered values
 * against fixed limits and the login state from Main(), then against the database, and writes
 * nothing until these checks have passed. The keys of AltBeallKulcsok are then stored without the
 * gross-pricing key, the home currency and product prices are brought into line, and the
 * gross-pricing key closes the save. The first group of keys is committed before the prices are
 * touched, so a failed recomputation does not take it back.
 */
#include "shell/altbeallitas.h"

#include <QtMath>
#include <algorithm>

#include "core/arujraszamolas.h"
#include "core/beallitasok.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"

namespace {

const QString k0 = QStringLiteral("0");
const QString kFigyelmeztetes = QStringLiteral("Figyelmeztetés");

const QString kEarNev[] = {QStringLiteral("1.egységár név"), QStringLiteral("2.egységár név"),
                           QStringLiteral("3.egységár név")};
const QString kEarNevAlap[] = {QStringLiteral("1. egységár"), QStringLiteral("2. egységár"),
                               QStringLiteral("3. egységár")};

bool VanSor(QSqlDatabase db, const QString& sql)
{
    QSqlQuery q = LekerdezesFuttatas(db, sql);
    return q.next();
}

} // namespace

const QList<TBeallitasKulcs>& AltBeallKulcsok()
{
    static const QList<TBeallitasKulcs> k{
        {MennyisegTizedesKulcs, QStringLiteral("2")},
        {QStringLiteral("Alapértelmezett ország"), QStringLiteral("Magyarország")},
        {QStringLiteral("Alapértelmezett magánszemély"), k0},
        {QStringLiteral("Alapértelmezett mee"), QStringLiteral("db")},
        {BruttoArKulcs, k0},
        {QStringLiteral("VTSZ rögzítése"), k0},
        {QStringLiteral("Termékkód rögzítése"), k0},
        {AzonosTermekkodKulcs, k0},
        {AzonosTermeknevKulcs, k0},
        {kEarNev[0], kEarNevAlap[0]},
        {kEarNev[1], kEarNevAlap[1]},
        {kEarNev[2], kEarNevAlap[2]},
        {Arszorzo2Kulcs, k0},
        {Arszorzo3Kulcs, k0},
    };
    return k;
}

// Rounding to an integer first keeps the text free of fractions and exponents: 125.5 becomes
// "12550", and 0.004 gives 0.4, which is stored as "0".
QString ArszorzoTarolva(double szazalek)
{
    return QString::number(qRound64(szazalek * 100.0));
}

QString BruttoArKerdes(const QString& devizaNev)
{
    return QStringLiteral("Bruttó szerinti árképzés esetén a beírt bruttó árak pontos megtartása végett javasolt az "
                          "egységár, a részösszeg és a végösszeg tizedesek számát legalább 2-re állítani a "
                          "Törzsadatok\\Pénznem ablakban ")
           + devizaNev + QStringLiteral(" pénznemnél!\n\nSzeretné a javasolt beállítást használni?");
}

TAltBeallEredmeny AltBeallMentese(QSqlDatabase ceg, TBeallitasErtekek& ertekek)
{
    MainAllapot& m = Main();
    for (int i = 0; i < 3; ++i) {
        // The default goes into the caller's map, so it stays there even when a later check
        // refuses the save.
        if (ertekek.value(kEarNev[i]).trimmed().isEmpty())
            ertekek[kEarNev[i]] = kEarNevAlap[i];
    }
    for (const QString& k : {Arszorzo2Kulcs, Arszorzo3Kulcs}) {
        // An empty text converts to 0 and passes as no multiplier; "-1" is refused and its key
        // returned for focusing.
        if (ertekek.value(k).trimmed().toLongLong() < 0) {
            FigyelmeztetoUzenet(ArszorzoNegativUzenet, kFigyelmeztetes);
            return {false, k, {}};
        }
    }
    const int mennyiseg = ertekek.value(MennyisegTizedesKulcs).trimmed().toInt();
    if (mennyiseg > 6) {
        FigyelmeztetoUzenet(MennyisegTizedesUzenet, kFigyelmeztetes);
        return {false, MennyisegTizedesKulcs, {}};
    }
    const bool brutto = ertekek.value(BruttoArKulcs) == QStringLiteral("1");
    bool javaslat = false;
    bool ujraszamolas = false;
    // The decimals come from the login state, not from a query. Answering no does not stop the
    // save; it only leaves the decimals as they are.
    if (brutto && (m.FoDevizaTizedesEar < 2 || m.FoDevizaTizedesResz < 2 || m.FoDevizaTizedesVeg < 2)
        && IgenNemKerdes(kFigyelmeztetes, BruttoArKerdes(m.FoDevizaNev))) {
        javaslat = true;
        ujraszamolas = m.FoDevizaTizedesEar < 2;
    }
    try {
        // Switching in either direction needs new prices. A key never stored reads as "0", so a
        // first save with "0" does not count as a switch.
        if (GetBeallitasKapcsolattal(ceg, BruttoArKulcs, k0) != ertekek.value(BruttoArKulcs))
            ujraszamolas = true;
        if (ertekek.value(AzonosTermeknevKulcs) == QStringLiteral("1")
            && VanSor(ceg, QStringLiteral("select megnevezes, count(megnevezes) from termek group by megnevezes "
                                          "having count(megnevezes) > 1"))) {
            FigyelmeztetoUzenet(AzonosNevUzenet, kFigyelmeztetes);
            return {false, AzonosTermeknevKulcs, QStringLiteral("DUPLA_MEGNEVEZES")};
        }
        if (ertekek.value(AzonosTermekkodKulcs) == QStringLiteral("1")
            && VanSor(ceg, QStringLiteral("select termekkod, count(termekkod) from termek where length(termekkod) > 0 "
                                          "group by termekkod having count(termekkod) > 1"))) {
            FigyelmeztetoUzenet(AzonosKodUzenet, kFigyelmeztetes);
            return {false, AzonosTermekkodKulcs, QStringLiteral("DUPLA_TERMEKKOD")};
        }
    } catch (const AdatbazisHiba& e) {
        FigyelmeztetoUzenet(e.Szoveg(), kFigyelmeztetes);
        return {false, {}, {}};
    }
    // This is a copy, because removing the key from the shared static table would drop it from
    // every later load and save.
    QList<TBeallitasKulcs> kulcsok = AltBeallKulcsok();
    kulcsok.removeIf([](const TBeallitasKulcs& k) { return k.kulcs == BruttoArKulcs; });
    if (!CegesErtekekMentese(ceg, kulcsok, ertekek))
        return {false, {}, {}};
    m.MennyisegTizedes = mennyiseg;
    if (javaslat) {
        QSqlQuery q = PontosLekerdezes(ceg);
        // A failure here leaves the currency as it was and the save goes on.
        if (LekerdezesProbalas(
                q, QStringLiteral("update DEVIZANEM set tizedesresz=2, tizedesveg=2, buildno=buildno+1 where id=1"))) {
            // The login state follows only after the update succeeded, so it does not run ahead of
            // the stored currency.
            m.FoDevizaTizedesResz = 2;
            m.FoDevizaTizedesVeg = 2;
        }
    }
    if (ujraszamolas) {
        // The suggestion raises the unit-price decimals to 2; it never lowers more of them.
        const int tizedes = javaslat ? std::max(2, m.FoDevizaTizedesEar) : m.FoDevizaTizedesEar;
        // With the suggestion accepted, 0 unit-price decimals become 2 while 3 stay 3; without it
        // the current number is used.
        if (!TermekArakUjraszamitasa(ceg, brutto, tizedes, true))
            return {false, {}, {}};
        m.FoDevizaTizedesEar = tizedes;
    }
    // Until this write the database holds the old flag. If the recomputation fails after a switch,
    // the next save still sees a difference and tries again.
    if (!CegesErtekekMentese(ceg, {{BruttoArKulcs, k0}}, ertekek))
        return {false, {}, {}};
    return {true, {}, {}};
}
