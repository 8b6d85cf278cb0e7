/*
 * Loads, checks, saves and deletes the pads that number invoices and delivery notes. An editor's
 * row passes through BizonylattombEllenorzes, which normalises it in place, and then
 * BizonylattombMentese, which builds the stored offer list from the ticked entries; the save does
 * not repeat the checks, so they must come first. Deleting also takes two steps, but there the
 * second repeats the rules under a table lock. The offer list is text with a comma on both sides
 * of every id, and loading, ticking and saving all depend on that form.
 */
#include "shell/bizonylattomblogika.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/bizonylatszam.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"

namespace {

// Both selects use this list and Sorbol reads it by position, so a new column belongs at the end
// or needs the indexes there renumbered.
const QString kOszlopok = QStringLiteral(
    "id, tipus, elotag, nyitosorszam, felajanlastipus, felajanlasidk, megjegyzes, alapertelmezett, buildno");

TBizonylattombAdat Sorbol(const QSqlQuery& q)
{
    TBizonylattombAdat a;
    a.Id = q.value(0).toInt();
    a.Tipus = q.value(1).toString();
    a.Elotag = q.value(2).toString();
    a.NyitoSorszam = q.value(3).toInt();
    // Trimmed because the code is later compared exactly and tested for emptiness: a value of
    // blanks must count as no offer.
    a.FelajanlasTipus = q.value(4).toString().trimmed();
    a.FelajanlasIdk = q.value(5).toString();
    a.Megjegyzes = q.value(6).toString();
    // Null and every text other than a capital T mean that the pad is not the default.
    a.Alapertelmezett = q.value(7).toString() == u"T";
    a.BuildNo = q.value(8).toInt();
    return a;
}

bool Szamlatomb(const QString& tipus)
{
    return tipus == SzamlaTombTipus;
}

// The master table of an offer type.
QString AjanlasTabla(const QString& kod)
{
    if (kod == FelajanlasFizmod)
        return QStringLiteral("FIZMOD");
    if (kod == FelajanlasDeviza)
        return QStringLiteral("DEVIZANEM");
    // Any code other than the two above ends here, the empty one too, so callers must sort out "no
    // offer" beforehand.
    return QStringLiteral("SZALLITOIPROFIL");
}

// The master row in the accusative, as the messages name it.
QString AjanlasTargy(const QString& kod)
{
    if (kod == FelajanlasFizmod)
        return QStringLiteral("fizetési módot");
    if (kod == FelajanlasDeviza)
        return QStringLiteral("pénznemet");
    return QStringLiteral("szállítói profilt");
}

QString NincsKijelolveUzenet(const QString& kod)
{
    if (kod == FelajanlasFizmod)
        return QStringLiteral("Kérem, válasszon ki egy fizetési módot vagy kapcsolja ki a fizetési módhoz rendelést!");
    if (kod == FelajanlasDeviza)
        return QStringLiteral("Kérem, válasszon ki egy pénznemet vagy kapcsolja ki a pénznemhez rendelést!");
    return QStringLiteral("Kérem, válasszon ki egy szállítói profilt vagy kapcsolja ki a profilhoz történő rendelést!");
}

bool TartalmazzaAzId(const QString& idk, int id)
{
    // The commas around the number keep 3 from being found in ",13,37,". The first and last ids
    // are found only because the list also begins and ends with a comma.
    return idk.contains(u',' + QString::number(id) + u',');
}

} // namespace

QString BizonylattombListaCim(const QString& tipus)
{
    return Szamlatomb(tipus) ? QStringLiteral("Számlatömbök kezelése") : QStringLiteral("Szállítólevéltömbök kezelése");
}

QList<TBizonylattombAdat> BizonylattombLista(QSqlDatabase db, const QString& tipus)
{
    // Only the constant column list is inserted into the text; the kind is bound. A null prefix
    // sorts first, which is how a save stores an empty one.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select %1 from bizonylattomb where tipus = ? order by elotag nulls first").arg(kOszlopok),
        {tipus});
    QList<TBizonylattombAdat> l;
    while (q.next())
        l.append(Sorbol(q));
    return l;
}

std::optional<TBizonylattombAdat> BizonylattombBetoltese(QSqlDatabase db, int id)
{
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select %1 from bizonylattomb where id = ?").arg(kOszlopok),
                                     {id});
    if (!q.next())
        return std::nullopt;
    return Sorbol(q);
}

TBizonylattombTorlesVizsgalat BizonylattombTorlesVizsgalat(QSqlDatabase db, int id)
{
    TBizonylattombTorlesVizsgalat v;
    const std::optional<TBizonylattombAdat> a = BizonylattombBetoltese(db, id);
    // A pad that is already gone leaves the result at Nincs, with neither message nor question.
    if (!a)
        return v;
    v.Eredmeny = TBizonylattombTorlesVizsgalat::Fajta::Uzenet;
    if (a->Alapertelmezett) {
        v.Szoveg = QStringLiteral("Alapértelmezettnek kijelölt tétel biztonsági okokból nem törölhető!\n"
                                  "Amennyiben mindenképp szeretné törölni ezt a tételt, úgy szüntesse meg az "
                                  "alapértelmezett kijelölést!");
        return v;
    }
    // The count includes this pad, so 1 means that it is the last of its kind. Pads of the other
    // kind do not help.
    if (RekordokSzama(db, QStringLiteral("ID"), QStringLiteral("BIZONYLATTOMB"), QStringLiteral("tipus = ?"),
                      {a->Tipus})
        <= 1) {
        v.Szoveg = QStringLiteral(
            "Ez a tétel nem törölhető, mert legalább 1 bizonylattömbnek lennie kell a rendszerben!");
        return v;
    }
    v.Eredmeny = TBizonylattombTorlesVizsgalat::Fajta::Kerdes;
    v.Cim = QStringLiteral("Törlés (Előtag: ") + (a->Elotag.isEmpty() ? QStringLiteral("nincs megadva") : a->Elotag)
            + u')';
    v.Szoveg = QStringLiteral("Biztos benne, hogy törölni szeretné a kijelölt bizonylattömbre vonatkozó beállítást?");
    return v;
}

bool BizonylattombTorlese(QSqlDatabase db, int id)
{
    // The rules again in the statement itself: another workstation may have marked the pad
    // as the default or deleted the others since the question.
    AdatbazisTranzakcio tr(db);
    // This mode conflicts with itself and with the lock that every insert, update and delete
    // takes, while plain reads go on. Without it, two workstations deleting the last two pads of a
    // kind could both count 2 and both succeed.
    LekerdezesFuttatas(db, QStringLiteral("lock table bizonylattomb in share row exclusive mode"));
    QSqlQuery q = PontosLekerdezes(db);
    // The coalesce matters: comparing a null mark with 'T' would give null, and a pad that is not
    // the default would never be deleted.
    LekerdezesFuttatas(q,
                       QStringLiteral("delete from bizonylattomb b where b.id = ? "
                                      "and coalesce(b.alapertelmezett, '') <> 'T' "
                                      "and (select count(*) from bizonylattomb m where m.tipus = b.tipus) > 1"),
                       {id});
    // No affected row means that the pad was gone or one of the two conditions failed; the caller
    // learns only that nothing was deleted.
    const bool torolve = q.numRowsAffected() == 1;
    tr.commit();
    return torolve;
}

QList<TFelajanlasMod> FelajanlasModok(QSqlDatabase db, const QString& tipus)
{
    QList<TFelajanlasMod> l{{QString(), QStringLiteral("Kikapcsolva"), QString()}};
    if (Szamlatomb(tipus))
        l.append({FelajanlasFizmod, QStringLiteral("Fizetési módhoz rendelve"), QStringLiteral("Fizetési mód")});
    l.append({FelajanlasDeviza, QStringLiteral("Pénznemhez rendelve"), QStringLiteral("Pénznem")});
    // The empty condition counts the whole table, so the entry appears as soon as one profile
    // exists.
    if (RekordokSzama(db, QStringLiteral("ID"), QStringLiteral("SZALLITOIPROFIL"), QString()) > 0)
        l.append(
            {FelajanlasProfil, QStringLiteral("Szállítói profilhoz rendelve"), QStringLiteral("Szállítói profil")});
    return l;
}

QList<TAjanlasElem> AjanlasTorzsBetoltese(QSqlDatabase db, const QString& kod, const QString& taroltIdk)
{
    QString sql = QStringLiteral("select id, megnevezes from %1").arg(AjanlasTabla(kod).toLower());
    QVariantList ertekek;
    // Only payment methods are filtered, and only then is there a parameter to bind. The SQL
    // searches the stored list with the same comma pattern as TartalmazzaAzId: with ",3,7," a
    // hidden method 7 stays in the list, ticked, while a hidden 9 is left out.
    if (kod == FelajanlasFizmod) {
        sql += QStringLiteral(" where torolt is null or position(',' || id || ',' in ?) > 0");
        ertekek << taroltIdk;
    }
    QSqlQuery q = LekerdezesFuttatas(db, sql + QStringLiteral(" order by megnevezes"), ertekek);
    QList<TAjanlasElem> l;
    while (q.next()) {
        const int id = q.value(0).toInt();
        l.append({id, q.value(1).toString(), TartalmazzaAzId(taroltIdk, id)});
    }
    return l;
}

std::optional<int> NyitoSorszamSzovegbol(const QString& szoveg)
{
    const QString s = szoveg.trimmed();
    if (s.isEmpty())
        return 1;
    // Checked digit by digit because toInt would also accept a sign, as in "+5".
    for (const QChar c : s) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    // The limit is on characters, not on the value: "0012" gives 12, but "00012" is refused. Four
    // digits also keep the number within 9999.
    if (s.size() > 4)
        return std::nullopt;
    const int n = s.toInt();
    return n < 1 ? 1 : n;
}

TBizonylattombEllenorzes BizonylattombEllenorzes(QSqlDatabase db, TBizonylattombAdat& adat, const QString& nyitoSzoveg,
                                                 const QString& betoltottElotag, const QList<TAjanlasElem>& lista,
                                                 bool elotagValtozasIgen)
{
    TBizonylattombEllenorzes e;
    // Writes into the shared result and returns a copy of it. The early checks return that copy at
    // once; the loop at the end ignores it and goes on collecting texts in e.
    const auto uzenet = [&e](BizonylattombHibaHely hely, const QString& szoveg) {
        e.Eredmeny = TBizonylattombEllenorzes::Fajta::Uzenet;
        e.Hely = hely;
        e.Szovegek << szoveg;
        return e;
    };
    // The caller's row is changed even when a later check fails. Trimming comes first so that
    // surrounding blanks count neither as a changed prefix nor as a different one in the duplicate
    // search.
    adat.Elotag = adat.Elotag.trimmed();
    adat.Megjegyzes = adat.Megjegyzes.trimmed();
    const std::optional<int> nyito = NyitoSorszamSzovegbol(nyitoSzoveg);
    if (!nyito)
        return uzenet(BizonylattombHibaHely::NyitoSorszam, NyitoSorszamHibaUzenet);
    adat.NyitoSorszam = *nyito;

    // A new pad is never asked about, nor is a change of letter case alone, such as "ab" to "AB".
    // The question comes before the database checks, so after Yes the whole function must be
    // called again with elotagValtozasIgen set.
    if (adat.Id != 0 && adat.Elotag.toUpper() != betoltottElotag.trimmed().toUpper() && !elotagValtozasIgen) {
        e.Eredmeny = TBizonylattombEllenorzes::Fajta::Kerdes;
        e.Szovegek << ElotagValtozasKerdes;
        return e;
    }

    // The row's own id is left out so that an unchanged pad does not clash with itself. Null
    // counts as an empty prefix, so each kind can have only one pad without a prefix.
    if (RekordokSzama(db, QStringLiteral("ID"), QStringLiteral("BIZONYLATTOMB"),
                      QStringLiteral("id <> ? and tipus = ? and lower(coalesce(elotag, '')) = lower(?)"),
                      {adat.Id, adat.Tipus, adat.Elotag})
        > 0)
        return uzenet(BizonylattombHibaHely::Elotag,
                      Szamlatomb(adat.Tipus)
                          ? QStringLiteral("Ilyen előtagú számlatömb már szerepel a nyilvántartásban!")
                          : QStringLiteral("Ilyen előtagú szállítólevéltömb már szerepel a nyilvántartásban!"));

    if (adat.FelajanlasTipus.isEmpty())
        return e;
    bool vanKijelolt = false;
    for (const TAjanlasElem& t : lista)
        vanKijelolt = vanKijelolt || t.Kijelolt;
    if (!vanKijelolt)
        return uzenet(BizonylattombHibaHely::Lista, NincsKijelolveUzenet(adat.FelajanlasTipus));

    const QString tabla = AjanlasTabla(adat.FelajanlasTipus);
    const QString targy = AjanlasTargy(adat.FelajanlasTipus);
    // Unlike the checks above, this loop does not stop at the first problem: each ticked entry can
    // add one message, so the user sees all of them together.
    for (const TAjanlasElem& t : lista) {
        if (!t.Kijelolt)
            continue;
        if (!RekordLetezik(db, t.Id, tabla, QStringLiteral("ID"))) {
            uzenet(BizonylattombHibaHely::Lista, QStringLiteral("A(z) ") + t.Nev + u' ' + targy
                                                     + QStringLiteral(" egy másik felhasználó kitörölte, így a mentés "
                                                                      "nem lehetséges!"));
            continue;
        }
        // Neither 0 nor this pad's own id is a clash, so saving a pad again with its existing
        // offers passes.
        const int masik = AlapertelmezettBizonylattomb(db, adat.Tipus, adat.FelajanlasTipus, t.Id);
        if (masik != 0 && masik != adat.Id)
            uzenet(BizonylattombHibaHely::Lista,
                   QStringLiteral("A(z) ") + t.Nev + u' ' + targy
                       + (Szamlatomb(adat.Tipus)
                              ? QStringLiteral(" már egy másik számlatömbhöz hozzárendelte!")
                              : QStringLiteral(" már egy másik szállítólevéltömbhöz hozzárendelte!")));
    }
    return e;
}

BizonylattombMentesEredmeny BizonylattombMentese(QSqlDatabase db, TBizonylattombAdat& adat,
                                                 const QList<TAjanlasElem>& lista)
{
    if (adat.FelajanlasTipus.isEmpty()) {
        adat.FelajanlasIdk.clear();
    } else {
        // Ticked ids 3 and 7 give ",3,7,". The opening comma is needed for the first id to be
        // found later.
        adat.FelajanlasIdk = QStringLiteral(",");
        for (const TAjanlasElem& t : lista) {
            if (t.Kijelolt)
                adat.FelajanlasIdk += QString::number(t.Id) + u',';
        }
        adat.Alapertelmezett = false;
    }
    // The order must match the placeholders of both statements below. The insert puts the kind in
    // front; the update has no kind, so a pad's kind does not change after its creation.
    const QVariantList ertekek{
        SzovegVagyNull(adat.Elotag),          adat.NyitoSorszam,
        SzovegVagyNull(adat.FelajanlasTipus), SzovegVagyNull(adat.FelajanlasIdk),
        SzovegVagyNull(adat.Megjegyzes),      adat.Alapertelmezett ? QVariant(QStringLiteral("T")) : QVariant()};
    AdatbazisTranzakcio tr(db);
    // The row keeps its id and version until the commit: a failed save changes nothing.
    int id = adat.Id;
    int buildNo = adat.BuildNo;
    if (id == 0) {
        QVariantList v{adat.Tipus};
        v << ertekek;
        id = BeszurasAzonositoval(db,
                                  QStringLiteral("insert into bizonylattomb (tipus, elotag, nyitosorszam, "
                                                 "felajanlastipus, felajanlasidk, megjegyzes, alapertelmezett) "
                                                 "values (?, ?, ?, ?, ?, ?, ?)"),
                                  v);
        buildNo = 0;
    } else {
        const VerzioEredmeny v = VerzioEllenorzottModositas(
            db, QStringLiteral("BIZONYLATTOMB"), adat.Id, adat.BuildNo,
            QStringLiteral("elotag = ?, nyitosorszam = ?, felajanlastipus = ?, felajanlasidk = ?, megjegyzes = ?, "
                           "alapertelmezett = ?"),
            ertekek);
        // Both refusals return before the commit and before the caller's id and version are
        // touched.
        if (v == VerzioEredmeny::Torolve)
            return BizonylattombMentesEredmeny::Torolve;
        if (v == VerzioEredmeny::Modositva)
            return BizonylattombMentesEredmeny::Modositva;
        // Follows the version of the row just written, so a second save from the same editor is
        // not taken for another user's change.
        ++buildNo;
    }
    // Runs after the insert because a new pad's id is needed to spare it. The versions of the pads
    // that lose the mark are raised too: an editor holding one of them at version 4 finds 5 and is
    // refused, instead of writing the old default mark back.
    if (adat.Alapertelmezett)
        LekerdezesFuttatas(db,
                           QStringLiteral("update bizonylattomb set alapertelmezett = null, buildno = buildno + 1 "
                                          "where tipus = ? and id <> ? and alapertelmezett is not null"),
                           {adat.Tipus, id});
    tr.commit();
    adat.Id = id;
    adat.BuildNo = buildNo;
    return BizonylattombMentesEredmeny::Mentve;
}
