#include "invoice/szamlanyomtadat.h"

// First cut: the shapes only; the readings and texts follow.

QString SzamlaNyomtTablaNev(SzamlaNyomtTabla t)
{
    return t == SzamlaNyomtTabla::Tarolt ? QStringLiteral("zododo") : QStringLiteral("#tempszamla");
}

bool SzamlaNyomtTablaErtelmezes(const QString& nev, SzamlaNyomtTabla& t)
{
    if (nev.compare(u"zododo", Qt::CaseInsensitive) == 0) {
        t = SzamlaNyomtTabla::Tarolt;
        return true;
    }
    if (nev.compare(u"#tempszamla", Qt::CaseInsensitive) == 0) {
        t = SzamlaNyomtTabla::Munkamenet;
        return true;
    }
    return false;
}

TSzamlaNyomtBeallitasok SzamlaNyomtBeallitasokBetoltese(QSqlDatabase)
{
    return {};
}

QColor WindowsSzin(const QString&, QColor alap)
{
    return alap;
}

std::vector<TAfaBontasSor> AfaBontas(QSqlDatabase, SzamlaNyomtTabla, int)
{
    return {};
}

TSzamlaNyomtAdatok SzamlaNyomtAdatokBetoltese(QSqlDatabase, SzamlaNyomtTabla tabla, int id, bool minta)
{
    TSzamlaNyomtAdatok a;
    a.Id = id;
    a.Tabla = tabla;
    a.Minta = minta;
    return a;
}

QVariant FejErtek(const TSzamlaNyomtAdatok& a, const QString& mezo)
{
    return a.Fej && a.Fej->SorokSzama() > 0 ? a.Fej->Ertek(0, mezo) : QVariant();
}

QString GetSpecForditas(const TSzamlaNyomtAdatok&, int, const QString&)
{
    return {};
}

QString KettospontosFelirat(const QString& felirat)
{
    return felirat.contains(u':') ? felirat : felirat + u':';
}

int ZododoPeldanyszam(QSqlDatabase, const QString&, bool)
{
    return 1;
}

QString NyomtSzam(const Decimal& x, int tizedes)
{
    return SzamFormazas(tizedes, x);
}

QString KedvezmenyCellaSzoveg(const Decimal&)
{
    return {};
}

QString KedvezmenyFeliratSzoveg(const Decimal&, bool)
{
    return {};
}

QString AfaSorFelirat(const TSzamlaNyomtAdatok&, const TAfaBontasSor&)
{
    return {};
}

QString KerekitesSzoveg(const TSzamlaNyomtAdatok&)
{
    return {};
}

QString FizetendoSzoveg(const TSzamlaNyomtAdatok&)
{
    return {};
}

QString AfaTartalomSzoveg(const TSzamlaNyomtAdatok&)
{
    return {};
}

QString ArfolyamSzoveg(const TSzamlaNyomtAdatok&)
{
    return {};
}

QString BetuvelSzoveg(const TSzamlaNyomtAdatok&)
{
    return {};
}

void PeldanyszamMentes(QSqlDatabase, SzamlaNyomtTabla, int, int) {}
