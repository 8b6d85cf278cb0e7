/*
 * Runs the save dialog without a user and checks what it shows and returns. The dialog call
 * blocks, so a test first queues an answer with Valaszol and only then opens the dialog. The
 * answer runs inside the dialog's event loop, copies its settings into a Parbeszed and closes it.
 */
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "core/ui/ekszamlaletoltes.h"

namespace {

// What the dialog showed, copied while it is open. mod starts as AcceptOpen, so a dialog that was
// not found fails the AcceptSave check.
struct Parbeszed {
    QString cim, javasolt, kiterjesztes;
    QStringList szurok;
    QFileDialog::AcceptMode mod = QFileDialog::AcceptOpen;
};

// Answers the save dialog once it shows: chooses `fajl`, or cancels when it is empty.
void Valaszol(Parbeszed& p, const QString& fajl)
{
    // p is captured by reference and has to outlive the dialog call; fajl is copied.
    QTimer::singleShot(0, [&p, fajl] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* d = qobject_cast<QFileDialog*>(w);
            if (!d || !d->isVisible())
                continue;
            p.cim = d->windowTitle();
            // Read before selectFile, which would replace the proposed name.
            p.javasolt = d->selectedFiles().value(0);
            p.kiterjesztes = d->defaultSuffix();
            p.szurok = d->nameFilters();
            p.mod = d->acceptMode();
            if (fajl.isEmpty()) {
                d->reject();
            } else {
                d->selectFile(fajl);
                static_cast<QDialog*>(d)->accept(); // QFileDialog::accept is protected
            }
        }
    });
}

TEST(EszamlaMentesDialogus, ProposesTheStoredNameInTheFolderAndAnswersTheChoice)
{
    QTemporaryDir mappa;
    const QString valasztott = QDir(mappa.path()).filePath(QStringLiteral("valasztott.pdf"));
    Parbeszed p;
    Valaszol(p, valasztott);
    EXPECT_EQ(EszamlaMentesDialogus(nullptr)(mappa.path(), QStringLiteral("HASHABC.pdf")), valasztott);
    EXPECT_EQ(p.cim, QStringLiteral("Elektronikus számla letöltése"));
    EXPECT_EQ(p.javasolt, QDir(mappa.path()).filePath(QStringLiteral("HASHABC.pdf")));
    EXPECT_EQ(p.kiterjesztes, QStringLiteral("pdf"));
    EXPECT_EQ(p.szurok, (QStringList{QStringLiteral("PDF fájlok (*.pdf)"), QStringLiteral("Összes fájl (*)")}));
    EXPECT_EQ(p.mod, QFileDialog::AcceptSave);

    // Cancelling gives an empty string. The title check proves that a dialog was really answered.
    Parbeszed megse;
    Valaszol(megse, QString());
    EXPECT_EQ(EszamlaMentesDialogus(nullptr)(mappa.path(), QStringLiteral("HASHABC.pdf")), QString());
    EXPECT_EQ(megse.cim, QStringLiteral("Elektronikus számla letöltése"));
}

} // namespace
