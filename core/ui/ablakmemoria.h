#pragma once
// Window and grid memory, the grids' look, the register sort menu and the centre-keeping of
// the settings window. Sizes and grid columns are kept per user in the settings; positions
// only while the program runs (in the login state).
#include <QPoint>
#include <QString>
#include <functional>
#include <qnamespace.h>

#include "core/ablakmemoriaszoveg.h"

class QAbstractItemModel;
class QAction;
class QMenu;
class QTableView;
class QWidget;

// The name a window is stored under: its object name, else its class name without the
// leading "T" (TMainForm → "MainForm"). A window class needs Q_OBJECT or an object name.
QString AblakNeve(const QWidget* ablak);

// From the show event: "MAX" maximises; "<w>x<h>" sets normal state and the readable
// dimensions; nothing stored keeps the designed size.
void AblakMeretBetoltese(QWidget* ablak);
// From the close of a resizable window: stores the size, then remembers the position.
void AblakMeretMentese(QWidget* ablak);
// From the close of every window: remembers left and top for the rest of this run.
void AblakPozicioMegjegyzese(QWidget* ablak);
// Dialogs: puts the window where the user left it earlier in this run, if anywhere.
void AblakPozicioBetoltese(QWidget* ablak);
// Resizable windows: a maximised one stays as the window system placed it; any other gets
// its remembered position.
void AblakElhelyezes(QWidget* ablak);
// Centres the window over `felett`, else over the visible main window, else on its screen.
void AblakKozepre(QWidget* ablak, QWidget* felett = nullptr);

// Header role under which a grid's model names a column's field when the header text is a
// caption. Without it a query model's field name, else the header text, names the field.
inline constexpr int MezoNevSzerep = Qt::UserRole + 1;
// Header role that marks a calculated column (true); such columns get no sort items.
inline constexpr int SzamitottMezoSzerep = Qt::UserRole + 2;
// The field name of a model column.
QString GridMezoNev(const QAbstractItemModel* modell, int oszlop);

// Stores the grid's visible columns in display order with their widths in characters.
void GridOszlopokMentese(QTableView* racs, const QString& kulcs);
// Moves each stored field to its stored place and sets its width; returns the stored text
// (empty when none). An entry whose field is gone still keeps its place.
QString GridOszlopokBetoltese(QTableView* racs, const QString& kulcs);
// Column width in pixels for a width in characters of the grid's font, and back.
int GridOszlopPixel(const QTableView* racs, int karakter);
int GridOszlopKarakter(const QTableView* racs, int pixel);

// Fonts and row height from the user's table font size.
void GridBetutipusBeallitas(QTableView* racs);
void GridTobbesKijelolesTiltas(QTableView* racs);

// The program's look for the shaped buttons of a window (from its colour routine).
void GombokSzinezese(QWidget* ablak);

// Fills the register's sort menu: two items per visible, not calculated field in field
// order, "<caption> (növekvő)" and "<caption> (csökkenő)", the current one ticked; at most
// 255 items. Each item's data and tool tip hold the field name and its "irany" property
// "ASC" or "DESC".
void RendezesMenuFeltoltes(QMenu* menu, QTableView* racs, const QString& aktualisMezo,
                           const std::function<void(QAction*)>& kattintas, const QString& irany);

// The settings window grows and shrinks about its centre: take the centre before a size
// change, put it back after.
QPoint BeallitasAblakKozeppont(const QWidget* ablak);
void BeallitasAblakPozicio(QWidget* ablak, int x, int y);
