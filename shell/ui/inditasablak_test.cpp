/*
 * Installs the Hungarian Qt translator, reads the captions of a message box's standard buttons,
 * then removes it and checks that a new box is in English.
 */
#include "shell/ui/inditasablak.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

TEST(QtForditasok, StandardDialogsSpeakHungarianAfterTheStartUpInstallsThem)
{
    QTranslator* t = QtForditasokTelepitese(*qApp);
    ASSERT_NE(t, nullptr) << "qtbase_hu missing: install qt6-translations-l10n (scripts/setup.sh)";
    QMessageBox doboz;
    doboz.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    const QString igen = doboz.button(QMessageBox::Yes)->text();
    const QString nem = doboz.button(QMessageBox::No)->text();
    const QString megse = doboz.button(QMessageBox::Cancel)->text();
    // The captions are already copied as strings, so the checks below still work once the
    // translator is taken out of the application and deleted.
    QCoreApplication::removeTranslator(t);
    delete t;
    // Qt may put a mnemonic mark in a button caption ("&Igen"), so it is stripped before
    // comparing.
    EXPECT_EQ(QString(igen).remove(u'&'), QStringLiteral("Igen"));
    EXPECT_EQ(QString(nem).remove(u'&'), QStringLiteral("Nem"));
    EXPECT_EQ(QString(megse).remove(u'&'), QStringLiteral("Mégse"));
    // Removed again, Qt speaks its own language: no other test sees the translation.
    QMessageBox angol;
    angol.setStandardButtons(QMessageBox::Cancel);
    EXPECT_EQ(angol.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Cancel"));
}

} // namespace
