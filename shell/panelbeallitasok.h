#pragma once
// The settings panels of the documents (quote, pro forma, delivery note, certificate, petty
// cash) and of this computer (printer, colours): the keys of each with their defaults, the
// loading with the defaults, the checks of a save in their order and the save itself (the
// company values of one save in one transaction).
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include "shell/beallitaspanellogika.h"

// The keys of the panels in the order they are written.
enum class BeallitasPanel { Ajanlat, Dijbekero, Szallitolevel, TIG, Hazipenztar, Nyomtato, Szinek };
const QList<TBeallitasKulcs>& PanelKulcsai(BeallitasPanel panel);

// Every key of the panel, a missing one giving its default. Throws AdatbazisHiba when a company
// value cannot be read.
TBeallitasErtekek PanelBetoltese(QSqlDatabase ceg, BeallitasPanel panel);
// Writes the keys of the panel that the values hold: the company ones in one transaction (a
// failing write shows "A beállítást (<key>) nem sikerült elmenteni!" and leaves every key as it
// was), then the per-user ones. True when all were written.
bool PanelMentese(QSqlDatabase ceg, BeallitasPanel panel, const TBeallitasErtekek& ertekek);

// A finding of the checks: the key whose field gets the focus and the message; none when empty.
struct PanelHiba {
    QString Kulcs;
    QString Szoveg;
    bool Ervenyes() const { return Szoveg.isEmpty(); }
};

// The checks of a save in their order; they rewrite the numeric fields the way the save stores
// them. The quote drops the picture size while pictures are not printed, so that the stored
// one stays. The petty cash reads the stored prefix and the movements (throws AdatbazisHiba).
PanelHiba AjanlatEllenorzes(TBeallitasErtekek& ertekek);
PanelHiba DijbekeroEllenorzes(TBeallitasErtekek& ertekek);
PanelHiba SzallitolevelEllenorzes(const TBeallitasErtekek& ertekek);
PanelHiba TIGEllenorzes(TBeallitasErtekek& ertekek);
PanelHiba HazipenztarEllenorzes(QSqlDatabase ceg, const TBeallitasErtekek& ertekek);
PanelHiba SzinekEllenorzes(const TBeallitasErtekek& ertekek);
// True when the two list margins, or else the two document margins, add up to more than
// 100 mm: the save asks SzelsosegesMargoKerdes first.
bool SzelsosegesMargo(const TBeallitasErtekek& ertekek);

// A number field as a plain integer ("0042" gives "42"); "0" when it does not convert.
QString EgeszSzoveg(const QString& szoveg);
// A number field when it is left: empty (or also "0" when nullaIs) becomes the replacement.
QString UresMezoPotlasa(const QString& szoveg, const QString& helyette, bool nullaIs = false);
// The petty-cash site prefix as typed: letters A-Z only, upper case, at most one.
QString TelephelyElotagSzurese(const QString& szoveg);

// The choices of the printer panel (the document panels' unit price is EgysegarLista); an
// unknown quality shows "Gyors", the others the first item.
const TValasztoLista& DuplexValasztek();
const TValasztoLista& PdfModValasztek();
const TValasztoLista& PdfMinosegValasztek();

// The printer or tray to store: the one chosen (its display name translated back), else the
// stored one when the chosen is no longer installed, else "Default".
QString NyomtatoMentendo(const QString& kivalasztott, const QString& tarolt);
// The printer list as shown: without "Screen", "Default" as "Alapértelmezett".
QStringList NyomtatoListaMegjelenitve(const QStringList& nevek);
// The font to select: the stored one when listed, else "Palatino Linotype", else the first.
QString BetutipusValasztas(const QStringList& lista, const QString& tarolt);

// After a save of this computer's panels: the login state takes the new values (colours and
// grid font size; the list shading and the PDF options).
void SzinekAlkalmazasa(const TBeallitasErtekek& ertekek);
void NyomtatoAlkalmazasa(const TBeallitasErtekek& ertekek);

// Texts of the checks.
inline const QString SzelsosegesMargoKerdes = QStringLiteral(
    "A szélsőséges margó beállítás hibás nyomtatáshoz vezethet! Biztos benne, hogy elmenti a megadott margó "
    "beállításokat?");
inline const QString PeldanyszamUzenet = QStringLiteral("A példányszám nem lehet 1-nél kisebb érték!");
