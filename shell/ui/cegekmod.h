#pragma once
// The company record dialog: "Új cég rögzítése" stores a new company and builds its database,
// "Cég módosítása" changes a company's name.
#include <QString>

#include "core/ui/ablakkeret.h"

class QLineEdit;
class QTimer;

class TCegekModForm : public TAlapAblak {
    Q_OBJECT
public:
    explicit TCegekModForm(QWidget* parent = nullptr);
    ~TCegekModForm() override;

    // Set before showing: the company to change, 0 for a new company.
    int ModositandoId = 0;
    // Read after closing: the company saved, 0 when nothing was saved.
    int MentettId = 0;

    QLineEdit* DBCegekCegnev = nullptr;
    TAlakosGomb* OKBtn = nullptr;
    TAlakosGomb* MegseBtn = nullptr;
    // Closes the dialog right after it was shown (the company to change has vanished).
    QTimer* AzonnaliBezaras = nullptr;

    // "&Mentés" (F10).
    void MentesActExecute();

protected:
    void showEvent(QShowEvent* e) override;
    void RendbenKattintas() override;
    void SugoMegnyitasa() override;

public slots:
    void done(int eredmeny) override;

private:
    void FormShow();
    bool Ervenyesites();

    int m_betoltottBuildNo = 0;
};
