/*
 * Loads, checks, saves and deletes template rows, with the loaded row's Id and BuildNo steering
 * the save. An Id of 0 leads to an insert, any other Id to an update that must still find the
 * loaded BuildNo. The check before a save gives the user a precise finding, but another user can
 * take the name between check and save, so the save also turns the server's refusal into a result.
 * Other database errors leave the load, the check and the save as exceptions, while the deletion
 * turns them into false.
 */
#include "email/emailsablon.h"

#include "email/emailkuldes.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"

namespace {

// 23505 is PostgreSQL's SQLSTATE for a unique violation; the save reads it as a name already
// taken.
bool NevUtkozes(const AdatbazisHiba& e)
{
    return e.hiba().nativeErrorCode() == u"23505";
}

} // namespace

std::optional<TEmailSablon> EmailSablonBetoltes(QSqlDatabase db, int id)
{
    // No query runs for 0, so a new template without a source costs no round trip.
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = LekerdezesFuttatas(db,
                                     QStringLiteral("select id, megnevezes, targy, szoveg, buildno from emailsablon "
                                                    "where id = ?"),
                                     {id});
    if (!q.next())
        return std::nullopt;
    // The value positions follow the column order of the select, so both must change together.
    TEmailSablon s;
    s.Id = q.value(0).toInt();
    s.Megnevezes = q.value(1).toString();
    s.Targy = q.value(2).toString();
    s.Szoveg = q.value(3).toString();
    s.BuildNo = q.value(4).toInt();
    return s;
}

TEmailSablon UjEmailSablon(QSqlDatabase db, int masolandoId)
{
    TEmailSablon uj;
    // Id and BuildNo stay 0, so saving the copy inserts a row instead of overwriting the source.
    if (const std::optional<TEmailSablon> forras = EmailSablonBetoltes(db, masolandoId)) {
        uj.Megnevezes = forras->Megnevezes;
        uj.Targy = forras->Targy;
        uj.Szoveg = forras->Szoveg;
    }
    return uj;
}

// Returns the first finding only, and asks the database last, once name and body are filled in.
TEmailSablonHiba EmailSablonEllenorzes(QSqlDatabase db, const TEmailSablon& s, const QString& simaSzoveg)
{
    const QString nev = s.Megnevezes.trimmed();
    if (nev.isEmpty())
        return {EmailSablonMezo::Megnevezes, QStringLiteral("Kérem, adja meg a sablon nevét!")};
    if (simaSzoveg.trimmed().isEmpty())
        return {EmailSablonMezo::Szoveg, QStringLiteral("Kérem, adja meg a sablon szövegét!")};
    // The template's own row is left out: one with Id 5 may keep its name, while Id 0 excludes no
    // stored row.
    if (RekordokSzama(db, QStringLiteral("id"), QStringLiteral("emailsablon"),
                      QStringLiteral("lower(megnevezes) = lower(?) and id <> ?"), {s.Megnevezes, s.Id})
        > 0)
        return {EmailSablonMezo::Megnevezes, EmailSablonNevFoglaltUzenet};
    return {};
}

EmailSablonMentesEredmeny EmailSablonMentes(QSqlDatabase db, TEmailSablon& s)
{
    const QVariantList ertekek{SzovegErtek(s.Megnevezes), SzovegVagyNull(s.Targy), SzovegErtek(s.Szoveg)};
    try {
        if (s.Id == 0) {
            // When the insert throws, the assignment never happens and Id stays 0, so a retry is
            // an insert again.
            s.Id = BeszurasAzonositoval(db,
                                        QStringLiteral("insert into emailsablon (megnevezes, targy, szoveg) "
                                                       "values (?, ?, ?)"),
                                        ertekek);
            s.BuildNo = 0;
            return EmailSablonMentesEredmeny::Mentve;
        }
        switch (VerzioEllenorzottModositas(db, QStringLiteral("emailsablon"), s.Id, s.BuildNo,
                                           QStringLiteral("megnevezes = ?, targy = ?, szoveg = ?"), ertekek)) {
        // The caller's copy follows the raised row version; without this its next save would be
        // refused as Modositva.
        case VerzioEredmeny::Mentve: ++s.BuildNo; return EmailSablonMentesEredmeny::Mentve;
        case VerzioEredmeny::Torolve: return EmailSablonMentesEredmeny::Torolve;
        case VerzioEredmeny::Modositva: return EmailSablonMentesEredmeny::Modositva;
        }
    } catch (const AdatbazisHiba& e) {
        // Covers insert and rename alike; anything but a unique violation goes on to the caller.
        if (!NevUtkozes(e))
            throw;
        return EmailSablonMentesEredmeny::NevFoglalt;
    }
    return EmailSablonMentesEredmeny::Modositva;
}

QString EmailSablonMentesUzenet(EmailSablonMentesEredmeny eredmeny)
{
    switch (eredmeny) {
    case EmailSablonMentesEredmeny::Mentve: return {};
    case EmailSablonMentesEredmeny::Torolve: return EmailSablonMentesToroltUzenet;
    case EmailSablonMentesEredmeny::Modositva: return EmailSablonModositottUzenet;
    case EmailSablonMentesEredmeny::NevFoglalt: return EmailSablonNevFoglaltUzenet;
    }
    return {};
}

const QList<TEmailMakro>& EmailMakrok()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const QList<TEmailMakro> l{
        {QStringLiteral("Aktuális dátum"), QStringLiteral("#MAKRO.DATUM")},
        {QStringLiteral("Aktuális dátum és idő"), QStringLiteral("#MAKRO.RENDSZERIDO")},
        {QStringLiteral("Bizonylat sorszáma"), QStringLiteral("#MAKRO.BIZONYLATSZAM")},
        {QStringLiteral("Cég neve"), QStringLiteral("#MAKRO.CEGNEV")},
        {QStringLiteral("Címzett (kapcsolattartó) neve"), QStringLiteral("#MAKRO.CIMZETT")},
        {QStringLiteral("Felhasználó neve"), QStringLiteral("#MAKRO.FELHASZNALO")},
        {QStringLiteral("Fizetendő végösszeg"), QStringLiteral("#MAKRO.FIZETENDO")},
        {QStringLiteral("Fizetési határidő"), QStringLiteral("#MAKRO.FIZHATARIDO")},
        {QStringLiteral("Fizetési mód"), QStringLiteral("#MAKRO.FIZMOD")},
    };
    return l;
}

bool EmailSablonTorles(QSqlDatabase db, int id, const QString& funkcioNev)
{
    try {
        AdatbazisTranzakcio t(db, TranzakcioHibakezeles::Csendes);
        // Without a transaction the two deletes could succeed separately, so none is started.
        if (!t.aktiv())
            return false;
        QSqlQuery q = PontosLekerdezes(db);
        LekerdezesFuttatas(q, QStringLiteral("delete from emailsablon where id = ?"), {id});
        // The setting stores the id as text, hence the number is bound as a string; the function
        // name matches in any case.
        LekerdezesFuttatas(q, QStringLiteral("delete from beallitasok where lower(cim) = lower(?) and ertek = ?"),
                           {EmailSablonBeallitasNev(funkcioNev), QString::number(id)});
        return t.commit();
    } catch (const AdatbazisHiba&) {
        return false;
    }
}
