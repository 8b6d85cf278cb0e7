#pragma once
// The printed lists of the partner and product registers (a simple portrait and a detailed
// landscape layout each) and the partners' address labels, on the report layer. The options
// are kept per user in the "Nyomtatás" section; the layouts take the rows as the register
// lists them.
#include <QColor>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>

#include "core/report/riport.h"
#include "core/report/riportadat.h"

class TNyilvModell;

// The rows of a register's model in its current order (the model must outlive the source).
class NyilvModellAdatforras : public RiportAdatforras {
public:
    explicit NyilvModellAdatforras(const TNyilvModell& modell) : m_modell(modell) {}
    int SorokSzama() const override;
    QVariant Ertek(int sor, const QString& mezo) const override;

private:
    const TNyilvModell& m_modell;
};

// One row of another source (the source must outlive it).
class SorAdatforras : public RiportAdatforras {
public:
    SorAdatforras(const RiportAdatforras& forras, int sor) : m_forras(forras), m_sor(sor) {}
    int SorokSzama() const override { return m_sor >= 0 && m_sor < m_forras.SorokSzama() ? 1 : 0; }
    QVariant Ertek(int sor, const QString& mezo) const override
    {
        return sor == 0 ? m_forras.Ertek(m_sor, mezo) : QVariant();
    }

private:
    const RiportAdatforras& m_forras;
    int m_sor;
};

// What the title band of both lists shows besides the options.
struct ListaFejAdatok {
    QString Sor1; // company setting "Lista 1.sor"
    QString Sor2; // company setting "Lista 2.sor"
    bool Szurt = false;
    QStringList SzuresLeiras;
    QColor Satirozas = QColor(0xDC, 0xDC, 0xDC);
    QString Betutipus = QStringLiteral("Arial");
};

// The heading lines from the company settings (empty when not set). Throws AdatbazisHiba.
void ListaFejlecSorok(ListaFejAdatok& fej);

// The options both lists have.
struct ListaOpciok {
    bool Reszletes = false; // layout 2, landscape
    bool Datum = true;
    bool Racsozas = false;
    bool Satirozas = true;
};

struct PartnerListaOpciok : ListaOpciok {
    bool AzonosCimRejt = true;

    static PartnerListaOpciok Betoltes();
    void Mentes() const;
};

struct TermekListaOpciok : ListaOpciok {
    int ArKategoria = 0; // 0..2

    static TermekListaOpciok Betoltes();
    void Mentes() const;
};

// What the product list needs from the company and the program.
struct TermekListaAdatok {
    bool Termekkod = false; // company setting "Termékkód rögzítése" = "1"
    bool Vtsz = false;      // company setting "VTSZ rögzítése" = "1"
    QString DevizaNev;      // the home currency's name
    int Tizedes = 2;        // decimals of its unit prices
    std::array<QString, 3> KategoriaNevek{QStringLiteral("1. egységár"), QStringLiteral("2. egységár"),
                                          QStringLiteral("3. egységár")};
};

// The price category names and the two column switches from the company settings. Throws
// AdatbazisHiba.
void TermekListaBeallitasok(TermekListaAdatok& adatok);

// "<postcode> <city>, <street>", empty when nothing but the comma would print.
QString ListaCim(const QString& irsz, const QString& varos, const QString& cim);
// The detailed partner list's phone and fax text ("Tel/Fax: ...", "Tel: ... Fax: ...").
QString TelefonFaxSzoveg(const QString& telefon, const QString& fax);

Riport PartnerListaRiport(const PartnerListaOpciok& o, const ListaFejAdatok& fej,
                          std::shared_ptr<const RiportAdatforras> adat);
Riport TermekListaRiport(const TermekListaOpciok& o, const ListaFejAdatok& fej, const TermekListaAdatok& t,
                         std::shared_ptr<const RiportAdatforras> adat);

// --- address labels --------------------------------------------------------------------

struct EtikettBeallitas {
    double LapSzelesseg = 210; // mm
    double LapHosszusag = 297;
    double LapMargoFelso = 0, LapMargoAlso = 0, LapMargoBal = 0, LapMargoJobb = 0;
    int Oszlopok = 3;
    int Sorok = 8;
    double MargoFelso = 6, MargoAlso = 6, MargoBal = 6, MargoJobb = 6; // inside a label
    int ElsoOszlop = 1;
    int ElsoSor = 1;
    QString Betutipus = QStringLiteral("Arial");
    int Betumeret = 10;
    bool NagyBetus = false;

    static EtikettBeallitas Betoltes();
    void Mentes() const;
    // A sheet whose length leaves nothing between the top and bottom margins loses both.
    void MargoIgazitas();
};

// The lines of one partner's label: the name, then the address in the order of the country.
QString EtikettSzoveg(const RiportAdatforras& adat, int sor, const QString& alapOrszag, bool nagyBetus);
// A label's height: the printable length shared by the rows, never more in all than it.
double EtikettMagassag(const EtikettBeallitas& b);
// The label sheets of the rows: positions before the first one stay empty.
Riport EtikettRiport(const EtikettBeallitas& b, const RiportAdatforras& adat, const QString& alapOrszag);
