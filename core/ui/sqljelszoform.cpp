/*
 * Asks for an SQL password in a modal dialog and serves as the prompt of the core code, which
 * needs no knowledge of widgets. SQLJelszoAblakTelepitese() registers a callback that builds a new
 * dialog for each question and hands back what was typed.
 */
#include "core/ui/sqljelszoform.h"

#include <QApplication>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "core/sqljelszo.h"
#include "core/ui/sugo.h"

TSQLJelszoForm::TSQLJelszoForm(const QString& adatforras, const QString& felhasznalo, QWidget* parent)
    : TAlapAblak(parent)
{
    setObjectName(QStringLiteral("SQLJelszoForm"));
    Fejlec(QStringLiteral("SQL jelszó megadása"), QStringLiteral("BigSafe"));
    auto* fo = new QVBoxLayout(Tartalom());
    // Both values go into one arg() call, so a "%2" inside the server name would not be replaced
    // by the user name.
    Szoveg = new QLabel(QStringLiteral("A kiszolgáló (%1) nem fogadta el a(z) „%2” SQL felhasználó jelszavát.\n"
                                       "Kérem, adja meg az SQL jelszót!")
                            .arg(adatforras, felhasznalo),
                        Tartalom());
    Szoveg->setWordWrap(true);
    fo->addWidget(Szoveg);
    auto* urlap = new QFormLayout;
    JelszoEdit = new QLineEdit(Tartalom());
    JelszoEdit->setObjectName(QStringLiteral("JelszoEdit"));
    JelszoEdit->setEchoMode(QLineEdit::Password);
    JelszoEdit->setMinimumWidth(220);
    urlap->addRow(QStringLiteral("SQL jelszó:"), JelszoEdit);
    fo->addLayout(urlap);
    fo->addStretch();
    RendbenGombHozzaadasa();
    MegseGombHozzaadasa();
    JelszoEdit->setFocus();
}

QString TSQLJelszoForm::Jelszo() const
{
    return JelszoEdit->text();
}

void TSQLJelszoForm::SugoMegnyitasa()
{
    SugoTemaMegnyitasa(QStringLiteral("sqljelszo.htm"));
}

void SQLJelszoAblakTelepitese()
{
    SetSQLJelszoBekero([](const QString& adatforras, const QString& felhasznalo) -> std::optional<QString> {
        // The active window becomes the parent; with none open the dialog stands alone. A
        // cancelled dialog gives nullopt, which differs from confirming an empty password.
        TSQLJelszoForm f(adatforras, felhasznalo, QApplication::activeWindow());
        if (f.exec() != QDialog::Accepted)
            return std::nullopt;
        return f.Jelszo();
    });
}
