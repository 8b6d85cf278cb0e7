#pragma once
// The preview's page viewer: one page of the page model at a time, painted at the zoom on a
// grey desk, scrolled when it is larger than the view.
#include <QAbstractScrollArea>

#include "core/report/nyomtbeallitas.h"
#include "core/report/riportoldal.h"

class TRiportNezo : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit TRiportNezo(QWidget* parent = nullptr);

    // The pages to show; the page index stays where it was when the new model has it.
    void SetModell(OldalModell modell);
    const OldalModell& Modell() const { return m_modell; }
    void Uritas();

    int OldalakSzama() const { return static_cast<int>(m_modell.Oldalak.size()); }
    // The page shown, 1-based (0 without pages).
    int AktualisOldal() const { return OldalakSzama() ? m_oldal + 1 : 0; }
    void SetAktualisOldal(int oldal);
    void ElsoOldal();
    void ElozoOldal();
    void KovOldal();
    void UtolsoOldal();

    ZoomMod Zoom() const { return m_zoom; }
    void SetZoom(ZoomMod mod);
    // The zoom in force in percent of the paper's real size; whole page and page width
    // compute theirs from the view.
    int ZoomSzazalek() const;
    // Percentage zoom at that value.
    void SetZoomSzazalek(int szazalek);

    // The wheel anywhere in the preview: Ctrl zooms, else the page scrolls.
    void Kerek(QWheelEvent* e);

    // The picture of the page shown as it is on the screen (tests look at it).
    QImage LatottOldal() const;

signals:
    void OldalValtozott(int oldal);
    // Ctrl with the wheel: +1 zoom in, -1 zoom out.
    void ZoomKeres(int irany);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Screen pixels per inch of the page at the current zoom.
    int Felbontas() const;
    QSize OldalMeret() const; // the page in pixels at the current zoom
    QRect OldalHelye() const; // the page in viewport coordinates
    void GorgetoBeallitas();

    OldalModell m_modell;
    int m_oldal = 0;
    ZoomMod m_zoom = ZoomMod::Szazalek100;
    int m_szazalek = 100;
};
