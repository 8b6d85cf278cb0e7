#pragma once
// The frame every window of the program is built in: a white header band with the window's
// picture and title, a line under it, the content, and a button band whose buttons show their
// key under the caption ("[ F10 ]", "[ Esc ]"). The frame applies the colour scheme, keeps the
// window's size and place, and carries the keyboard rules (Enter navigation, F10, Esc, F1).
#include <QColor>
#include <QDialog>
#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QPushButton>

#include "core/mainallapot.h"

class QLabel;
class QToolButton;
class QHBoxLayout;

// A colour of the scheme ($00BBGGRR) as Qt's colour.
QColor SzinbolQColor(TColor szin);

// The program's shaped push button: a picture from the image store, the caption and, under
// it, the key that presses it. 70 pixels high it stacks picture, caption and key; lower it
// puts the picture beside the text.
class TAlakosGomb : public QPushButton {
    Q_OBJECT
public:
    explicit TAlakosGomb(const QString& felirat, const QKeySequence& billentyu = {}, QWidget* parent = nullptr);

    QKeySequence Billentyu() const { return m_billentyu; }
    void SetBillentyu(const QKeySequence& billentyu);
    // The key as written under the caption: "[ F10 ]"; empty without a key.
    QString BillentyuFelirat() const;

    // Name of the glyph in the image store; the colour routine loads it.
    QString KepNev() const { return m_kepNev; }
    void SetKepNev(const QString& nev);
    // Takes the glyph from the image store again.
    void KepFrissites();

    QColor Szin() const { return m_szin; }
    void SetSzin(const QColor& szin);
    QColor ArnyekSzin() const { return m_arnyekSzin; }
    void SetArnyekSzin(const QColor& szin);
    // Flat shade style: no frame until the pointer or the focus is on the button.
    bool Lapos() const { return m_lapos; }
    void SetLapos(bool lapos);
    bool FokuszKeret() const { return m_fokuszKeret; }
    void SetFokuszKeret(bool keret);
    QPoint SzovegEltolas() const { return m_szovegEltolas; }
    void SetSzovegEltolas(const QPoint& eltolas);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool Allo() const; // picture above the text
    QFont BillentyuBetu() const;

    QKeySequence m_billentyu;
    QString m_kepNev;
    QColor m_szin;
    QColor m_arnyekSzin;
    bool m_lapos = false;
    bool m_fokuszKeret = true;
    QPoint m_szovegEltolas;
};

// Base of the program's windows. A window puts its fields on Tartalom() (set a layout on it),
// adds its buttons with the Gomb... routines and overrides SugoMegnyitasa with its help page,
// SzinekBeallitasa when it has colours of its own (calling the base first), RendbenKattintas
// for its save.
class TAlapAblak : public QDialog {
    Q_OBJECT
public:
    enum class GombOldal { Bal, Jobb };

    explicit TAlapAblak(QWidget* parent = nullptr);

    // Title of the header band and of the window, with the header picture's name in the store.
    void Fejlec(const QString& felirat, const QString& kepNev);
    QString FejlecKepNev() const { return m_fejlecKepNev; }

    // The area of the window's own fields.
    QWidget* Tartalom() const { return m_tartalom; }

    // A button of the button band; its key presses it from anywhere in the window.
    TAlakosGomb* GombHozzaadasa(const QString& felirat, const QKeySequence& billentyu, const QString& kepNev,
                                GombOldal oldal = GombOldal::Jobb);
    // The confirm button ("&Rendben" or "&Mentés", F10); it calls RendbenKattintas.
    TAlakosGomb* RendbenGombHozzaadasa(const QString& felirat = QStringLiteral("&Rendben"),
                                       const QString& kepNev = QStringLiteral("Rendben"));
    // The cancel button ("Mégse", Esc); it calls MegseKattintas.
    TAlakosGomb* MegseGombHozzaadasa(const QString& felirat = QStringLiteral("Mégse"),
                                     const QString& kepNev = QStringLiteral("Megse"));
    TAlakosGomb* RendbenGomb() const { return m_rendben; }
    TAlakosGomb* MegseGomb() const { return m_megse; }

    // A resizable window keeps its size between runs; any other keeps its fitted size and
    // only its place, for this run.
    bool Atmeretezheto() const { return m_atmeretezheto; }
    void SetAtmeretezheto(bool atmeretezheto);

    // Applies the colour scheme of the login state and takes the pictures from the image
    // store; called whenever the window is shown.
    virtual void SzinekBeallitasa();

    QLabel* AblakFejFelirat = nullptr;
    QLabel* FejlecKep = nullptr;
    QToolButton* SugoGomb = nullptr;

public slots:
    void done(int eredmeny) override;

protected:
    // F1 and the help button: the window's help page. The frame has none.
    virtual void SugoMegnyitasa();
    // The confirm button's action: by default the dialog is accepted.
    virtual void RendbenKattintas();
    // The cancel button's action: by default the dialog is rejected.
    virtual void MegseKattintas();

    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void BillentyuzetBeallitasa();
    TAlakosGomb* BillentyusGomb(const QKeySequence& kombinacio) const;

    QWidget* m_fejlec = nullptr;
    QWidget* m_vonal = nullptr;
    QWidget* m_tartalom = nullptr;
    QWidget* m_gombsav = nullptr;
    QHBoxLayout* m_balGombok = nullptr;
    QHBoxLayout* m_jobbGombok = nullptr;
    QString m_fejlecKepNev;
    QList<TAlakosGomb*> m_gombok;
    TAlakosGomb* m_rendben = nullptr;
    TAlakosGomb* m_megse = nullptr;
    bool m_atmeretezheto = false;
};
