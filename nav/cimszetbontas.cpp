/*
 * Cuts a one-line Hungarian address into district, street name, street kind, house number,
 * building, staircase, floor and door. An upper-cased copy of equal length serves for searching,
 * while the original text is what gets cut. The street kind, or failing that the first house
 * number digit, divides the street name from the rest. That rest then travels by reference through
 * the house number step and three marker tables, each step cutting off its front, so their order
 * has to follow the order in which the parts are written. What is left at the end is the door.
 */
#include "nav/cimszetbontas.h"

#include <QList>

using namespace Qt::StringLiterals;

namespace {

// Upper-cased one character at a time: a full case mapping ("ß" to "SS") would move the
// positions found in the upper-cased text away from those of the original.
QString Nagybetus(const QString& s)
{
    QString ki = s;
    for (QChar& c : ki)
        c = c.toUpper();
    return ki;
}

// A non-breaking space (U+00A0) does not count as a blank here, which is why CimSzetBontasa turns
// it into an ordinary one first.
bool Vagando(QChar c)
{
    return c.unicode() <= u' ' || c.category() == QChar::Other_Control;
}

QString Vagas(const QString& s)
{
    qsizetype eleje = 0;
    qsizetype vege = s.size();
    while (eleje < vege && Vagando(s[eleje]))
        ++eleje;
    // A text of blanks only has moved eleje up to vege already, so this loop does not run and the
    // result is empty.
    while (vege > eleje && Vagando(s[vege - 1]))
        --vege;
    return s.mid(eleje, vege - eleje);
}

// ASCII digits only; QChar::isDigit would also accept the digits of other scripts.
bool Szamjegy(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The second and third characters of the code are the district: "1062" gives "06", which the
// number conversion turns into "6". "1000" and "1250" fall outside 1 to 23 and give an empty text.
// The city has to equal one of the three spellings in full, so "Bp. XI." gives none either.
QString Kerulet(const QString& iranyitoszam, const QString& varos)
{
    static const QStringList budapest = {u"BUDAPEST"_s, u"BP"_s, u"BP."_s};
    if (iranyitoszam.size() != 4 || iranyitoszam[0] != u'1' || !budapest.contains(Nagybetus(varos)))
        return {};
    bool ok = false;
    const int szam = iranyitoszam.mid(1, 2).toInt(&ok);
    return ok && szam >= 1 && szam <= 23 ? QString::number(szam) : QString();
}

// Nincs also stands for a match in the middle of the text; whether anything was found is told by
// pozicio, not by this.
enum class Hely { Nincs, Eleje, Vege };

struct Talalat {
    qsizetype pozicio = -1; // of the blank before the street kind; -1: none
    // Counts the blanks matched around the pattern too, so pozicio + hossz is where the rest of
    // the address begins.
    qsizetype hossz = 0;
    Hely hely = Hely::Nincs;
    QString jelleg;
};

// Expects the upper-cased text and returns positions that hold for the original as well. The kinds
// are tried in list order over the whole text, so an earlier entry wins even when a later one
// stands further to the left.
Talalat Jelleg(const QString& nagy)
{
    Talalat t;
    // A text shorter than five characters comes back whole and equals none of the three forms.
    const QString eleje = nagy.left(5);
    if (eleje == u"HRSZ:"_s || eleje == u"HRSZ."_s || eleje == u"HRSZ "_s) {
        t.pozicio = 0;
        t.hossz = 5;
        t.hely = Hely::Eleje;
        // The kind stays upper-cased here, unlike those from the list; trimming makes "HRSZ" of
        // "HRSZ ".
        t.jelleg = Vagas(eleje);
        return t;
    }
    for (const QString& bejegyzes : KozteruletJellegek()) {
        const qsizetype jel = bejegyzes.indexOf(u'|');
        // With "krt.|körút" the search is for "KRT." and the result is "körút"; an entry without a
        // bar is its own kind.
        const QString minta = Nagybetus(jel < 0 ? bejegyzes : bejegyzes.left(jel));
        const QString jelleg = jel < 0 ? bejegyzes : bejegyzes.mid(jel + 1);
        const QString elotte = u' ' + minta;
        // A closing "." or ":" already ends the word, so no blank has to follow: in "KOSSUTH U.5"
        // the match " U." is at 7 with length 3, and the rest starts at "5". Other patterns need a
        // blank after them, otherwise "út" would match the beginning of "útja".
        if (minta.endsWith(u':') || minta.endsWith(u'.')) {
            t.pozicio = nagy.indexOf(elotte);
            t.hossz = elotte.size();
        } else {
            t.pozicio = nagy.indexOf(elotte + u' ');
            t.hossz = elotte.size() + 1;
            if (t.pozicio < 0) {
                // Without a following blank the pattern must close the text: in "FŐ TÉR" the match
                // is at 2 with length 4, which is exactly the size of 6.
                const qsizetype p = nagy.indexOf(elotte);
                if (p >= 0 && p + elotte.size() == nagy.size()) {
                    t.pozicio = p;
                    t.hossz = elotte.size();
                    t.hely = Hely::Vege;
                }
            }
        }
        if (t.pozicio >= 0) {
            t.jelleg = jelleg;
            return t;
        }
    }
    // A fresh value, because t still carries the length of the last pattern tried.
    return {};
}

// Without a street kind the house number's digits close the street name: the last blank before
// the first digit after the first blank.
Talalat SzamElott(const QString& nagy)
{
    Talalat t;
    qsizetype utolsoSzokoz = nagy.indexOf(u' ');
    if (utolsoSzokoz < 0)
        return t;
    // Starting at the first blank ignores digits in the first word. In "KOSSUTH LAJOS 12" the
    // blanks are at 7 and 13 and the digit at 14, so the cut is at 13; the kind stays empty.
    for (qsizetype i = utolsoSzokoz; i < nagy.size(); ++i) {
        if (nagy[i] == u' ') {
            utolsoSzokoz = i;
        } else if (Szamjegy(nagy[i])) {
            t.pozicio = utolsoSzokoz;
            t.hossz = 1;
            return t;
        }
    }
    return t;
}

// A fixed ertek takes precedence over the text before the marker. The patterns may be written in
// any case, since JeloloSzerint upper-cases them.
struct Jelolo {
    QString minta;
    QString ertek;      // empty: the text before the marker
    bool romai = false; // the Roman numeral ending in the marker's letter
};

using JeloloTabla = QList<Jelolo>;

// Each pattern starts with a blank or a dot, so that the same letters inside a word do not count
// as a marker.
const JeloloTabla& EpuletJelolok()
{
    static const JeloloTabla t = {
        {u" épület"_s, {}}, {u" ép."_s, {}}, {u".ép."_s, {}}, {u". ép"_s, {}}, {u" torony"_s, {}}};
    return t;
}

// A dotted form has to come before its undotted twin: if " lph" were tried first, the dot of "
// lph." would stay at the front of the rest.
const JeloloTabla& LepcsohazJelolok()
{
    static const JeloloTabla t = {{u" lépcsőház"_s, {}}, {u" lház."_s, {}}, {u" lph."_s, {}}, {u" lph"_s, {}},
                                  {u" lcsh."_s, {}},     {u" lcsh"_s, {}},  {u" lh."_s, {}},  {u" lp."_s, {}}};
    return t;
}

// Longer forms come before those they contain: "félemelet" before "emelet", "mfszt" before "fszt".
// The Roman endings are last, so that "II. em." is cut at "em." and its marker does not end up in
// the door. For a bare "III." the first "I." is at 2, and keeping one more character gives the
// whole numeral; "IV." is caught by "V." the same way.
const JeloloTabla& EmeletJelolok()
{
    static const QString foldszint = u"földszint"_s;
    static const QString magasfoldszint = u"magasföldszint"_s;
    static const QString alagsor = u"alagsor"_s;
    static const QString teteter = u"tetőtér"_s;
    static const JeloloTabla t = {
        {u"félemelet"_s, u"félemelet"_s},
        {u"emelet"_s, {}},
        {u"földszint"_s, foldszint},
        {u"pinceszint"_s, u"pinceszint"_s},
        {u"tetőtér"_s, teteter},
        {u"ttér"_s, teteter},
        {u"alagsor"_s, alagsor},
        {u"alags."_s, alagsor},
        {u"em."_s, {}},
        {u"mfszt."_s, magasfoldszint},
        {u"mfszt"_s, magasfoldszint},
        {u"mfsz."_s, magasfoldszint},
        {u"mfsz"_s, magasfoldszint},
        {u"fszt."_s, foldszint},
        {u"fszt"_s, foldszint},
        {u"fsz."_s, foldszint},
        {u"fsz"_s, foldszint},
        {u"as."_s, alagsor},
        {u"al."_s, alagsor},
        {u"tt."_s, teteter},
        {u"mf."_s, magasfoldszint},
        {u"em "_s, {}},
        {u"/"_s, {}},
        {u"I."_s, {}, true},
        {u"V."_s, {}, true},
        {u"X."_s, {}, true},
    };
    return t;
}

// The first marker of the table found in the rest gives the value; the rest loses everything
// up to the marker's end. False when none is found.
bool JeloloSzerint(const JeloloTabla& tabla, QString& maradek, QString& ertek)
{
    // The table's order decides, not the position in the text. When nothing matches, both maradek
    // and ertek stay as they were, so ertek may hold an earlier step's value and is to be read
    // only after true.
    const QString nagy = Nagybetus(maradek);
    for (const Jelolo& j : tabla) {
        const qsizetype p = nagy.indexOf(Nagybetus(j.minta));
        if (p < 0)
            continue;
        if (!j.ertek.isEmpty())
            ertek = j.ertek;
        else
            ertek = Vagas(maradek.left(j.romai ? p + 1 : p));
        maradek = maradek.mid(p + j.minta.size());
        return true;
    }
    return false;
}

// The house number begins at the first digit that does not follow a "/" of the same word and
// ends before a blank or after a "."; a building marker before it means there is none.
void Hazszam(QString& maradek, CimReszek& r)
{
    // In "A/1 2" the "1" is passed over because of the slash, the blank ends that word, and "2"
    // becomes the house number.
    qsizetype kezdet = -1;
    bool perUtan = false;
    for (qsizetype i = 0; i < maradek.size() && kezdet < 0; ++i) {
        const QChar c = maradek[i];
        if (c == u'/')
            perUtan = true;
        else if (c == u' ')
            perUtan = false;
        else if (!perUtan && Szamjegy(c))
            kezdet = i;
    }
    if (kezdet < 0)
        return;
    // For "5/B. 1. em. 2" the number runs to the dot, "5/B.", and the cleaning drops that dot.
    qsizetype vege = kezdet;
    while (vege < maradek.size() && maradek[vege] != u' ') {
        if (maradek[vege++] == u'.')
            break;
    }
    // In "A épület 3. em. 2" the marker at 1 precedes the digit at 9, so the "3" belongs to the
    // floor. Returning with maradek untouched lets the building step still find its marker.
    const QString nagy = Nagybetus(maradek);
    for (const QString& epulet : {u" ÉPÜLET"_s, u" ÉP."_s, u".ÉP."_s}) {
        const qsizetype p = nagy.indexOf(epulet);
        if (p >= 0 && p < kezdet)
            return;
    }
    r.hazszam = CimReszTisztitas(maradek.mid(kezdet, vege - kezdet));
    // The blank after the number stays in the rest, because patterns such as " épület" need it.
    maradek = maradek.mid(vege);
}

} // namespace

// Moving an entry changes the result for texts that hold two kinds: "utca" stands before "út", so
// "Fő út utca 3" is split at "utca". The test fixes the size at 208 and allows no pattern twice.
// The kind is returned as it is spelt here.
const QStringList& KozteruletJellegek()
{
    static const QStringList lista = {
        u"u.|utca"_s,
        u"utca"_s,
        u"út"_s,
        u"tér"_s,
        u"hrsz.:|hrsz."_s,
        u"hrsz:|hrsz."_s,
        u"hrsz."_s,
        u"hrsz"_s,
        u"árok"_s,
        u"dűlő"_s,
        u"dülő"_s,
        u"fasor"_s,
        u"főút"_s,
        u"ipartelep"_s,
        u"kapu"_s,
        u"krt.|körút"_s,
        u"krt|körút"_s,
        u"körút"_s,
        u"körútja"_s,
        u"körzet"_s,
        u"köz"_s,
        u"lejtő"_s,
        u"lakótelep"_s,
        u"ltp.|lakótelep"_s,
        u"ltp|lakótelep"_s,
        u"lkt.|lakótelep"_s,
        u"lkt|lakótelep"_s,
        u"major"_s,
        u"park"_s,
        u"rakpart"_s,
        u"rkpt.|rakpart"_s,
        u"rkpt|rakpart"_s,
        u"rkp.|rakpart"_s,
        u"rkp|rakpart"_s,
        u"sétány"_s,
        u"stny.|sétány"_s,
        u"stny|sétány"_s,
        u"sgt.|sugárút"_s,
        u"sgt|sugárút"_s,
        u"sor"_s,
        u"sugárút"_s,
        u"tanya"_s,
        u"tere"_s,
        u"út.|út"_s,
        u"ut.|út"_s,
        u"ut|út"_s,
        u"útja"_s,
        u"utca.|utca"_s,
        u"utcca|utca"_s,
        u"útfél"_s,
        u"akna"_s,
        u"akna-alsó"_s,
        u"akna-felső"_s,
        u"alagút"_s,
        u"alsórakpart"_s,
        u"arborétum"_s,
        u"autóút"_s,
        u"állat és növ.kert"_s,
        u"állomás"_s,
        u"árnyék"_s,
        u"átjáró"_s,
        u"barakképület"_s,
        u"barlang"_s,
        u"bánya"_s,
        u"bányatelep"_s,
        u"bástya"_s,
        u"bástyája"_s,
        u"bejáró"_s,
        u"bekötőút"_s,
        u"csárda"_s,
        u"csónakházak"_s,
        u"domb"_s,
        u"dűlősor"_s,
        u"dűlőterület"_s,
        u"dűlőút"_s,
        u"egyetemváros"_s,
        u"egyéb"_s,
        u"elágazás"_s,
        u"emlékút"_s,
        u"erdészház"_s,
        u"erdészlak"_s,
        u"erdő"_s,
        u"erdősor"_s,
        u"fasora"_s,
        u"felső"_s,
        u"forduló"_s,
        u"föld"_s,
        u"főmérnökség"_s,
        u"főtér"_s,
        u"gát"_s,
        u"gátőrház"_s,
        u"gátsor"_s,
        u"gyár"_s,
        u"gyártelep"_s,
        u"gyárváros"_s,
        u"gyümölcsös"_s,
        u"határsor"_s,
        u"határút"_s,
        u"ház"_s,
        u"hegy"_s,
        u"hegyhát"_s,
        u"hegyhát dűlő"_s,
        u"hegyhát-dűlő"_s,
        u"hegyhát köz"_s,
        u"hídfő"_s,
        u"iskola"_s,
        u"játszótér"_s,
        u"kastély"_s,
        u"kert"_s,
        u"kertsor"_s,
        u"kilátó"_s,
        u"kioszk"_s,
        u"kocsiszín"_s,
        u"kolónia"_s,
        u"korzó"_s,
        u"kör"_s,
        u"körönd"_s,
        u"körtér"_s,
        u"körvasútsor"_s,
        u"kultúrpark"_s,
        u"kunyhó"_s,
        u"kút"_s,
        u"kültelek"_s,
        u"lakóház"_s,
        u"lakónegyed"_s,
        u"lejáró"_s,
        u"lépcső"_s,
        u"liget"_s,
        u"malom"_s,
        u"menedékház"_s,
        u"mélyút"_s,
        u"munkásszálló"_s,
        u"műút"_s,
        u"oldal"_s,
        u"orom"_s,
        u"őrház"_s,
        u"őrházak"_s,
        u"őrházlak"_s,
        u"parkja"_s,
        u"part"_s,
        u"pálya"_s,
        u"pályaudvar"_s,
        u"piac"_s,
        u"pihenő"_s,
        u"pince"_s,
        u"pincesor"_s,
        u"puszta"_s,
        u"repülőtér"_s,
        u"rész"_s,
        u"rét"_s,
        u"sarok"_s,
        u"sánc"_s,
        u"sávház"_s,
        u"sora"_s,
        u"sportpálya"_s,
        u"sporttelep"_s,
        u"stadion"_s,
        u"strandfürdő"_s,
        u"szállás"_s,
        u"szállások"_s,
        u"szer"_s,
        u"szél"_s,
        u"sziget"_s,
        u"szivattyútelep"_s,
        u"szőlő"_s,
        u"szőlőhegy"_s,
        u"szőlők"_s,
        u"tag"_s,
        u"tanyák"_s,
        u"telep"_s,
        u"temető"_s,
        u"tető"_s,
        u"téli kikötő"_s,
        u"tömb"_s,
        u"turistaház"_s,
        u"udvar"_s,
        u"udvara"_s,
        u"utak"_s,
        u"utcája"_s,
        u"újsor"_s,
        u"útőrház"_s,
        u"üdülő"_s,
        u"üdülő-part"_s,
        u"üdülő-sor"_s,
        u"üdülő-telep"_s,
        u"vadaskert"_s,
        u"vadászház"_s,
        u"vasútállomás"_s,
        u"vasúti megálló"_s,
        u"vasúti őrház"_s,
        u"vasútsor"_s,
        u"vágóhíd"_s,
        u"vár"_s,
        u"várköz"_s,
        u"város"_s,
        u"vezetőút"_s,
        u"villasor"_s,
        u"vízmű"_s,
        u"völgy"_s,
        u"zsilip"_s,
        u"zug"_s,
        u"u|utca"_s,
        u"road|út"_s,
        u"street|utca"_s,
        u"avenue|sugárút"_s,
        u"strasse|utca"_s,
        u"ulica|utca"_s,
        u"str.|utca"_s,
    };
    return lista;
}

QString CimReszTisztitas(const QString& resz)
{
    QString s = Vagas(resz);
    // back() needs a non-empty text, hence the first condition.
    if (!s.isEmpty() && QStringView(u".,/;").contains(s.back()))
        s.chop(1);
    // One pass for each character, with no return to an earlier one: ";/5" becomes "/5", since the
    // pass for "/" was over before the ";" was removed.
    for (const QChar c : {u',', u'.', u'/', u';'}) {
        qsizetype n = 0;
        while (n < s.size() && s[n] == c)
            ++n;
        s.remove(0, n);
    }
    return Vagas(s);
}

// The kind is located first, the street name is what precedes it, and the steps below use up what
// follows it.
CimReszek CimSzetBontasa(const QString& iranyitoszam, const QString& varos, const QString& utca)
{
    // One character replaces one, so positions are unaffected; the search patterns contain
    // ordinary blanks only.
    const auto szokozzel = [](QString s) { return s.replace(QChar(0xA0), u' '); };
    const QString irsz = Vagas(szokozzel(iranyitoszam));
    const QString szoveg = szokozzel(utca);
    CimReszek r;
    r.kerulet = Kerulet(irsz, szokozzel(varos));

    const QString nagy = Nagybetus(szoveg);
    Talalat t = Jelleg(nagy);
    if (t.pozicio < 0)
        t = SzamElott(nagy);
    r.kozteruletJellege = t.jelleg;
    // A leading parcel number such as "hrsz: 1234/5" is kept whole as the street name, and so is a
    // text that could not be split.
    if (t.pozicio < 0 || t.hely == Hely::Eleje)
        r.kozteruletNeve = szoveg;
    else if (t.hely == Hely::Vege)
        r.kozteruletNeve = szoveg.left(szoveg.size() - t.hossz);
    else
        r.kozteruletNeve = szoveg.left(t.pozicio);
    // Trimming is used just for the test; a name that is not blank keeps its outer blanks.
    if (Vagas(r.kozteruletNeve).isEmpty())
        r.kozteruletNeve = u"-"_s;
    if (t.pozicio < 0 || t.hely == Hely::Eleje)
        return r;

    // "12. A épület 2. lph. 3. em. 4." loses "12.", then " A épület", then " 2. lph.", then " 3.
    // em.", and " 4." is left for the door. Looking for the staircase before the building would
    // give "A épület 2" as the staircase.
    QString maradek = szoveg.mid(t.pozicio + t.hossz);
    Hazszam(maradek, r);
    QString ertek;
    if (JeloloSzerint(EpuletJelolok(), maradek, ertek)) {
        // In "12/A épület" nothing stands between the number and the marker, so the letter is
        // taken from the house number: building "A", number "12".
        const qsizetype per = r.hazszam.indexOf(u'/');
        if (ertek.isEmpty() && per >= 0) {
            ertek = r.hazszam.mid(per + 1);
            r.hazszam = r.hazszam.left(per);
        }
        r.epulet = CimReszTisztitas(ertek);
    }
    if (JeloloSzerint(LepcsohazJelolok(), maradek, ertek))
        r.lepcsohaz = CimReszTisztitas(ertek);
    if (JeloloSzerint(EmeletJelolok(), maradek, ertek))
        r.emelet = CimReszTisztitas(ertek);
    maradek = Vagas(maradek);
    // Upper-casing first lets the case-sensitive removal catch "Ajtó" as well: "4/a Ajtó" gives
    // "4/A".
    if (!maradek.isEmpty())
        r.ajto = CimReszTisztitas(Nagybetus(maradek).remove(u"AJTÓ"_s));
    return r;
}
