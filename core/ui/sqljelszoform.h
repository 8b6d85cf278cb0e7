#pragma once
// "SQL jelszó megadása": asked when the server refuses the installation's SQL login. The
// password typed in is tried by the caller and kept in the user's password file.
#include "core/ui/ablakkeret.h"

class QLabel;
class QLineEdit;

class TSQLJelszoForm : public TAlapAblak {
    Q_OBJECT
public:
    TSQLJelszoForm(const QString& adatforras, const QString& felhasznalo, QWidget* parent = nullptr);

    QString Jelszo() const;

    QLabel* Szoveg = nullptr;
    QLineEdit* JelszoEdit = nullptr;

protected:
    void SugoMegnyitasa() override;
};

// Installs the dialog as the prompt of core/sqljelszo.h.
void SQLJelszoAblakTelepitese();
