/*
 * Runs a master-data editor window from show to close. Each non-spontaneous show calls the derived
 * class's FormShow, edits raise a changed flag outside loading, and the flag decides whether
 * cancelling an existing row or stepping to a neighbour asks first. Saving and loading are left to
 * the overrides Adatmentes and AdatokBetoltese. A failed load ends through a short timer that
 * rejects the dialog directly and so skips the cancel question.
 */
#include "masterdata/ui/torzsszerkeszto.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QShowEvent>
#include <QTimer>

#include "core/datamodule.h"
#include "core/jogosultsag.h"
#include "core/mainallapot.h"
#include "core/rekordlekerdezes.h"
#include "core/ui/ablakmemoria.h"
#include "core/uzenet.h"
#include "masterdata/ui/nyilvantartas.h"

TTorzsSzerkeszto::TTorzsSzerkeszto(const QString& nyilvantartasForm, const QString& valtozasKerdes, QWidget* parent)
    : TAlapAblak(parent), m_nyilvantartasForm(nyilvantartasForm), m_valtozasKerdes(valtozasKerdes)
{
    // A timer, because the load runs inside the show, before exec() has begun to wait.
    m_azonnaliBezaras = new QTimer(this);
    m_azonnaliBezaras->setSingleShot(true);
    m_azonnaliBezaras->setInterval(1);
    connect(m_azonnaliBezaras, &QTimer::timeout, this, [this] {
        m_valtozott = false;
        reject();
    });
}

TTorzsSzerkeszto::~TTorzsSzerkeszto() = default;

void TTorzsSzerkeszto::SzerkesztoGombokHozzaadasa()
{
    ElozoBtn = GombHozzaadasa(QStringLiteral("&Előző"), QKeySequence(Qt::ALT | Qt::Key_E), QStringLiteral("Elozo"),
                              GombOldal::Bal);
    KovetkezoBtn = GombHozzaadasa(QStringLiteral("&Következő"), QKeySequence(Qt::ALT | Qt::Key_K),
                                  QStringLiteral("Kovetkezo"), GombOldal::Bal);
    connect(ElozoBtn, &QPushButton::clicked, this, [this] { ElozoBtnClick(); });
    connect(KovetkezoBtn, &QPushButton::clicked, this, [this] { KovetkezoBtnClick(); });
    MentesBtn = RendbenGombHozzaadasa(QStringLiteral("&Mentés"));
    MegseBtn = MegseGombHozzaadasa(QStringLiteral("Mégse"));
}

void TTorzsSzerkeszto::LeptetoGombokLathatosaga()
{
    // Needs SzerkesztoGombokHozzaadasa to have run, since both button pointers are null until
    // then.
    const bool leptetes = ModositandoId != 0 && HivoForm == m_nyilvantartasForm && Nyilvantartas;
    ElozoBtn->setVisible(leptetes);
    KovetkezoBtn->setVisible(leptetes);
}

void TTorzsSzerkeszto::Valtozas()
{
    if (!m_betoltes)
        m_valtozott = true;
}

void TTorzsSzerkeszto::AzonnaliBezaras()
{
    m_azonnaliBezaras->start();
}

void TTorzsSzerkeszto::BetoltesMegszakitasa()
{
    m_betoltes = false;
    m_valtozott = false;
    m_azonnaliBezaras->start();
}

void TTorzsSzerkeszto::ValasztoListaMegnyitasa(QComboBox* combo, const QList<TValasztoElem>& elemek, int alapSzerep)
{
    // clear() and the first addItem() move the current index, which slots would take for a choice
    // by the user. The blocker lasts to the end of the method, so the reset to -1 is silent too.
    const QSignalBlocker blokk(combo);
    combo->clear();
    for (const TValasztoElem& e : elemek) {
        combo->addItem(e.Megnevezes, e.Id);
        combo->setItemData(combo->count() - 1, e.Alapertelmezett, alapSzerep);
    }
    combo->setCurrentIndex(-1);
}

void TTorzsSzerkeszto::AlapertelmezettKivalasztasa(QComboBox* combo, int alapSzerep)
{
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i, alapSzerep).toBool()) {
            combo->setCurrentIndex(i);
            return;
        }
    combo->setCurrentIndex(-1);
}

void TTorzsSzerkeszto::InaktivFeliratSzinezese(QLabel* felirat)
{
    QPalette pal = felirat->palette();
    pal.setColor(QPalette::WindowText, SzinbolQColor(Main().SzinGridTorolt));
    felirat->setPalette(pal);
}

bool TTorzsSzerkeszto::ModositasiJog(bool kell, const QString& kod)
{
    try {
        return !kell || JogosultsagEllenorzes(kod);
    } catch (const AdatbazisHiba& h) {
        HibaUzenet(h.Szoveg());
        return false;
    }
}

void TTorzsSzerkeszto::showEvent(QShowEvent* e)
{
    // A spontaneous show comes from the window system, for example on restoring a minimised
    // window; loading again then would overwrite what the user has typed.
    if (!e->spontaneous())
        FormShow();
    TAlapAblak::showEvent(e);
}

bool TTorzsSzerkeszto::ValtozasEllenor()
{
    if (!m_valtozott)
        return true;
    if (IgenNemKerdes(QStringLiteral("Figyelem, az adatok megváltoztak!"), m_valtozasKerdes))
        return Adatmentes();
    // The fields keep the refused edits; only the flag is dropped, so a caller that stays open has
    // to load again, as Leptetes does.
    m_valtozott = false;
    return true;
}

void TTorzsSzerkeszto::RendbenKattintas()
{
    if (Adatmentes())
        accept();
}

void TTorzsSzerkeszto::MegseKattintas()
{
    // A new row goes by its name field alone, not by the flag: blanks count as empty, and with no
    // field set there is no question.
    const bool kerdes = ModositandoId == 0 ? m_nevMezo && !m_nevMezo->text().trimmed().isEmpty() : m_valtozott;
    if (kerdes
        && !IgenNemKerdes(QStringLiteral("Kérdés"), QStringLiteral("Biztos benne, hogy nem menti el az adatokat?")))
        return;
    reject();
}

void TTorzsSzerkeszto::Leptetes(int irany)
{
    if (!Nyilvantartas || !Leptetheto())
        return;
    // Asked before the register moves, so a failed save leaves both on the same row.
    if (!ValtozasEllenor())
        return;
    const int id = Nyilvantartas->Leptetes(irany);
    if (id > 0)
        ModositandoId = id;
    // Runs even when the register gave no neighbour (id 0 or less): the same row is read again,
    // which also undoes edits the user chose not to save.
    AdatokBetoltese();
}

void TTorzsSzerkeszto::ElozoBtnClick()
{
    Leptetes(-1);
}

void TTorzsSzerkeszto::KovetkezoBtnClick()
{
    Leptetes(+1);
}
