/*
 * Joins the PDF download of an e-invoice to the desktop: it supplies a save dialog for choosing
 * the target and an opener that hands the file to the system's viewer.
 */
#include "core/ui/ekszamlaletoltes.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QUrl>
#include <optional>

#include "core/ui/homokora.h"

// The returned function keeps the bare parent pointer, so szulo must outlive it. Cancelling gives
// an empty string.
EszamlaMentesValaszto EszamlaMentesDialogus(QWidget* szulo)
{
    return [szulo](const QString& mappa, const QString& fajlNev) {
        QFileDialog d(szulo, QStringLiteral("Elektronikus számla letöltése"), QDir(mappa).filePath(fajlNev));
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        // Added to a name typed without an extension.
        d.setDefaultSuffix(QStringLiteral("pdf"));
        d.setNameFilters({QStringLiteral("PDF fájlok (*.pdf)"), QStringLiteral("Összes fájl (*)")});
        d.setOption(QFileDialog::ReadOnly, false);
        if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty())
            return QString();
        return d.selectedFiles().constFirst();
    };
}

bool EszamlaPDFLetoltesAblakbol(QWidget* hivo, QSqlDatabase db, int id, bool automatikus, const QString& mappa)
{
    // Without asking anything the whole call is the wait; an interactive one keeps the normal
    // cursor for its dialog and boxes.
    std::optional<Homokora> homokora;
    // Held in the optional, the wait cursor object lives until the function returns.
    if (automatikus)
        homokora.emplace();
    return EszamlaPDFLetoltes(db, id, automatikus, mappa, EszamlaMentesDialogus(hivo),
                              [](const QString& fajl) { return QDesktopServices::openUrl(QUrl::fromLocalFile(fajl)); });
}
