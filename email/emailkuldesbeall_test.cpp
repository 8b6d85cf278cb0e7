/*
 * GoogleTest cases for the mail account rules, run on plain TEmailFiok values without a window.
 * The first group pins the fixed lists, the presets of a host and the proposals made from a sender
 * address; the second runs the checks made before saving. Most cases are rows of a table: a loop
 * builds a new account for each row, applies the row's input, calls one function and compares the
 * fields. The rows hold UTF-8 literals, converted with QString::fromUtf8, and their first text is
 * added to failure messages to tell which row broke.
 */
#include "email/emailkuldesbeall.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Pins sizes, order and wording of the lists, because positions and texts end up in stored
// accounts.
TEST(EmailKiszolgalok, HostListDomainTableAndItems)
{
    const QStringList& h = EmailKiszolgalok();
    // ASSERT and not EXPECT: the test ends here on a wrong size, before last() is called on a list
    // that could be empty.
    ASSERT_EQ(h.size(), 32); // 31 hosts and the custom item
    EXPECT_EQ(h.last(), u"Egyéni (írja be ide!)"_s);
    EXPECT_TRUE(h.contains(u"smtp.gmail.com"_s));
    EXPECT_TRUE(h.contains(u"smtp.office365.com"_s));
    // A set drops duplicates, so equal sizes prove that no host is listed twice.
    EXPECT_EQ(QSet<QString>(h.begin(), h.end()).size(), h.size());

    const QList<TEmailTartomany>& t = EmailTartomanyok();
    ASSERT_EQ(t.size(), 24);
    for (const TEmailTartomany& p : t) {
        // Each host the table can propose must also be an item of the list, compared with exact
        // case.
        EXPECT_TRUE(h.contains(p.Kiszolgalo)) << p.Tartomany.toStdString();
        // EmailFeladoJavaslatok adds the "@" itself; one in the table would make it search for
        // "@@", which no accepted address contains.
        EXPECT_FALSE(p.Tartomany.contains(u'@'));
    }

    // The order here is that of the EmailHitelesites numbers 0, 1 and 2.
    EXPECT_EQ(EmailHitelesitesNevek(),
              (QStringList{u"Nincs hitelesítés"_s, u"Normál hitelesítés"_s, u"OAuth 2.0 hitelesítés"_s}));
    EXPECT_EQ(EmailTlsModNevek(), (QStringList{u"TLS 1.0"_s, u"TLS 1.1/1.2"_s}));
    const QStringList& k = EmailKodolasNevek();
    // Guards the at(11) below, which needs at least twelve items.
    ASSERT_EQ(k.size(), 16);
    EXPECT_EQ(k.first(), u"ISO-8859-1 (Latin-1/nyugat-európai)"_s);
    // Fixes the text behind kAlapKodolas, the one item of this list that comes from a shared
    // constant.
    EXPECT_EQ(k.at(1), u"ISO-8859-2 (Latin-2/közép-európai, magyar)"_s);
    // Position 11 holds part 13, since the list goes from ISO-8859-11 straight to ISO-8859-13;
    // position and part number differ by two from there on.
    EXPECT_EQ(k.at(11), u"ISO-8859-13 (Latin-7/balti római)"_s);
    EXPECT_EQ(k.last(), u"US-ASCII (Egyesült Államok)"_s);
}

// A host and the four values expected after picking it, in the stored string form. A "0" under tls
// is the starting value left alone, not something the preset wrote.
struct Preset {
    const char* kiszolgalo;
    const char* port;
    const char* ssl;
    const char* tls;
    const char* hitelesites;
};

TEST(EmailKiszolgalok, PresetsOfAPickedHost)
{
    // Every case starts from OAuth, port 99, SSL on, TLS 1.0.
    const Preset esetek[] = {
        {"Egyéni (írja be ide!)", "25", "0", "0", "1"}, // the TLS mode stays as it was
        {"smtp.gmail.com", "587", "0", "0", "1"},       {"SMTP.Gmail.COM", "587", "0", "0", "1"},
        {"smtp.office365.com", "587", "1", "1", "2"},   {"Smtp.Office365.Com", "587", "1", "1", "2"},
        {"mail.t-online.hu", "465", "1", "1", "1"},     {"smtp.mail.yahoo.com", "465", "1", "1", "1"},
    };
    // The starting values are chosen to expose a missing write. No preset uses port 99, SSL "1"
    // must turn into "0" for the custom item and Gmail, TLS "0" must turn into "1" for the hosts
    // that set it, and login "2" must fall back to "1" everywhere but at Office 365.
    for (const Preset& e : esetek) {
        TEmailFiok f;
        f.Hitelesites = u"2"_s;
        f.Port = u"99"_s;
        f.SSL = u"1"_s;
        f.TLSMODE = u"0"_s;
        EmailKiszolgaloBeallitasai(QString::fromUtf8(e.kiszolgalo), f);
        const std::string nev = e.kiszolgalo;
        EXPECT_EQ(f.Port, QString::fromUtf8(e.port)) << nev;
        EXPECT_EQ(f.SSL, QString::fromUtf8(e.ssl)) << nev;
        EXPECT_EQ(f.TLSMODE, QString::fromUtf8(e.tls)) << nev;
        EXPECT_EQ(f.Hitelesites, QString::fromUtf8(e.hitelesites)) << nev;
    }
}

// One sender address with the account's state before the call and the user name, host and port
// expected after it.
struct Javaslat {
    const char* cim;
    const char* felhasznalo; // before
    const char* kiszolgalo;  // before
    const char* hitelesites;
    const char* vartFelhasznalo;
    const char* vartKiszolgalo;
    const char* vartPort;
};

// Port "25" in a row means that no preset ran: it is what a newly made TEmailFiok holds. The row
// with smtp.sajat.hu shows this for a host already given, and the row of blanks for an address
// that is empty once trimmed.
TEST(EmailKiszolgalok, ProposalsFromTheSenderAddress)
{
    const Javaslat esetek[] = {
        {" iroda@t-online.hu ", "", "", "1", "iroda@t-online.hu", "mail.t-online.hu", "465"},
        {"Iroda@Freemail.HU", "", "", "1", "Iroda@Freemail.HU", "smtp.freemail.hu", "465"},
        {"iroda@gmail.com", "", "", "1", "iroda@gmail.com", "smtp.gmail.com", "587"},
        {"iroda@outlook.com", "", "", "1", "iroda@outlook.com", "smtp.office365.com", "587"},
        {"iroda@axelero.hu", "", "", "1", "iroda@axelero.hu", "mail.t-online.hu", "465"},
        // Without a login the user name stays empty.
        {"iroda@gmail.com", "", "", "0", "", "smtp.gmail.com", "587"},
        // A user name or a host already given stays.
        {"iroda@gmail.com", "masik", "", "1", "masik", "smtp.gmail.com", "587"},
        {"iroda@gmail.com", "", "smtp.sajat.hu", "1", "iroda@gmail.com", "smtp.sajat.hu", "25"},
        // An unknown domain, and "gmail.com" only right after the "@".
        {"iroda@pelda.hu", "", "", "1", "iroda@pelda.hu", "", "25"},
        {"iroda@nemgmail.com", "", "", "1", "iroda@nemgmail.com", "", "25"},
        {"   ", "", "", "1", "", "", "25"},
    };
    for (const Javaslat& e : esetek) {
        TEmailFiok f;
        f.FeladoEmail = QString::fromUtf8(e.cim);
        f.Felhasznalo = QString::fromUtf8(e.felhasznalo);
        f.Kiszolgalo = QString::fromUtf8(e.kiszolgalo);
        f.Hitelesites = QString::fromUtf8(e.hitelesites);
        // Called without a table, so the default argument supplies the built-in EmailTartomanyok.
        EmailFeladoJavaslatok(f);
        const std::string nev = e.cim;
        EXPECT_EQ(f.Felhasznalo, QString::fromUtf8(e.vartFelhasznalo)) << nev;
        EXPECT_EQ(f.Kiszolgalo, QString::fromUtf8(e.vartKiszolgalo)) << nev;
        EXPECT_EQ(f.Port, QString::fromUtf8(e.vartPort)) << nev;
    }

    // The Office 365 host brings its whole preset.
    TEmailFiok o;
    // The rows above compare only the port, which is 587 for Gmail as well. Login, SSL and TLS
    // mode are what tell the two presets apart.
    o.FeladoEmail = u"iroda@outlook.com"_s;
    EmailFeladoJavaslatok(o);
    EXPECT_EQ(o.Hitelesites, u"2"_s);
    EXPECT_EQ(o.SSL, u"1"_s);
    EXPECT_EQ(o.TLSMODE, u"1"_s);
}

TEST(EmailKiszolgalok, ALaterMatchingPairOverridesAnEarlierOne)
{
    // Pairs one and three match the same address, the third in capitals to show that the table's
    // case does not matter. The second fails because the address ends before ".example".
    const QList<TEmailTartomany> tabla{
        {u"pelda.hu"_s, u"smtp.gmail.com"_s},
        {u"pelda.hu.example"_s, u"nincs.hu"_s}, // not matching
        {u"PELDA.HU"_s, u"mail.t-online.hu"_s},
    };
    TEmailFiok f;
    f.FeladoEmail = u"iroda@pelda.hu"_s;
    EmailFeladoJavaslatok(f, tabla);
    EXPECT_EQ(f.Kiszolgalo, u"mail.t-online.hu"_s);
    EXPECT_EQ(f.Port, u"465"_s); // the later host's preset, not Google's 587
    // The Gmail preset wrote "0" at the first match, so "1" proves that the presets ran again for
    // the third pair.
    EXPECT_EQ(f.SSL, u"1"_s);
}

// An account that passes every check.
TEmailFiok JoFiok()
{
    TEmailFiok f;
    f.FeladoEmail = u"iroda@pelda.hu"_s;
    f.FeladoNev = u"Iroda"_s;
    // A host outside the Office 365 domain, so a row that switches to OAuth has to change the host
    // as well if it wants to get past that check.
    f.Kiszolgalo = u"smtp.pelda.hu"_s;
    f.Felhasznalo = u"iroda"_s;
    f.Jelszo = u"titok"_s;
    f.Port = u"465"_s;
    f.Timeout = u"20"_s;
    // With the normal login both user name and password are required, which lets a row trigger
    // either check by clearing one field.
    f.Hitelesites = u"1"_s;
    return f;
}

// One change to the account from JoFiok and the finding it should cause.
struct Eset {
    const char* nev;
    // Gets the account by reference and edits it in place before the check runs.
    std::function<void(TEmailFiok&)> modositas;
    // Nincs for the rows that pass.
    EmailBeallMezo mezo;
    const char* uzenet; // empty: passes
};

TEST(EmailKuldesBeallEllenorzes, EveryCheckWithItsMessage)
{
    const char* oauth = "Az OAuth2.0 hitelesítés jelenleg csak Office 365-ös e-mailcímeknél elérhető!\rA Kimenő "
                        "levelek kiszolgálója mezőben adja meg ezt: smtp.office365.com";
    const char* valos = "Kérem, adjon meg egy valós e-mail címet!";
    // Nearly all refused rows break a single rule, so the message can come only from the check
    // they are named after. Blanks instead of an empty text, as for the host and the password,
    // also show that trimming comes first.
    const Eset esetek[] = {
        {"jó", [](TEmailFiok&) {}, EmailBeallMezo::Nincs, ""},
        {"nincs kiszolgáló", [](TEmailFiok& f) { f.Kiszolgalo = u"  "_s; }, EmailBeallMezo::Kiszolgalo,
         "Kérem, adja meg a kimenő levelek kiszolgálóját!"},
        {"OAuth más kiszolgálóval",
         [](TEmailFiok& f) {
             // Both fields change because the host is tied to Office 365 only when the login is
             // OAuth; with "1" the Gmail host would pass.
             f.Hitelesites = u"2"_s;
             f.Kiszolgalo = u"smtp.gmail.com"_s;
         },
         EmailBeallMezo::Hitelesites, oauth},
        {"OAuth pont nélkül",
         [](TEmailFiok& f) {
             f.Hitelesites = u"2"_s;
             // Holds the domain but no dot before it, so ".OFFICE365.COM" is not found.
             f.Kiszolgalo = u"office365.com"_s;
         },
         EmailBeallMezo::Hitelesites, oauth},
        {"OAuth Office 365",
         [](TEmailFiok& f) {
             f.Hitelesites = u"2"_s;
             // Mixed case passes because the check upper-cases both the host and the domain.
             f.Kiszolgalo = u"SMTP.Office365.com"_s;
         },
         EmailBeallMezo::Nincs, ""},
        {"nincs felhasználó", [](TEmailFiok& f) { f.Felhasznalo.clear(); }, EmailBeallMezo::Felhasznalo,
         "Kérem, adja meg a levél küldéséhez szükséges felhasználónevet!"},
        {"OAuth felhasználó nélkül",
         [](TEmailFiok& f) {
             f.Hitelesites = u"2"_s;
             // A fitting host is needed here, as the OAuth host check comes before the one for the
             // user name and would answer first.
             f.Kiszolgalo = u"smtp.office365.com"_s;
             f.Felhasznalo.clear();
         },
         EmailBeallMezo::Felhasznalo, "Kérem, adja meg a levél küldéséhez szükséges felhasználónevet!"},
        {"port 0", [](TEmailFiok& f) { f.Port = u" 0 "_s; }, EmailBeallMezo::Port,
         "Kérem, adja meg a kiszolgáló portszámát (alapesetben: 25)!"},
        {"port üres", [](TEmailFiok& f) { f.Port.clear(); }, EmailBeallMezo::Port,
         "Kérem, adja meg a kiszolgáló portszámát (alapesetben: 25)!"},
        {"időkorlát 0", [](TEmailFiok& f) { f.Timeout = u"0"_s; }, EmailBeallMezo::Timeout,
         "Kérem, adja meg a maximum várakozási időtartamot (alapesetben: 20 másodperc)!"},
        {"nincs feladó", [](TEmailFiok& f) { f.FeladoEmail = u" "_s; }, EmailBeallMezo::FeladoEmail,
         "Kérem, adja meg a feladó e-mail címét!"},
        {"rövid cím", [](TEmailFiok& f) { f.FeladoEmail = u"a@b.h"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {"@ az elején", [](TEmailFiok& f) { f.FeladoEmail = u"@pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {"nincs @", [](TEmailFiok& f) { f.FeladoEmail = u"iroda.pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {"..", [](TEmailFiok& f) { f.FeladoEmail = u"a..b@pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {",", [](TEmailFiok& f) { f.FeladoEmail = u"a,b@pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {".@", [](TEmailFiok& f) { f.FeladoEmail = u"ab.@pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {"@-", [](TEmailFiok& f) { f.FeladoEmail = u"ab@-pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {"@@", [](TEmailFiok& f) { f.FeladoEmail = u"ab@@pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {".-", [](TEmailFiok& f) { f.FeladoEmail = u"a.-b@pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {"szóköz", [](TEmailFiok& f) { f.FeladoEmail = u"a b@pelda.hu"_s; }, EmailBeallMezo::FeladoEmail, valos},
        {"hat karakter", [](TEmailFiok& f) { f.FeladoEmail = u"a@b.hu"_s; }, EmailBeallMezo::Nincs, ""},
        {"rossz titkos másolat", [](TEmailFiok& f) { f.TitkosMasolat = u"rossz"_s; }, EmailBeallMezo::TitkosMasolat,
         "Kérem, hogy a mezőbe csak valós e-mail címet adjon meg!\rTöbb e-mail cím esetén vesszővel vagy "
         "pontosvesszővel válassza el a címeket!"},
        {"jelszó nélkül", [](TEmailFiok& f) { f.Jelszo = u"  "_s; }, EmailBeallMezo::Jelszo,
         "Nem adta meg az e-mail címhez tartozó jelszót!\rBiztos benne, hogy a megadott e-mail címhez nem "
         "tartozik jelszó?"},
        {"hitelesítés nélkül",
         [](TEmailFiok& f) {
             // Login "0" switches off the user name check and the password question together, so
             // both fields may be empty.
             f.Hitelesites = u"0"_s;
             f.Felhasznalo.clear();
             f.Jelszo.clear();
         },
         EmailBeallMezo::Nincs, ""},
        {"OAuth jelszó nélkül",
         [](TEmailFiok& f) {
             f.Hitelesites = u"2"_s;
             f.Kiszolgalo = u"smtp.office365.com"_s;
             // The password question belongs to the normal login only, so this account passes
             // without one.
             f.Jelszo.clear();
         },
         EmailBeallMezo::Nincs, ""},
        // The first failing check in order is told.
        {"több hiba",
         [](TEmailFiok& f) {
             // Three faults at once. The host is checked before the port and the sender address,
             // so its message is the one returned.
             f.FeladoEmail.clear();
             f.Port = u"0"_s;
             f.Kiszolgalo.clear();
         },
         EmailBeallMezo::Kiszolgalo, "Kérem, adja meg a kimenő levelek kiszolgálóját!"},
    };
    // The stand-in list check: only "rossz" is refused.
    const EmailCimListaEllenorzo lista = [](QString& s) { return s != u"rossz"; };
    for (const Eset& e : esetek) {
        // A new account for each row, since both the row's change and the check itself write into
        // it.
        TEmailFiok f = JoFiok();
        e.modositas(f);
        const TEmailBeallEllenorzes r = EmailKuldesBeallEllenorzes(f, lista);
        const QString uzenet = QString::fromUtf8(e.uzenet);
        EXPECT_EQ(r.Uzenet, uzenet) << e.nev;
        EXPECT_EQ(r.Mezo, e.mezo) << e.nev;
        // An empty expected message stands for success. The password question has a message, so
        // there Rendben must be false as well.
        EXPECT_EQ(r.Rendben, uzenet.isEmpty()) << e.nev;
        // Only the password row may set this flag; a plain warning must leave it false.
        EXPECT_EQ(r.JelszoKerdes, e.mezo == EmailBeallMezo::Jelszo) << e.nev;
    }
    // The title is not part of the returned result, so it is compared on its own.
    EXPECT_EQ(EmailBeallJelszoKerdesCim, u"Figyelem"_s);
}

TEST(EmailKuldesBeallEllenorzes, ValuesAreTrimmedAndTheBlindCopyNormalised)
{
    TEmailFiok f = JoFiok();
    f.FeladoEmail = u"  iroda@pelda.hu "_s;
    f.FeladoNev = u" Iroda "_s;
    // The tab shows that trimming covers white space in general and not just blanks.
    f.Kiszolgalo = u" smtp.pelda.hu\t"_s;
    f.Felhasznalo = u" iroda "_s;
    // Only the ends are trimmed: the blank inside the password is part of it and must survive.
    f.Jelszo = u"  tit ok  "_s;
    f.Port = u" 465 "_s;
    f.Timeout = u" 20"_s;
    f.TitkosMasolat = u" a@pelda.hu;b@pelda.hu "_s;
    QString latott;
    // This list check records what it receives and then rewrites it, turning ";" into ", ", so the
    // test can see both the input and the effect on the account.
    const TEmailBeallEllenorzes r = EmailKuldesBeallEllenorzes(f, [&latott](QString& s) {
        latott = s;
        s.replace(u';', u", "_s);
        return true;
    });
    EXPECT_TRUE(r.Rendben);
    EXPECT_EQ(latott, u"a@pelda.hu;b@pelda.hu"_s); // trimmed before the list check
    // The rewritten text arrives in the account because the list check gets a reference to the
    // field and not a copy.
    EXPECT_EQ(f.TitkosMasolat, u"a@pelda.hu, b@pelda.hu"_s);
    EXPECT_EQ(f.FeladoEmail, u"iroda@pelda.hu"_s);
    EXPECT_EQ(f.FeladoNev, u"Iroda"_s);
    EXPECT_EQ(f.Kiszolgalo, u"smtp.pelda.hu"_s);
    EXPECT_EQ(f.Felhasznalo, u"iroda"_s);
    EXPECT_EQ(f.Jelszo, u"tit ok"_s);
    EXPECT_EQ(f.Port, u"465"_s);
    EXPECT_EQ(f.Timeout, u"20"_s);

    // An empty blind copy never reaches the list check; a refused port is emptied.
    TEmailFiok g = JoFiok();
    g.Port = u"0"_s;
    bool hivva = false;
    // The assignment both notes the call and yields true as the verdict. The result is ignored, as
    // only the side effects matter here.
    EmailKuldesBeallEllenorzes(g, [&hivva](QString&) { return hivva = true; });
    EXPECT_FALSE(hivva);
    // The account keeps the emptied port although the check refused it.
    EXPECT_TRUE(g.Port.isEmpty());
}

} // namespace
