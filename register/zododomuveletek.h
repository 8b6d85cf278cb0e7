#pragma once
// The document actions of the invoice register on one row: which rights each asks, in its
// order, for a program-issued ('G') or hand-written ('K') invoice, and the removal of a
// hand-written invoice.
#include <QChar>
#include <QList>
#include <QSqlDatabase>
#include <QString>

enum class ZododoMuvelet {
    Helyesbites,       // modifying invoice; a hand-written one is modified in place
    Storno,            // cancelling invoice; a hand-written one is deleted
    Masolas,           // new invoice from this one
    Beszamitas,        // offset (advance)
    Elokep,            // preview; a hand-written invoice opens for modification
    UjKezi,            // new hand-written invoice
    Felretett,         // parked drafts
    ZododobolSzallito, // delivery note from the invoice
    KapcsolodoSzallito,
    PartnerAdatlap,
    CsoportModositas, // the invoice group of a program-issued invoice
};

// Runs the checks of the action for an invoice of that kind made by keszito, each refusal told
// by the check itself; false at the first refusal and for a kind the action does not serve.
// Throws AdatbazisHiba when a read fails.
bool ZododoMuveletJogosultsag(ZododoMuvelet muvelet, QChar tipusInfo, const QString& keszito);

enum class KeziTorlesEredmeny {
    Torolve,
    VanKiegyenlites, // a settlement belongs to it: nothing deleted
    Valtozott,       // changed or deleted by someone else since it was listed
};
// Deletes the hand-written invoice with its lines, its split address and stray payment rows in
// one transaction, the invoice row locked first so that no settlement can be added meanwhile;
// buildNo is the version the register listed. Throws AdatbazisHiba (rolled back).
KeziTorlesEredmeny KeziZododoTorles(QSqlDatabase db, int zododoId, int buildNo);

// The texts of the removal.
QString KeziTorlesKerdes();
QString KeziTorlesKiegyenlitesUzenet();
QString KeziTorlesHibaUzenet();
QString KeziTorlesValtozottUzenet();

// "ids|<number> számla" for the product register: the products on the invoice's lines, ""
// when it has none. Throws AdatbazisHiba.
QString ZododoTermekIdLista(QSqlDatabase db, int zododoId, const QString& zododoSzam);

// The invoice groups the group change offers for the invoice: the groups of invoices not
// hidden, and the invoice's own group even when hidden, by name. Throws AdatbazisHiba.
struct TCsoportElem {
    int Id = 0;
    QString Nev;
};
QList<TCsoportElem> AdatmodCsoportok(QSqlDatabase db, int zododoId);
// The invoice's group, 0 for none. Throws AdatbazisHiba.
int AdatmodCsoport(QSqlDatabase db, int zododoId);
// Stores the group (0: none) and raises the invoice's version. Throws AdatbazisHiba.
void AdatmodMentes(QSqlDatabase db, int zododoId, int csoportId);

// Marks (or unmarks) one invoice, or with id 0 every program-issued invoice of #tempszamlak,
// as sent by e-mail, raising the version. Throws AdatbazisHiba.
void Kikuldveallitas(QSqlDatabase db, int zododoId, bool kikuldve);
QString KikuldveKeziUzenet();
// The failure text: of marking (or of the whole list), or of unmarking one invoice.
QString KikuldveHibaUzenet(bool visszavonas);

// The partners of the listed invoices (or of the one invoice id) with their postal address
// (ID, POSNEV, POSORSZAG, POSIRSZ, POSVAROS, POSCIM), each once, by name; invoices without a
// partner give none. Reads #tempszamlak. Throws AdatbazisHiba.
struct TEtikettPartner {
    int Id = 0;
    QString Posnev, Posorszag, Posirsz, Posvaros, Poscim;
};
QList<TEtikettPartner> ZododoEtikettPartnerek(QSqlDatabase db, int zododoId);
QString EtikettNincsAdatUzenet();

// What the batch print or PDF export does with one listed invoice.
enum class KotegeltLepes {
    Kihagy,         // not program-issued
    MasFelhasznalo, // another user's, without the own-view right
    FuggoEszamla,   // an e-invoice still waiting for its upload (PDF only)
    Nyomtatas,      // printed (to the printer, or into a PDF)
    Letoltes,       // the uploaded e-invoice's PDF downloaded
};
KotegeltLepes KotegeltSorLepes(bool pdf, const QString& tipusInfo, const QString& keszito, bool sajatMegtekintes,
                               const QString& login, const QString& eszamlaFajl);
// The question before the run, and the closing message from what the run met.
QString KotegeltKerdes(bool pdf, const QString& mappa);
QString KotegeltZarouzenet(bool pdf, bool masFelhasznalo, bool pdfHiba, bool fuggoEszamla);
