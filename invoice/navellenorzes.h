#pragma once
// The tax-audit export of the issued invoices: the choices of its window (pad list, remembered
// path, the checks before an export), the export itself and the run without the window that the
// e-mail attachment and the accounting export use.
#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

inline const QString NavEllenorzesMinden = QStringLiteral("minden");
inline const QString NavEllenorzesElotagNelkul = QStringLiteral("előtag nélkül");

// The items of the pad list: "minden", then (interactive only) "előtag nélkül" when invoices
// numbered without a prefix exist, then the prefixes of the prefixed numbers in number order.
// Throws AdatbazisHiba.
QStringList NavEllenorzesElotagok(const QSqlDatabase& db, bool interaktiv);

// The last output path of the company (per-user section "NAV ELL"), by default
// "szamlak.xml" in the program folder.
QString NavEllenorzesUtvonal(int cegId, const QString& programUtvonal);
void NavEllenorzesUtvonalMentes(int cegId, const QString& utvonal);

// What the window's controls carry.
struct NavEllenorzesAdatok {
    QDate kelttol, keltig;
    QDate teljesitestol, teljesitesig;
    QString utvonal;
    QString szamlasorszamtol, szamlasorszamig;
    QString elotag = NavEllenorzesMinden;
};

// The check that failed first: the control to take the focus and the warning.
struct NavEllenorzesHiany {
    enum class Mezo { Kelttol, Keltig, Utvonal };
    Mezo mezo;
    QString uzenet;
};
// EllenorzesOk without its messages: nothing when the export may run. The path is taken trimmed.
std::optional<NavEllenorzesHiany> NavEllenorzesEllenorzes(const NavEllenorzesAdatok& a);

struct NavEllenorzesEredmeny {
    bool ok = false;
    int szamlakSzama = 0;
};

// ZododokFeladasaOk: selects the invoices (one by number when zododoSzam is not empty) and
// writes the file. Its warnings ("Nincs feladható számla ...", "A feladása során ...") are
// left out for one invoice; the writer's own are shown always.
NavEllenorzesEredmeny ZododokFeladasaOk(const QSqlDatabase& db, const NavEllenorzesAdatok& a,
                                        const QString& zododoSzam = {});

// The run without the window for other windows: the file of one invoice (zododoSzam) or of a
// period (empty dates: no bound, the header naming the first and last issue dates).
bool NavEllenorzesFajlKeszites(const QSqlDatabase& db, const QString& zododoSzam, const QString& utvonal,
                               const QDate& kelttol = {}, const QDate& keltig = {}, const QDate& teljesitestol = {},
                               const QDate& teljesitesig = {});
