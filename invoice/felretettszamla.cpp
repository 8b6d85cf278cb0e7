/*
 * Lists the parked invoice drafts, deletes them, and decides whether a draft may be printed as a
 * sample, chosen or reopened. A draft is a zododo row with tipusinfo 'F', and the list, the delete
 * and the reopening check each repeat that condition, since another user may issue or delete the
 * row in the meantime. The checks stop at the first refusal.
 */
#include "invoice/felretettszamla.h"

#include <QSqlQuery>

#include "core/beallitasok.h"
#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "core/uzenet.h"

using namespace Qt::Literals::StringLiterals;

TNyilvForras FelretettZododoForras(int foDevizaTizedes)
{
    // The number becomes part of the SQL text, held between 0 and 8: with 2, an amount of
    // 39109.876464 is listed as 39109.88.
    const QString d = QString::number(qBound(0, foDevizaTizedes, 8));
    const QString select
        = u"select sz.id, sz.ugyfelid, sz.ugyfelnev, to_char(sz.kelt, 'YYYY.MM.DD.') kelt, to_char(sz.teljesites, "
          u"'YYYY.MM.DD.') teljesites, to_char(sz.esedekesseg, 'YYYY.MM.DD.') esedekesseg, sz.devizanem, "
          "round(sz.arfolyam, 4) arfolyam, sz.felhasznalonev, sz.buildno, sz.tizedesbeallitasok, sz.netto, sz.afa, "
          "sz.brutto, "
          "sz.fizetendo, round(sz.netto*sz.arfolyam, "_s
          + d + u") as nettobase, round(sz.afa*sz.arfolyam, "_s + d + u") as afabase, round(sz.brutto*sz.arfolyam, "_s
          + d
          + u") as bruttobase, (select f.megnevezes from fizmod f where f.id=sz.fizmodkod) fizetesimod, "
            "sz.fizmodnyomt, (select cs.megnevezes from csoportok cs where cs.id=sz.csoport1) csoport1nev "
            "from zododo sz where sz.tipusinfo='F'"_s;
    return {select, select, select};
}

bool FelretettZododoTorles(QSqlDatabase db, int id)
{
    try {
        AdatbazisTranzakcio tr(db);
        // Only a draft: the id of a row that has been issued meanwhile deletes nothing.
        QSqlQuery q = LekerdezesFuttatas(db, u"delete from zododo where id = ? and tipusinfo = 'F'"_s, {id});
        // Lines and address go only if the head row was really deleted as a draft; otherwise an
        // issued invoice would lose its lines.
        if (q.numRowsAffected() == 1) {
            LekerdezesFuttatas(db, u"delete from zododotetel where fejid = ?"_s, {id});
            LekerdezesFuttatas(db, u"delete from cimbontas where fejtipus = 'S' and fejid = ?"_s, {id});
        }
        tr.commit();
        // Reached also when no row matched, so true means that no database error occurred.
        return true;
    } catch (const AdatbazisHiba&) {
        FigyelmeztetoUzenet(FelretettTorlesHibaUzenet);
        return false;
    }
}

bool FelretettTorles(QSqlDatabase db, int id, const QString& keszito)
{
    // The right is asked before the question, so a user without it never sees the question; No is
    // the default answer.
    if (!SajatBizonylatJogosultsag(JogSajatTorles, keszito, false))
        return false;
    if (!IgenNemKerdes(u"Kérdés"_s, FelretettTorlesKerdes, AlapValasz::Nem))
        return false;
    return FelretettZododoTorles(db, id);
}

bool FelretettMintaEllenorzes(QSqlDatabase db, int id, const QString& keszito, const QString& ugyfelnev)
{
    if (!JogosultsagEllenorzes(u"ZODODO_ELOKEP"_s))
        return false;
    if (!SajatBizonylatJogosultsag(JogSajatMegtekintes, keszito, false))
        return false;
    // Judged by the name passed in, not by the stored row; a name of spaces counts as none.
    if (ugyfelnev.trimmed().isEmpty()) {
        FigyelmeztetoUzenet(FelretettNincsPartnerUzenet);
        return false;
    }
    if (RekordokSzama(db, u"id"_s, u"zododotetel"_s, u"fejid = ?"_s, {id}) == 0) {
        FigyelmeztetoUzenet(FelretettNincsTetelUzenet);
        return false;
    }
    return true;
}

bool FelretettKivalasztasEllenorzes(const QString& keszito)
{
    // Continuing a draft edits it and issues it, so the edit right is asked too.
    return SajatBizonylatJogosultsag(JogSajatMegtekintes, keszito, false)
           && SajatBizonylatJogosultsag(JogSajatSzerkesztes, keszito, false);
}

bool FelretettFolytatasEllenorzes(QSqlDatabase db, int id)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, u"select tizedesbeallitasok, devizanem from zododo where id = ? and tipusinfo = 'F'"_s, {id});
    // No row means the draft was deleted or is no longer of type 'F'; both give the same warning.
    if (!q.next()) {
        FigyelmeztetoUzenet(FelretettTorolveUzenet);
        return false;
    }
    return BizonylatTizedesEllenorzes(db, q.value(0).toString(), q.value(1).toString(), false);
}
