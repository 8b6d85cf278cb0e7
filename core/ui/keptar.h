#pragma once
// The image store: every picture of the user interface by name. Window header pictures
// ("Big...") are 48 pixels, the small icons ("sm...", "SM...") 16, button glyphs 24 (the
// editor's toolbar glyphs 16, the "...20" ones 20). The pictures are read at run time from
// the installed Tango icon theme; installation value "KepTarUtvonal" may name other theme
// folders (";" between them) searched first. A picture that cannot be found is empty.
#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPixmap>
#include <QStringList>

class TKepTarForm : public QObject {
    Q_OBJECT
public:
    explicit TKepTarForm(QObject* parent = nullptr);
    // A store that searches only the given theme folders (then the desktop's icon theme).
    explicit TKepTarForm(const QStringList& utvonalak, QObject* parent = nullptr);

    // The named picture; empty for an unknown name or a missing file.
    QPixmap Kep(const QString& nev) const;
    QIcon Ikon(const QString& nev) const;

    // Every name the store holds.
    QStringList KepNevek() const;
    // The pixel size of a named picture; 0 for an unknown name.
    int KepMeret(const QString& nev) const;
    // The theme folders searched, in order.
    QStringList KeresesiUtvonalak() const { return m_utvonalak; }

private:
    QPixmap Betoltes(const QString& kontextus, const QString& fajlNev, int meret) const;

    QStringList m_utvonalak;
    mutable QHash<QString, QPixmap> m_gyorstar;
};

// Creates the program's image store (the main window does it at start-up).
TKepTarForm* KepTarFormLetrehozasa(QObject* tulajdonos);
// The program's image store; made on first use when the main window has not made it.
TKepTarForm* KepTarForm();

// Pictures of the program's image store.
QPixmap Kep(const QString& nev);
QIcon Ikon(const QString& nev);
