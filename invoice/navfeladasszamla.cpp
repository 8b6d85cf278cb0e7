#include "invoice/navfeladasszamla.h"

#include "invoice/szamlamentes.h"
#include "nav/adoszamellenorzes.h"

using namespace Qt::StringLiterals;

TNavSzamlaXmlHorgok NavSzamlaXmlAlapHorgok(QSqlDatabase db)
{
    TNavSzamlaXmlHorgok h;
    h.AdoszamDetekt = [db](QChar tipus, const QStringList& memo, const QString& orszag, bool mezokbol,
                           QString& euAdoszam, QString& adoszam) {
        AdoszamDetektFromBox(db, tipus, memo.join(u'\n'), adoszam, euAdoszam, mezokbol, orszag);
    };
    h.CsopAdoszamDetekt = [](const QStringList& memo) { return CsopAdoszamDetektFromBox(memo.join(u'\n')); };
    return h;
}

TNavFeladasHorgok NavFeladasSzamlaHorgok()
{
    TNavFeladasHorgok h;
    h.NavOnlineZododoXMLGenerate = [](QSqlDatabase db, int zododoId, const QString& zododoSzam) {
        const TNavSzamlaXml x = NavOnlineZododoXMLGenerate(db, zododoId, zododoSzam, NavSzamlaXmlAlapHorgok(db));
        return TNavFeladasXml{x.Eredmeny, x.Dokumentum, x.EszamlaHash};
    };
    h.GetOrigBizonylatHivszam = [](QSqlDatabase db, const QString& hivatkozasiSzam, const QString& jelzo) {
        return GetOrigBizonylatHivszam(db, hivatkozasiSzam, jelzo);
    };
    h.NAVLOGBejegyzes = NAVLOGBejegyzes;
    return h;
}

void NavZododoFeladas(QSqlDatabase db, int zododoId, bool kenyszeritettKuldes,
                      const std::function<void()>& idozitoInditas)
{
    NavKliens kliens = NavKliensLetrehozas(db);
    TNavFeladasHorgok h = NavFeladasSzamlaHorgok();
    h.NavStatusTimerInditas = idozitoInditas;
    ZododoFeladas(kliens, zododoId, kenyszeritettKuldes, h);
}
