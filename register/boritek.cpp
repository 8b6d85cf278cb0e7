/*
 * Works out how an envelope is printed: its size and layout, the sender block, the addressee and
 * the finished Riport. Stored choices are turned into a TBoritekBeallitas on loading, while the
 * sender lines, the logo and the addressee are read from the database by separate functions.
 * BoritekRiport gets all of these as arguments and reads neither the settings nor the database
 * itself. The size table serves both the choices and the layout, and its first entry stands in for
 * an unknown code. The addressee is searched in steps, from the partner through the split address
 * to the invoice's own text.
 */
#include "register/boritek.h"

#include <QSqlQuery>

#include "core/beallitasok.h"
#include "core/cimbontas.h"
#include "core/lekerdezes.h"
#include "core/regbeallitas.h"
#include "core/report/riportadat.h"

namespace {

const QString kSzakasz = QStringLiteral("Beállítások");
// Used for the page margins in BoritekRiport and subtracted again in BoritekElrendezes, so the
// page and the band stay in step when it changes.
constexpr double kMargo = 15;
// the logo box
constexpr double kLogoSzel = 50;
// Also decides where the sender text starts under a visible logo: 20 + 1 = 21 mm from the top of
// the band.
constexpr double kLogoMag = 20;
// pixels per mm at 96 per inch
constexpr double kPixelMm = 3.78;

} // namespace

const QList<TBoritekMeret>& BoritekMeretek()
{
    // Built once on the first call and kept for the life of the program, so the returned reference
    // stays valid. LA4 has to stay first, because BoritekMeret falls back to the first entry.
    static const QList<TBoritekMeret> kMeretek{
        {QStringLiteral("LA4"), QStringLiteral("LA4, DL\n110x220 mm"), 220, 110},
        {QStringLiteral("LC6"), QStringLiteral("LC6\n114x162 mm"), 162, 114},
        {QStringLiteral("LC6/5"), QStringLiteral("LC6/5\n114x229 mm"), 229, 114},
        {QStringLiteral("LC5"), QStringLiteral("LC5, TC5\n162x229 mm"), 229, 162},
    };
    return kMeretek;
}

// Compares the code exactly, including case, and returns a copy. The result is a usable size even
// for an empty or outdated code.
TBoritekMeret BoritekMeret(const QString& kod)
{
    for (const TBoritekMeret& m : BoritekMeretek()) {
        if (m.Kod == kod)
            return m;
    }
    return BoritekMeretek().constFirst();
}

// Derives the positions from the size alone. For LA4 (220 x 110) the band is 110 - 30 = 80 high,
// the addressee starts at 80 / 2 + 15 = 55 from the top and (220 - 30) / 2 + 10 = 105 from the
// left, and gets 80 - 55 - 1 = 24 of height.
TBoritekElrendezes BoritekElrendezes(const TBoritekMeret& meret)
{
    TBoritekElrendezes e;
    e.SavMagassag = meret.Magassag - kMargo - kMargo;
    e.CimzettFelso = e.SavMagassag / 2 + kMargo;
    // The last two widths are computed from this value, so it has to be set before them: for LA4
    // the addressee is 105 - 11 = 94 wide and the sender 105 - 5 = 100.
    e.CimzettBal = (meret.Szelesseg - kMargo - kMargo) / 2 + 10;
    e.CimzettMagassag = e.SavMagassag - e.CimzettFelso - 1;
    e.CimzettSzelesseg = e.CimzettBal - 11;
    e.FeladoSzelesseg = e.CimzettBal - 0 - 5;
    return e;
}

// These literals are the stored form and must match BoritekFeladoKod, otherwise a saved choice
// would come back as Ismeretlen.
BoritekFelado BoritekFeladoKodbol(const QString& kod)
{
    if (kod == u"nincs")
        return BoritekFelado::Nincs;
    if (kod == u"szöveg")
        return BoritekFelado::Szoveg;
    if (kod == u"logo")
        return BoritekFelado::Logo;
    if (kod == u"logo-szöveg")
        return BoritekFelado::LogoSzoveg;
    return BoritekFelado::Ismeretlen;
}

QString BoritekFeladoKod(BoritekFelado felado)
{
    switch (felado) {
    case BoritekFelado::Nincs: return QStringLiteral("nincs");
    case BoritekFelado::Szoveg: return QStringLiteral("szöveg");
    case BoritekFelado::Logo: return QStringLiteral("logo");
    case BoritekFelado::LogoSzoveg: return QStringLiteral("logo-szöveg");
    // Ismeretlen has no code of its own and leaves the switch with an empty string. There is no
    // default branch, so a compiler that warns about unhandled enum values can point out a newly
    // added one.
    case BoritekFelado::Ismeretlen: break;
    }
    return {};
}

// LogoSzoveg satisfies both this and BoritekSzovegLathato; Nincs and Ismeretlen satisfy neither,
// which is how an unknown stored value ends up printing no sender.
bool BoritekLogoLathato(BoritekFelado felado)
{
    return felado == BoritekFelado::Logo || felado == BoritekFelado::LogoSzoveg;
}

bool BoritekSzovegLathato(BoritekFelado felado)
{
    return felado == BoritekFelado::Szoveg || felado == BoritekFelado::LogoSzoveg;
}

// The last argument of each read is the value used when nothing is stored, and these match the
// defaults of TBoritekBeallitas.
TBoritekBeallitas BoritekBeallitasBetoltes()
{
    TBoritekBeallitas b;
    b.Felado = BoritekFeladoKodbol(
        GetRegFuggo(true, kSzakasz, QStringLiteral("Boríték feladó címzés"), QStringLiteral("szöveg")));
    b.Orszag = GetRegFuggo(true, kSzakasz, QStringLiteral("Borítékon feladó ország"), QStringLiteral("0")) == u"1";
    // The stored code goes through BoritekMeret and back to its Kod, so Meret holds one of the
    // table's codes after loading even if the stored one is unknown.
    b.Meret = BoritekMeret(GetRegFuggo(true, kSzakasz, QStringLiteral("Boríték méret"), QStringLiteral("LA4"))).Kod;
    b.Nyomtato = GetRegFuggo(true, kSzakasz, QStringLiteral("Boríték nyomtató"), QStringLiteral("Default"));
    b.Talca = GetRegFuggo(true, kSzakasz, QStringLiteral("Boríték Tálca"), QStringLiteral("Default"));
    return b;
}

// The key names and the "1"/"0" form of the flag must agree with BoritekBeallitasBetoltes, which
// reads the same entries.
void BoritekBeallitasMentes(const TBoritekBeallitas& b)
{
    SetRegFuggo(true, kSzakasz, QStringLiteral("Boríték feladó címzés"), BoritekFeladoKod(b.Felado));
    SetRegFuggo(true, kSzakasz, QStringLiteral("Borítékon feladó ország"),
                b.Orszag ? QStringLiteral("1") : QStringLiteral("0"));
    SetRegFuggo(true, kSzakasz, QStringLiteral("Boríték méret"), b.Meret);
}

QStringList BoritekFeladoSorok(QSqlDatabase db, bool orszag)
{
    QStringList l;
    // The order of this list is the order of the printed lines. A setting without a value still
    // adds its empty line, so the list has four entries before the optional country.
    for (const char* nev : {"CEG_POSNEV", "CEG_POSVAROS", "CEG_POSCIM", "CEG_POSIRSZ"})
        l << GetBeallitasKapcsolattal(db, QString::fromLatin1(nev), QString());
    if (orszag)
        l << GetBeallitasKapcsolattal(db, QStringLiteral("CEG_POSORSZAG"), QStringLiteral("Magyarország"));
    return l;
}

bool BoritekLogoMegadva(QSqlDatabase db)
{
    // Any stored value other than "0" counts as given; only "0" or a missing setting gives false.
    // The logo table is not consulted here.
    return GetBeallitasKapcsolattal(db, QStringLiteral("LOGO megadva"), QStringLiteral("0")) != u"0";
}

QImage BoritekLogo(QSqlDatabase db)
{
    // The highest id is taken as the newest picture.
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select logokep from logo order by id desc limit 1"));
    QImage kep;
    // The image stays null when there is no row or the bytes cannot be decoded. BoritekRiport then
    // leaves the logo box out.
    if (q.next())
        kep.loadFromData(q.value(0).toByteArray());
    return kep;
}

Riport BoritekRiport(const TBoritekBeallitas& b, const QStringList& feladoSorok, const QImage& logo,
                     const QString& cimzett)
{
    const TBoritekMeret meret = BoritekMeret(b.Meret);
    const TBoritekElrendezes e = BoritekElrendezes(meret);
    Riport r;
    r.DokumentumNev = QStringLiteral("Boríték");
    r.Oldal.Papir = PapirMeret::Egyedi;
    // a custom paper is given upright; landscape turns it
    r.Oldal.EgyediMeret = QSizeF(meret.Magassag, meret.Szelesseg);
    // For LA4 the paper is passed as 110 x 220 and this flag turns it to 220 x 110, the
    // orientation the layout was computed for.
    r.Oldal.Fekvo = true;
    r.Oldal.Margo = Margok{kMargo, kMargo, kMargo, kMargo};
    r.Nyomtato.NyomtatoNev = b.Nyomtato;
    r.Nyomtato.Talca = b.Talca;
    Sav& s = r.SavHozzaadas(SavTipus::Cim, e.SavMagassag);
    // Both the choice and a real picture are needed. With LogoSzoveg and a null image the text
    // moves up to the top of the band instead of leaving a gap.
    const bool logoLathato = BoritekLogoLathato(b.Felado) && !logo.isNull();
    // The box is 50 * 3.78 = 189 pixels wide and 20 * 3.78 = 75.6 high; exceeding either one is
    // enough to shrink the picture.
    if (logoLathato) {
        // a small logo keeps its own size; only a larger one is shrunk into the box
        const bool nagy = logo.width() > kLogoSzel * kPixelMm || logo.height() > kLogoMag * kPixelMm;
        s.Kep(QRectF(0, 0, kLogoSzel, kLogoMag), logo, nagy ? KepIgazitas::Illesztes : KepIgazitas::Eredeti)
            .Neve(QStringLiteral("ppLogo"));
    }
    if (BoritekSzovegLathato(b.Felado)) {
        const double felso = logoLathato ? kLogoMag + 1 : 0;
        s.Szoveg(QRectF(0, felso, e.FeladoSzelesseg, 5), feladoSorok.join(u'\n'))
            .Font(QStringLiteral("Arial"), 10)
            .Tordel()
            .Neve(QStringLiteral("FeladoMemo"));
    }
    QString c = cimzett;
    // PartnerPostaCim and ZododoBoritekCimzett separate lines with "\r\n", while the sender lines
    // are joined with "\n"; this brings both memos to the same form.
    c.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    s.Szoveg(QRectF(e.CimzettBal, e.CimzettFelso, e.CimzettSzelesseg, e.CimzettMagassag), c)
        .Font(QStringLiteral("Arial"), 10)
        .Tordel()
        .Neve(QStringLiteral("CimzettMemo"));
    return r;
}

// A non-zero partner id settles the matter at once, and ugyfelnev is then ignored. Without an id
// the buyer row of cimbontas is used, and nullopt tells the caller that no such row exists.
std::optional<QString> BoritekCimzett(QSqlDatabase db, int zododoId, int ugyfelId, const QString& ugyfelnev)
{
    if (ugyfelId != 0)
        return PartnerPostaCim(db, QString(), QString(), QString(), QString(), QString(), ugyfelId);
    QSqlQuery q = LekerdezesFuttatas(
        db,
        QStringLiteral("select vevo_orszag, vevo_irsz, vevo_varos, vevo_utca from cimbontas "
                       "where vevoadatok='T' and fejtipus='S' and fejid=?"),
        {zododoId});
    if (!q.next())
        return std::nullopt;
    // The select lists country, postcode, city and street, but the call takes city, street,
    // postcode and country, hence the index order 2, 3, 1, 0. The closing 0 means that no partner
    // id is given.
    return PartnerPostaCim(db, ugyfelnev, q.value(2).toString(), q.value(3).toString(), q.value(1).toString(),
                           q.value(0).toString(), 0);
}

// Unlike BoritekCimzett this has a text for an invoice without a split address. The stored text is
// reached only when ugyfelId is 0, and a missing invoice row leaves just the name and a line
// break.
QString ZododoBoritekCimzett(QSqlDatabase db, int zododoId, int ugyfelId, const QString& ugyfelnev)
{
    if (const std::optional<QString> c = BoritekCimzett(db, zododoId, ugyfelId, ugyfelnev))
        return *c;
    QSqlQuery q = LekerdezesFuttatas(db, QStringLiteral("select ugyfeladatok from zododo where id=?"), {zododoId});
    const QString adatok = q.next() ? q.value(0).toString() : QString();
    return (ugyfelnev + QStringLiteral("\r\n") + adatok).toUpper();
}

QString BoritekKotegKerdes()
{
    return QStringLiteral("Biztosan elindítja a borítékok kötegelt nyomtatását?\n(Az Igen gombra kattintva azonnal "
                          "indul a nyomtatás!)");
}

QString BoritekNincsLogoUzenet()
{
    return QStringLiteral("A nyomtatás során a feladó csak szövegként fog megjelenni, mert jelenleg a beállításokban "
                          "nincs megadva céges logo!");
}

QString BoritekKotegKeszUzenet()
{
    return QStringLiteral("A borítékok kötegelt nyomtatása befejeződött!");
}

QString BoritekKotegNincsAdatUzenet()
{
    return QStringLiteral("A borítékok nyomtatáshoz nincs elérhető adat! A partner nem szerelepel a "
                          "partnernyilvántartásban és a bizonylat kiállítása nem címbontással történt, így a címzés "
                          "nem állapítható meg automatikusan!");
}
