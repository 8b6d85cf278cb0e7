/*
 * Binds the invoice side's routines to the hook structures through which ZododoFeladas calls out.
 * The connection overload of NavZododoFeladas makes a client and passes it to the client overload,
 * which takes the common hooks, adds the outage check and the timer start, and begins the run.
 */
#include "invoice/navfeladasszamla.h"

#include <utility>

#include "nav/adoszamellenorzes.h"
#include "nav/navnaplo.h"
#include "nav/navstatusz.h"

using namespace Qt::StringLiterals;

TNavSzamlaXmlHorgok NavSzamlaXmlAlapHorgok(QSqlDatabase db)
{
    TNavSzamlaXmlHorgok h;
    h.AdoszamDetekt = [db](QChar tipus, const QStringList& memo, const QString& orszag, bool mezokbol,
                           QString& euAdoszam, QString& adoszam) {
        // The hook lists the EU number before the domestic one, the routine the other way round.
        // Both are QString references, so a swap would compile and cross the two results.
        AdoszamDetektFromBox(db, tipus, memo.join(u'\n'), adoszam, euAdoszam, mezokbol, orszag);
    };
    h.CsopAdoszamDetekt = [](const QStringList& memo) { return CsopAdoszamDetektFromBox(memo.join(u'\n')); };
    return h;
}

TNavFeladasHorgok NavFeladasSzamlaHorgok(SzamlaPdfNyomtatas pdfNyomtatas)
{
    TNavFeladasHorgok h;
    // The document hooks are built anew for each invoice, on the connection the run passes in
    // rather than one fixed here.
    h.NavOnlineZododoXMLGenerate = [pdfNyomtatas](QSqlDatabase db, int zododoId, const QString& zododoSzam) {
        TNavSzamlaXmlHorgok xh = NavSzamlaXmlAlapHorgok(db);
        if (pdfNyomtatas)
            EszamlaHorgokBeallitasa(xh, db, pdfNyomtatas);
        const TNavSzamlaXml x = NavOnlineZododoXMLGenerate(db, zododoId, zododoSzam, xh);
        return TNavFeladasXml{x.Eredmeny, x.Dokumentum, x.EszamlaHash};
    };
    h.GetOrigBizonylatHivszam = [](QSqlDatabase db, const QString& hivatkozasiSzam, const QString& jelzo) {
        return GetOrigBizonylatHivszam(db, hivatkozasiSzam, jelzo);
    };
    h.NAVLOGBejegyzes = NAVLOGBejegyzes;
    return h;
}

void NavZododoFeladas(QSqlDatabase db, int zododoId, bool kenyszeritettKuldes,
                      const std::function<void()>& idozitoInditas, SzamlaPdfNyomtatas pdfNyomtatas)
{
    NavKliens kliens = NavKliensLetrehozas(db);
    NavZododoFeladas(kliens, zododoId, kenyszeritettKuldes, idozitoInditas, std::move(pdfNyomtatas));
}

void NavZododoFeladas(NavKliens& kliens, int zododoId, bool kenyszeritettKuldes,
                      const std::function<void()>& idozitoInditas, SzamlaPdfNyomtatas pdfNyomtatas)
{
    TNavFeladasHorgok h = NavFeladasSzamlaHorgok(std::move(pdfNyomtatas));
    // The journal of the company connection tells of an outage.
    h.NavlogSzerintUzemszunet = [db = kliens.db](const QString& muvelet) {
        // The lambda holds its own copy of the connection handle and does not depend on the client
        // reference.
        return NavlogSzerintUzemszunet(db, muvelet);
    };
    h.NavStatusTimerInditas = idozitoInditas;
    ZododoFeladas(kliens, zododoId, kenyszeritettKuldes, h);
}
