/*
 * Builds report definitions and turns data values into printed text. A report takes bands and
 * groups, and a band takes elements; the calls that add a band or an element return a reference to
 * the stored object, so further settings can be chained onto it. Those references point into
 * vectors, so one is good only until the next item is added to the same vector. Nothing is laid
 * out here: the definition only holds positions, formatters and computations for later use.
 */
#include "core/report/riport.h"

#include <QDate>
#include <QDateTime>
#include <utility>

#include "core/decimal.h"
#include "core/report/riportadat.h"
#include "core/szamrutinok.h"

// The base class gets the text as UTF-8 bytes for what(), while the QString is kept as it is for
// showing to the user.
RiportHiba::RiportHiba(const QString& szoveg) : std::runtime_error(szoveg.toStdString()), m_szoveg(szoveg)
{}

// The sizes are listed upright and swapped at the end, so landscape A4 gives 297 by 210. A custom
// size is swapped too and must therefore be given upright.
QSizeF OldalBeallitas::Meret() const
{
    QSizeF allo;
    switch (Papir) {
    case PapirMeret::A4: allo = QSizeF(210, 297); break;
    case PapirMeret::A5: allo = QSizeF(148, 210); break;
    case PapirMeret::Letter: allo = QSizeF(215.9, 279.4); break;
    case PapirMeret::Egyedi: allo = EgyediMeret; break;
    }
    return Fekvo ? allo.transposed() : allo;
}

// Replaces weight and slant even when they are left out of the call, but leaves underlining as it
// was.
Elem& Elem::Font(const QString& csalad, double meret, bool felkover, bool dolt)
{
    Betu.Csalad = csalad;
    Betu.Meret = meret;
    Betu.Felkover = felkover;
    Betu.Dolt = dolt;
    return *this;
}

// A sum element starts as right and top; asking only for Qt::AlignVCenter then gives right and
// centred, because the missing half is taken from the current value.
Elem& Elem::Igazit(Qt::Alignment a)
{
    // A horizontal-only alignment keeps the vertical part, and the other way round.
    if (!(a & Qt::AlignHorizontal_Mask))
        a |= Igazitas & Qt::AlignHorizontal_Mask;
    if (!(a & Qt::AlignVertical_Mask))
        a |= Igazitas & Qt::AlignVertical_Mask;
    Igazitas = a;
    return *this;
}

// Wrapping is turned on in either case; the argument decides only whether the element may grow
// with the text.
Elem& Elem::Tordel(bool nyujthato)
{
    Tordeles = true;
    Nyujthato = nyujthato;
    return *this;
}

Elem& Elem::Formaz(RiportFormazo f)
{
    Formazo = std::move(f);
    return *this;
}

Elem& Elem::Neve(const QString& nev)
{
    Nev = nev;
    return *this;
}

// Arguments left out go back to 0.75 points and a single line instead of keeping earlier values.
// The pen colour is not touched.
Elem& Elem::Tolla(TollStilus t, double vastagsag, VonalFajta fajta)
{
    Toll = t;
    TollVastagsag = vastagsag;
    Fajta = fajta;
    return *this;
}

namespace {

// The reference is taken after the move into the vector, so callers fill in the stored element and
// not the local one.
Elem& Uj(Sav& s, ElemTipus tipus, const QRectF& hely)
{
    Elem e;
    e.Tipus = tipus;
    e.Hely = hely;
    s.Elemek.push_back(std::move(e));
    return s.Elemek.back();
}

} // namespace

Elem& Sav::Szoveg(const QRectF& hely, const QString& szoveg)
{
    Elem& e = Uj(*this, ElemTipus::Szoveg, hely);
    e.Szoveg = szoveg;
    return e;
}

Elem& Sav::Mezo(const QRectF& hely, const QString& mezo, RiportFormazo formazo)
{
    Elem& e = Uj(*this, ElemTipus::Mezo, hely);
    e.Mezo = mezo;
    e.Formazo = std::move(formazo);
    return e;
}

// Uses the same element type as a plain field; the filled computation and the empty field name set
// it apart.
Elem& Sav::Szamitott(const QRectF& hely, RiportSzamitas szamitas, RiportFormazo formazo)
{
    Elem& e = Uj(*this, ElemTipus::Mezo, hely);
    e.Szamitas = std::move(szamitas);
    e.Formazo = std::move(formazo);
    return e;
}

Elem& Sav::Rendszer(const QRectF& hely, RendszerErtek ertek)
{
    Elem& e = Uj(*this, ElemTipus::Rendszer, hely);
    e.Rendszer = ertek;
    return e;
}

Elem& Sav::Osszeg(const QRectF& hely, const QString& mezo, RiportFormazo formazo)
{
    Elem& e = Uj(*this, ElemTipus::Osszeg, hely);
    e.Mezo = mezo;
    e.Formazo = std::move(formazo);
    // Amounts line up on the right by default; a later Igazit call can change it.
    e.Igazitas = Qt::AlignRight | Qt::AlignTop;
    return e;
}

Elem& Sav::Vonal(const QRectF& hely, VonalPozicio pozicio)
{
    Elem& e = Uj(*this, ElemTipus::Vonal, hely);
    e.Pozicio = pozicio;
    return e;
}

Elem& Sav::Keret(const QRectF& hely, QColor kitoltes)
{
    Elem& e = Uj(*this, ElemTipus::Keret, hely);
    e.Kitoltes = kitoltes;
    return e;
}

Elem& Sav::Kep(const QRectF& hely, const QImage& kep, KepIgazitas mod)
{
    Elem& e = Uj(*this, ElemTipus::Kep, hely);
    e.Kep = kep;
    e.KepMod = mod;
    return e;
}

Elem& Sav::RichText(const QRectF& hely, const QString& html)
{
    Elem& e = Uj(*this, ElemTipus::RichText, hely);
    e.Szoveg = html;
    return e;
}

// The function wins over the field name when both are set. A null value and an empty text give the
// same key, so no new group starts between them.
QString Csoport::Kulcs(const RiportAdatforras& adat, int sor) const
{
    if (Torespont)
        return Torespont(adat, sor);
    return adat.Ertek(sor, TorespontMezo).toString();
}

Sav& Riport::SavHozzaadas(SavTipus tipus, double magassag, int csoport)
{
    Sav s;
    s.Tipus = tipus;
    s.Magassag = magassag;
    s.Csoport = csoport;
    Savok.push_back(std::move(s));
    return Savok.back();
}

// The returned index is what a group band stores in its Csoport member.
int Riport::CsoportHozzaadas(Csoport csoport)
{
    Csoportok.push_back(std::move(csoport));
    return static_cast<int>(Csoportok.size()) - 1;
}

Elem* Riport::ElemKeres(const QString& nev)
{
    for (Sav& s : Savok) {
        for (Elem& e : s.Elemek) {
            // Unnamed elements are skipped first, so searching for an empty name finds nothing.
            if (!e.Nev.isEmpty() && e.Nev.compare(nev, Qt::CaseInsensitive) == 0)
                return &e;
        }
    }
    return nullptr;
}

QString RiportErtekSzoveg(const QVariant& ertek)
{
    if (!ertek.isValid() || ertek.isNull())
        return QString();
    // Decimal is tested ahead of the switch because its type id is assigned at run time and cannot
    // be a case label.
    if (ertek.userType() == qMetaTypeId<Decimal>()) {
        QString s = ertek.value<Decimal>().ToString();
        s.replace(u'.', u',');
        return s;
    }
    switch (ertek.typeId()) {
    case QMetaType::QDate: return ertek.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    case QMetaType::QDateTime: return ertek.toDateTime().toString(QStringLiteral("yyyy.MM.dd. hh:mm"));
    // Other types use Qt's own text, so a double of 1.5 keeps its point.
    default: return ertek.toString();
    }
}

// A missing value prints as blank and not as zero. The decimals are copied into the returned
// function, which can outlive this call.
RiportFormazo SzamFormazo(int tizedes)
{
    return [tizedes](const QVariant& v) {
        if (!v.isValid() || v.isNull())
            return QString();
        return SzamFormazas(tizedes, Decimal::FromVariant(v));
    };
}
