/*
 * Builds pieces of an SQL WHERE clause together with a readable Hungarian description of each. The
 * condition functions append to two lists supplied by the caller, one for SQL and one for text,
 * and run no query themselves. A criterion that does not restrict the result adds to neither list.
 * The remaining functions do use the connection they are given, to read a company setting or to
 * fill a check-list.
 */
#include "register/szureskozos.h"

#include "core/beallitasok.h"
#include "core/datumrutinok.h"

using namespace Qt::StringLiterals;

QString SzuroEgysegarFelirat(QSqlDatabase cegDb)
{
    // The stored text is trimmed before the comparison, so " 0 " still means net.
    const bool brutto = GetBeallitasKapcsolattal(cegDb, u"Bruttóár használat"_s, u"0"_s).trimmed() != u"0";
    return brutto ? EgysegarFeliratBrutto : EgysegarFeliratNetto;
}

int SzuresNevSzurmod(int mod)
{
    return mod == ZododoSzurmod::Torzsbol ? ZododoSzurmod::Pontosan : mod;
}

void SzuresAzonositoFeltetel(QStringList& feltetelek, QStringList& leiras, const QString& oszlop,
                             const QString& felirat, int id)
{
    // The piece opens with AND, so it has to follow another condition in the WHERE clause. With
    // k.id and 42 it reads "AND (k.id=42) ".
    feltetelek << u"AND ("_s + oszlop + u'=' + QString::number(id) + u") "_s;
    leiras << felirat + QString::number(id) + u","_s;
}

void SzuresTorzsFeltetel(QStringList& f, QStringList& l, bool idSzerint, int id, const QString& idOszlop,
                         const QString& idFelirat, const QString& nev, int mod, const QString& nevOszlop,
                         const QString& nevFelirat)
{
    // Mode 3 with id 42 gives the id condition alone; mode 3 with id 0 skips it and compares the
    // name as mode 1. With idSzerint both are added, and AND makes a row satisfy both.
    if (idSzerint || (mod == ZododoSzurmod::Torzsbol && id != 0))
        SzuresAzonositoFeltetel(f, l, idOszlop, idFelirat, id);
    if (idSzerint || id == 0)
        SzuresSzovegFeltetel(f, l, nev, nevFelirat, nevOszlop, SzuresNevSzurmod(mod));
}

void SzuresKiegyenlitesFeltetel(QStringList& f, QStringList& l, const QString& alias, const TKiegyenlitesAllapotok& k,
                                const QDate& ma, const QString& tartozasSzo)
{
    // Returning here also keeps rows that match none of the pieces below, such as those where a
    // NULL column makes the comparison unknown.
    if (k.Kiegyenlitett && k.Keskiegyenlitett && k.Kintlevoseg && k.LejartKintlevoseg && k.Tulfizetes)
        return;
    const QString mai = SQLDatum(ma);
    const QString a = alias + u'.';
    // Paid is compared with the payable amount, as the register's state text does: a cash
    // invoice rounded up is not overpaid by a payment between its gross and its payable.
    QString darabok;
    // Settlement on the due date itself counts as on time.
    if (k.Kiegyenlitett)
        darabok += u" ("_s + a + u"kiegyenlites is not null and "_s + a + u"kiegyenlites<="_s + a
                   + u"esedekesseg) OR"_s;
    if (k.Keskiegyenlitett)
        darabok += u" ("_s + a + u"kiegyenlites is not null and "_s + a + u"kiegyenlites>"_s + a + u"esedekesseg) OR"_s;
    // An invoice due on the day ma is not yet overdue. A paid sum equal to fizetendo stays here
    // while kiegyenlites is null: 1000 of 1000 is unsettled, 1001 is overpaid.
    if (k.Kintlevoseg)
        darabok += u" ("_s + a + u"kiegyenlites is null and "_s + a + u"kiegyenlitve<="_s + a + u"fizetendo and "_s + a
                   + u"esedekesseg>="_s + mai + u") OR"_s;
    if (k.LejartKintlevoseg)
        darabok += u" ("_s + a + u"kiegyenlites is null and "_s + a + u"kiegyenlitve<="_s + a + u"fizetendo and "_s + a
                   + u"esedekesseg<"_s + mai + u") OR"_s;
    if (k.Tulfizetes)
        darabok += u" ("_s + a + u"kiegyenlites is null and "_s + a + u"kiegyenlitve>"_s + a + u"fizetendo) OR"_s;
    if (darabok.isEmpty()) {
        // No payment state admitted: nothing can be listed (the dialogs never let this through).
        f << u" AND (1=0) "_s;
        l << u"kiegyenlítés szerint: egyik sem,"_s;
        return;
    }
    // Each piece ends in ") OR"; dropping three characters removes the last " OR" and keeps the
    // bracket. The outer brackets added next stop the ORs from loosening the other AND conditions.
    darabok.chop(3);
    f << u" AND ("_s + darabok + u") "_s;
    QString sor = u"kiegyenlítés szerint:"_s;
    if (k.Kiegyenlitett && k.Keskiegyenlitett)
        sor += u" kiegyenlített,"_s;
    else {
        if (k.Kiegyenlitett)
            sor += u" határidőn belül kiegyenlített,"_s;
        if (k.Keskiegyenlitett)
            sor += u" késedelmesen kiegyenlített,"_s;
    }
    if (k.Kintlevoseg && k.LejartKintlevoseg)
        sor += u' ' + tartozasSzo + u',';
    else {
        if (k.Kintlevoseg)
            sor += u" határidőn belüli "_s + tartozasSzo + u',';
        if (k.LejartKintlevoseg)
            sor += u" lejárt "_s + tartozasSzo + u',';
    }
    if (k.Tulfizetes)
        sor += u" túlfizetés,"_s;
    l << sor;
}

bool DevizanemSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb)
{
    // A pick here yields a name, while the two lists below yield an ID, so the conditions built
    // from them must compare different columns.
    return CsoportListaFeltoltes(db, u"DEVIZANEM"_s, QString(), u"MEGNEVEZES"_s, false, tomb, u"MEGNEVEZES"_s,
                                 u"MEGNEVEZES"_s);
}

bool BizonylatFizmodSzuroLista(QSqlDatabase db, TSzuresCsopArray& tomb)
{
    return CsoportListaFeltoltes(db, u"FIZMOD"_s, u"torolt is null"_s, u"MEGNEVEZES"_s, false, tomb, u"MEGNEVEZES"_s,
                                 u"ID"_s);
}

// tipus is the program's own letter.
bool BizonylatCsoportSzuroLista(QSqlDatabase db, QChar tipus, TSzuresCsopArray& tomb)
{
    return CsoportListaFeltoltes(db, u"CSOPORTOK"_s, u"tipus='"_s + tipus + u"' and torolt is null"_s, QString(), true,
                                 tomb, u"MEGNEVEZES"_s, u"ID"_s);
}
