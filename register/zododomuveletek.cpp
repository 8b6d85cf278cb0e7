/*
 * Decides whether the user may run an operation on a registered invoice, and holds the database
 * steps, decisions and texts behind several of them: deleting a manual invoice, changing its
 * group, marking it as sent, partner labels and batch printing or PDF export. A permission is a
 * short list of checks run in order until one refuses. The group change and the bulk sent marking
 * raise buildno, and the deletion compares that number under a row lock to notice changes made by
 * others. For the sent marking and the labels, invoice id 0 means every invoice in the register's
 * temporary table, which has to be filled beforehand.
 */
#include "register/zododomuveletek.h"

#include <QSqlQuery>
#include <QStringList>
#include <initializer_list>

#include "core/jogosultsag.h"
#include "core/lekerdezes.h"
#include "core/rekordlekerdezes.h"
#include "invoice/szamlaemail.h"
#include "register/zododonyilv.h"

namespace {

// One check of an action: a function right, an own-document right on the creator, or the
// right to issue a new invoice.
struct Lepes {
    // Jog passes the code alone, Sajat passes it with the invoice's creator, and UjZododo uses
    // neither.
    enum Fajta { Jog, Sajat, UjZododo } fajta;
    // Stays empty for UjZododo, which does not read it.
    const char* kod = "";
};

// Runs the checks in the order given and stops at the first refusal, so later ones are not called.
// The order in the caller's list therefore decides which check gets to refuse.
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

// G marks a machine invoice and K a manual one, and the same operation can need different rights
// for the two. Where the kind is tested, any other letter is refused. UjKezi, Felretett,
// ZododobolSzallito, KapcsolodoSzallito and PartnerAdatlap do not look at the kind at all.
bool ZododoMuveletJogosultsag(ZododoMuvelet muvelet, QChar tipusInfo, const QString& keszito)
{
    const bool gepi = tipusInfo == u'G';
    const bool kezi = tipusInfo == u'K';
    // The one right that covers manual invoices, shared by correction, storno, copying and
    // creation.
    const Lepes kezelese{Lepes::Jog, "KEZIZODODO_KEZELESE"};
    switch (muvelet) {
    case ZododoMuvelet::Helyesbites:
        // Has to come before the choice below, which would treat an unknown kind as manual.
        if (!gepi && !kezi)
            return false;
        return Futtatas({{Lepes::Sajat, "USER_OWNEDIT"}, gepi ? Lepes{Lepes::Jog, "ZODODO_HELYESBIT"} : kezelese},
                        keszito);
    case ZododoMuvelet::Storno:
        if (gepi)
            return Futtatas(
                {{Lepes::Sajat, "USER_OWNDELETE"}, {Lepes::Jog, "ZODODO_STORNO"}, {Lepes::Sajat, "USER_OWNEDIT"}},
                keszito);
        // The kind is tested first, so no right is checked for an invoice that is neither machine
        // nor manual.
        return kezi && Futtatas({{Lepes::Sajat, "USER_OWNDELETE"}, kezelese}, keszito);
    case ZododoMuvelet::Masolas:
        // Copying a machine invoice also needs the right to issue a new one; for a manual invoice
        // the manual handling right takes its place.
        if (gepi)
            return Futtatas({{Lepes::Sajat, "USER_OWNVIEW"}, {Lepes::Jog, "ZODODO_ELOKEP"}, {Lepes::UjZododo}},
                            keszito);
        return kezi && Futtatas({{Lepes::Sajat, "USER_OWNVIEW"}, kezelese}, keszito);
    case ZododoMuvelet::Beszamitas:
        return gepi && Futtatas({{Lepes::Jog, "ZODODO_BESZAMIT"}, {Lepes::Sajat, "USER_OWNVIEW"}}, keszito);
    case ZododoMuvelet::Elokep:
        return gepi && Futtatas({{Lepes::Jog, "ZODODO_ELOKEP"}, {Lepes::Sajat, "USER_OWNVIEW"}}, keszito);
    // No own-document check is in this list, so the creator has no effect on the answer.
    case ZododoMuvelet::UjKezi: return Futtatas({kezelese}, keszito);
    case ZododoMuvelet::Felretett: return Futtatas({{Lepes::UjZododo}}, keszito);
    case ZododoMuvelet::ZododobolSzallito:
        return Futtatas({{Lepes::Jog, "SZALLITOLEVEL_UJ"}, {Lepes::Sajat, "USER_OWNVIEW"}}, keszito);
    case ZododoMuvelet::KapcsolodoSzallito: return Futtatas({{Lepes::Jog, "SZALLITOLEVEL_BELEP"}}, keszito);
    case ZododoMuvelet::PartnerAdatlap: return Futtatas({{Lepes::Jog, "PARTNER_MEGTEKINT"}}, keszito);
    case ZododoMuvelet::CsoportModositas:
        return gepi && Futtatas({{Lepes::Jog, "ZODODOCSOP_MODOSITAS"}, {Lepes::Sajat, "USER_OWNEDIT"}}, keszito);
    }
    // Reached only by a value outside the listed operations, which is refused.
    return false;
}

// Deletes a manual invoice with its items and related rows in one transaction. buildNo is the
// number the caller read earlier. If the caller read 4 and a group change has since raised it to
// 5, the answer is Valtozott. The same answer comes when the row is gone or is not manual. Both
// early returns happen before anything has been deleted.
KeziTorlesEredmeny KeziZododoTorles(QSqlDatabase db, int zododoId, int buildNo)
{
    // Has to start before the locking select, because the row lock lasts only as long as the
    // transaction.
    AdatbazisTranzakcio tr(db);
    // The settlement save locks the same row first, so the count below cannot go stale.
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select buildno from zododo where id = ? and tipusinfo = 'K' for update"), {zododoId});
    if (!q.next() || q.value(0).toInt() != buildNo)
        return KeziTorlesEredmeny::Valtozott;
    // The K condition limits the count to payments that belong to manual invoices.
    q = LekerdezesFuttatas(
        db, QStringLiteral("select count(*) from penzmozgasok where zododotipus = 'K' and zododoid = ?"), {zododoId});
    if (q.next() && q.value(0).toLongLong() > 0)
        return KeziTorlesEredmeny::VanKiegyenlites;
    LekerdezesFuttatas(db, QStringLiteral("delete from zododo where id = ?"), {zododoId});
    LekerdezesFuttatas(db, QStringLiteral("delete from zododotetel where fejid = ?"), {zododoId});
    // The fejtipus condition is needed because fejid alone does not tell which kind of document a
    // row belongs to.
    LekerdezesFuttatas(db, QStringLiteral("delete from cimbontas where fejtipus = 'S' and fejid = ?"), {zododoId});
    LekerdezesFuttatas(db, QStringLiteral("delete from penzmozgasok where zododotipus = 'K' and zododoid = ?"),
                       {zododoId});
    // The deletions take effect together here, and the row lock is released.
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

// Builds the distinct product ids in ascending order, then a bar and a caption. Products 45 and 12
// on invoice AB-1 give "12,45|AB-1 számla". Lines without a positive product id are left out.
QString ZododoTermekIdLista(QSqlDatabase db, int zododoId, const QString& zododoSzam)
{
    QSqlQuery q = LekerdezesFuttatas(
        db, QStringLiteral("select distinct termekid from zododotetel where fejid = ? and termekid > 0 order by 1"),
        {zododoId});
    QStringList idk;
    while (q.next())
        idk << QString::number(q.value(0).toInt());
    // With no product the result is an empty string, not a caption with an empty id list before
    // it.
    if (idk.isEmpty())
        return {};
    return idk.join(u',') + u'|' + zododoSzam + QStringLiteral(" számla");
}

// Lists the groups of type K by name, as id and name pairs. The second condition names the group
// now set on the invoice. Its [paramid] mark is not SQL and no value is bound below, so the text
// must come back from CsoportSzuresSQL with the mark already replaced.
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

// A missing invoice and an invoice without a group both give 0.
int AdatmodCsoport(QSqlDatabase db, int zododoId)
{
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select csoport1 from zododo where id = ?"), {zododoId});
    return q.next() ? q.value(0).toInt() : 0;
}

// Raising buildno makes a deletion that still holds the older number stop with Valtozott.
void AdatmodMentes(QSqlDatabase db, int zododoId, int csoportId)
{
    LekerdezesFuttatas(db, QStringLiteral("update zododo set buildno = buildno + 1, csoport1 = ? where id = ?"),
                       {csoportId, zododoId});
}

// A non-zero id marks that one invoice. With 0 the update runs over the ids in the temporary table
// and touches only machine invoices, passing over manual ones without a message.
void Kikuldveallitas(QSqlDatabase db, int zododoId, bool kikuldve)
{
    if (zododoId != 0) {
        SzamlaKikuldveJeloles(db, zododoId, kikuldve);
        return;
    }
    // The table name is put into the text because SQL cannot bind names. The sent state is stored
    // as T, and withdrawing it writes a typed null, which becomes SQL NULL.
    LekerdezesFuttatas(db,
                       QStringLiteral("update zododo set kikuldve=?, buildno=buildno+1 where (id in (select id "
                                      "from %1)) and (tipusinfo='G')")
                           .arg(TempTablaNev(ZododonyilvTempTabla)),
                       {kikuldve ? QVariant(QStringLiteral("T")) : QVariant(QMetaType::fromType<QString>())});
}

QString KikuldveKeziUzenet()
{
    return QStringLiteral("Kézi számla esetén ez a funkció nem elérhető!");
}

QString KikuldveHibaUzenet(bool visszavonas)
{
    return visszavonas ? QStringLiteral("Nem sikerült a számlát kiküldött állapotát visszavonni, próbálja újra!")
                       : QStringLiteral("Nem sikerült a számlát kiküldött állapotra állítani, próbálja újra!");
}

// Selects partners through an "in" condition, so a partner with several invoices appears once.
// Invoices whose partner is not in ugyfel add nothing. The temporary table is read for a single
// invoice too, so that invoice has to be in it.
QList<TEtikettPartner> ZododoEtikettPartnerek(QSqlDatabase db, int zododoId)
{
    QString sql = QStringLiteral("select u.id, u.posnev, u.posorszag, u.posirsz, u.posvaros, u.poscim from ugyfel u "
                                 "where u.id in (select sz.ugyfelid from %1 sz")
                      .arg(TempTablaNev(ZododonyilvTempTabla));
    QVariantList ertekek;
    // The condition goes inside the subselect, whose bracket is closed only afterwards. The value
    // is added together with its placeholder, so their numbers match in both cases.
    if (zododoId != 0) {
        sql += QStringLiteral(" where sz.id = ?");
        ertekek << zododoId;
    }
    sql += QStringLiteral(") order by u.posnev");
    QSqlQuery q = LekerdezesFuttatas(db, sql, ertekek);
    QList<TEtikettPartner> l;
    while (q.next())
        l << TEtikettPartner{q.value(0).toInt(),    q.value(1).toString(), q.value(2).toString(),
                             q.value(3).toString(), q.value(4).toString(), q.value(5).toString()};
    return l;
}

QString EtikettNincsAdatUzenet()
{
    return QStringLiteral("Az etikett nyomtatáshoz nincs elérhető adat! Etikett csak olyan partnernek nyomtatható, "
                          "aki szerepel a partnernyilvántartásban!");
}

// Decides what a batch run does with one row. The order matters: a manual invoice is skipped
// before the creator is compared, so it does not count as another user's. Names are compared
// without outer spaces or case, so creator "user1 " matches login "USER1".
KotegeltLepes KotegeltSorLepes(bool pdf, const QString& tipusInfo, const QString& keszito, bool sajatMegtekintes,
                               const QString& login, const QString& eszamlaFajl)
{
    if (tipusInfo.trimmed() != u"G")
        return KotegeltLepes::Kihagy;
    if (!sajatMegtekintes && keszito.trimmed().toUpper() != login.trimmed().toUpper())
        return KotegeltLepes::MasFelhasznalo;
    if (!pdf)
        return KotegeltLepes::Nyomtatas;
    const QString fajl = eszamlaFajl.trimmed();
    // This word stands in the file field while an e-invoice is still pending, so it must be tested
    // before the field is taken for a file. Any other text leads to a download, and an empty field
    // to the same step as printing.
    if (fajl == u"ELECTRONIC")
        return KotegeltLepes::FuggoEszamla;
    return fajl.isEmpty() ? KotegeltLepes::Nyomtatas : KotegeltLepes::Letoltes;
}

// The verb, the folder and the closing hint all switch on pdf; the folder is ignored when
// printing. Each choice needs its brackets, because + binds more tightly than the conditional
// operator.
QString KotegeltKerdes(bool pdf, const QString& mappa)
{
    return QStringLiteral("Biztosan szeretné ")
           + (pdf ? QStringLiteral("PDF-be menteni") : QStringLiteral("kinyomtatni"))
           + QStringLiteral(" a táblázatban látható gépi számlákat")
           + (pdf ? QStringLiteral(" ebbe a mappába: ") + mappa : QString())
           + QStringLiteral("?\n(Az Igen gombra kattintva azonnal indul ")
           + (pdf ? QStringLiteral("az exportálás") : QStringLiteral("a nyomtatás")) + QStringLiteral("!)");
}

// Starts with a closing sentence and adds a bullet for each problem met. A PDF failure hides the
// note on pending e-invoices, so with all flags set there are two bullets, not three.
QString KotegeltZarouzenet(bool pdf, bool masFelhasznalo, bool pdfHiba, bool fuggoEszamla)
{
    QString s = QStringLiteral("A számlák ") + (pdf ? QStringLiteral("exportálása") : QStringLiteral("nyomtatása"))
                + QStringLiteral(" befejeződött!");
    QStringList pontok;
    if (masFelhasznalo)
        pontok << QStringLiteral("- Jogosultsági okok miatt csak az Ön által kiállított számlák érintettek!");
    if (pdfHiba)
        pontok << QStringLiteral("- Egyes számlák PDF exportálása/letöltése nem sikerült, próbálja újra!");
    else if (fuggoEszamla)
        pontok << QStringLiteral("- A feltöltésre váró e-számlák PDF előképe még nem elérhető!");
    // The blank line is added only when bullets follow, so a run without problems ends with the
    // single sentence.
    if (!pontok.isEmpty())
        s += QStringLiteral("\n\n") + pontok.join(u'\n');
    return s;
}
