/*
 * Loads, checks, saves and deletes users in FELHASZNALOK, along with their right to change their
 * password, which is kept in JOGOSULTSAGOK. FelhasznaloSzerkesztes decides from the logged-in and
 * the edited id what may be edited, and both the check and the save ask it. The caller loads a
 * user, runs the check on the input and then saves; the save repeats only the permission test, not
 * the checks of the input. The BUILDNO read at loading goes back into the update, so a row changed
 * in the meantime is not overwritten.
 */
#include "shell/felhasznalologika.h"

#include <QSqlQuery>
#include <QVariant>

#include "core/jelszo.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "shell/bejelentkezeslogika.h"

namespace {

// In capitals because it is compared with the upper-cased full name. "Rendszergazda" in any letter
// case is refused, but a longer name that contains the word is not.
const QString kRendszergazdaSzo = QStringLiteral("RENDSZERGAZDA");

// van tells a missing row from a user whose password is empty, since both return an empty string.
QString TaroltJelszo(QSqlDatabase rendszer, int id, bool& van)
{
    QSqlQuery q = LekerdezesFuttatas(rendszer, QStringLiteral("select PASSWORD from FELHASZNALOK where ID = ?"), {id});
    van = q.next();
    return van ? q.value(0).toString() : QString();
}

// The stored form of a typed password; an empty password stays empty.
QString TaroltForma(const QString& jelszo)
{
    // An empty result for a non-empty password means the conversion failed. Without the exception
    // the user would be saved with an empty password.
    const QString t = JelszoTaroltFormaja(jelszo);
    if (!jelszo.isEmpty() && t.isEmpty())
        throw AdatbazisHiba(QStringLiteral("A jelszó titkosítása nem sikerült."));
    return t;
}

// The right is stored in reverse: a row with CEGID 0 means that changing the password is
// forbidden, and no row means it is allowed. Deleting first keeps repeated saves from piling up
// rows, and the transaction keeps the delete and the insert together.
void JelszoModJogMentese(QSqlDatabase rendszer, int id, bool modosithat)
{
    AdatbazisTranzakcio tr(rendszer);
    LekerdezesFuttatas(rendszer,
                       QStringLiteral("DELETE FROM JOGOSULTSAGOK where CEGID = 0 and FELHASZNALOID = ? and "
                                      "upper(LETILTOTTFUNKCIO) = ?"),
                       {id, JogJelszoModositas});
    if (!modosithat)
        LekerdezesFuttatas(rendszer,
                           QStringLiteral("INSERT INTO JOGOSULTSAGOK (CEGID, FELHASZNALOID, LETILTOTTFUNKCIO) "
                                          "VALUES (0, ?, ?)"),
                           {id, JogJelszoModositas});
    tr.commit();
}

} // namespace

// The condition is appended right after "where ", so NemToroltFelhasznaloFeltetel must be a bare
// condition without that keyword.
TNyilvForras FelhasznaloListaForras()
{
    TNyilvForras f;
    f.Select = QStringLiteral("select ID, LOGINNAME, FULLNAME from FELHASZNALOK where ") + NemToroltFelhasznaloFeltetel;
    f.Lista = f.Select;
    f.KesobbiLista = f.Select;
    return f;
}

// Returns nothing for an id of 0 or below without asking the database, and also when the row no
// longer exists.
std::optional<TFelhasznaloAdat> FelhasznaloBetoltese(QSqlDatabase rendszer, int id)
{
    if (id <= 0)
        return std::nullopt;
    QSqlQuery q = LekerdezesFuttatas(
        rendszer, QStringLiteral("select ID, LOGINNAME, FULLNAME, BUILDNO from FELHASZNALOK where ID = ?"), {id});
    if (!q.next())
        return std::nullopt;
    TFelhasznaloAdat a;
    a.Id = q.value(0).toInt();
    a.LoginNev = q.value(1).toString();
    a.TeljesNev = q.value(2).toString();
    // Has to reach FelhasznaloMentese unchanged, as the update is checked against it.
    a.BuildNo = q.value(3).toInt();
    a.JelszoModosithat = JogosultsagEllenorzesCegFelhasznalo(rendszer, JogJelszoModositas, 0, a.Id, true);
    return a;
}

// The administrator may edit names and the right of others, new users (id 0) included, without
// giving a current password; on his own account he changes only the password and must give the
// current one. User 7 may edit user 7 but not user 8. The test for a positive login id keeps an id
// of 0 from matching a new user's 0.
TFelhasznaloSzerkesztes FelhasznaloSzerkesztes(int bejelentkezettId, int szerkesztettId)
{
    TFelhasznaloSzerkesztes sz;
    if (bejelentkezettId == RendszergazdaFelhasznaloId) {
        sz.Szabad = true;
        sz.NevekEsJog = szerkesztettId != RendszergazdaFelhasznaloId;
        sz.JelenlegiJelszo = szerkesztettId == RendszergazdaFelhasznaloId;
    } else {
        // Anybody else only his own password.
        sz.Szabad = bejelentkezettId > 0 && szerkesztettId == bejelentkezettId;
        sz.JelenlegiJelszo = true;
    }
    return sz;
}

// Returns the first error with the field it belongs to, or nothing if the input may be saved. It
// only reads from the database.
std::optional<TFelhasznaloHiba> FelhasznaloEllenorzes(QSqlDatabase rendszer, int bejelentkezettId,
                                                      const TFelhasznaloAdat& betoltott,
                                                      const TFelhasznaloBevitel& bevitel)
{
    const TFelhasznaloSzerkesztes sz = FelhasznaloSzerkesztes(bejelentkezettId, betoltott.Id);
    // Trimmed the same way as in the save, so a name made of blanks counts as empty and the
    // duplicate search sees the text that will be stored.
    const QString login = bevitel.LoginNev.trimmed();
    const QString teljes = bevitel.TeljesNev.trimmed();
    if (sz.NevekEsJog) {
        if (login.isEmpty())
            return TFelhasznaloHiba{FelhasznaloMezo::LoginNev,
                                    QStringLiteral("Kérem, adja meg a felhasználó bejelentkezési nevét!")};
        if (login.contains(TorolFelhasznaloJel, Qt::CaseInsensitive))
            return TFelhasznaloHiba{FelhasznaloMezo::LoginNev,
                                    QStringLiteral("A megadott felhasználónév nem megengedett!")};
        if (teljes.isEmpty())
            return TFelhasznaloHiba{
                FelhasznaloMezo::TeljesNev,
                QStringLiteral("Kérem, adja meg a felhasználó teljes nevét (vezeték- és keresztnév)!")};
        // Only the administrator's account bears the word as its name.
        if (teljes.toUpper() == kRendszergazdaSzo)
            return TFelhasznaloHiba{FelhasznaloMezo::TeljesNev,
                                    QStringLiteral("A teljes névhez nem adhatja meg a Rendszergazda szót!")};
    }
    // A new user has no stored password to compare with.
    if (sz.JelenlegiJelszo && betoltott.Id > 0) {
        bool van = false;
        const QString tarolt = TaroltJelszo(rendszer, betoltott.Id, van);
        // A vanished row is told by the save.
        if (van && JelszoOsszevetes(tarolt, bevitel.JelenlegiJelszo) == JelszoEgyezes::Nem)
            return TFelhasznaloHiba{FelhasznaloMezo::JelenlegiJelszo, HibasJelenlegiJelszoUzenet};
    }
    // Two empty fields are equal and pass: for an existing user that means keeping the stored
    // password.
    if (bevitel.Jelszo != bevitel.JelszoIsmet)
        return TFelhasznaloHiba{FelhasznaloMezo::Jelszo, QStringLiteral("A két jelszó mező tartalma nem egyezik!")};
    // The user's own row is left out, so an unchanged login name is no duplicate. lower() on both
    // sides makes "Anna" and "anna" the same name.
    if (sz.NevekEsJog
        && RekordokSzama(rendszer, QStringLiteral("ID"), QStringLiteral("FELHASZNALOK"),
                         QStringLiteral("ID <> ? and lower(LOGINNAME) = lower(?)"), {betoltott.Id, login})
               > 0)
        return TFelhasznaloHiba{FelhasznaloMezo::LoginNev,
                                QStringLiteral("Ilyen felhasználónév már szerepel a nyilvántartásban!")};
    return std::nullopt;
}

TFelhasznaloMentesEredmeny FelhasznaloMentese(QSqlDatabase rendszer, int bejelentkezettId,
                                              const TFelhasznaloAdat& betoltott, const TFelhasznaloBevitel& bevitel)
{
    const TFelhasznaloSzerkesztes sz = FelhasznaloSzerkesztes(bejelentkezettId, betoltott.Id);
    // Checked again here so that the save does not depend on the caller having respected the
    // editing rules.
    if (!sz.Szabad || (betoltott.Id == 0 && !sz.NevekEsJog))
        throw AdatbazisHiba(NincsJogosultsagUzenet);
    TFelhasznaloMentesEredmeny e;
    if (betoltott.Id == 0) {
        e.Id = BeszurasAzonositoval(
            rendszer, QStringLiteral("insert into FELHASZNALOK (LOGINNAME, PASSWORD, FULLNAME) values (?, ?, ?)"),
            {bevitel.LoginNev.trimmed(), SzovegErtek(TaroltForma(bevitel.Jelszo)), bevitel.TeljesNev.trimmed()});
    } else {
        // Both lists must grow in step, as the values are bound to the question marks by position.
        // Names and a new password give "LOGINNAME = ?, FULLNAME = ?, PASSWORD = ?" with three
        // values in that order.
        QStringList mezok;
        QVariantList ertekek;
        if (sz.NevekEsJog) {
            mezok << QStringLiteral("LOGINNAME = ?") << QStringLiteral("FULLNAME = ?");
            ertekek << bevitel.LoginNev.trimmed() << bevitel.TeljesNev.trimmed();
        }
        // Fields left empty keep the stored password.
        if (!bevitel.Jelszo.isEmpty()) {
            mezok << QStringLiteral("PASSWORD = ?");
            ertekek << TaroltForma(bevitel.Jelszo);
        }
        e.Eredmeny = VerzioEllenorzottModositas(rendszer, QStringLiteral("FELHASZNALOK"), betoltott.Id,
                                                betoltott.BuildNo, mezok.join(QStringLiteral(", ")), ertekek);
        // Nothing was updated, so the right to change the password must stay untouched too.
        if (e.Eredmeny != VerzioEredmeny::Mentve)
            return e;
        e.Id = betoltott.Id;
    }
    if (sz.NevekEsJog) {
        // The user row is already saved at this point. A failure here does not undo it but is
        // reported through JogMentve, so the caller can tell the two outcomes apart.
        try {
            JelszoModJogMentese(rendszer, e.Id, bevitel.JelszoModosithat);
        } catch (const AdatbazisHiba&) {
            e.JogMentve = false;
        }
    }
    return e;
}

// False means a refused id (the administrator or a value not above 0) or a failed commit. An id
// without a row is not treated as an error.
bool FelhasznaloTorlese(QSqlDatabase rendszer, int id)
{
    if (id == RendszergazdaFelhasznaloId || id <= 0)
        return false;
    AdatbazisTranzakcio tr(rendszer);
    LekerdezesFuttatas(rendszer, QStringLiteral("delete from FELHASZNALOK where ID = ?"), {id});
    // Removes the user's rows for every company, not just those with CEGID 0, in the same
    // transaction as the user, so no rights are left behind without their owner.
    LekerdezesFuttatas(rendszer, QStringLiteral("delete from JOGOSULTSAGOK where FELHASZNALOID = ?"), {id});
    return tr.commit();
}
