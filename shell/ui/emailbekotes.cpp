/*
 * Fills the e-mail module's hooks with functions that turn a window's result into true or false,
 * so the composer and its helper windows reach the rest of the program without depending on it.
 */
#include "shell/ui/emailbekotes.h"

#include <QDialog>

#include "core/mainallapot.h"
#include "email/emailkuldes.h"
#include "email/emailkuldesok.h"
#include "email/ui/emailkuldesbeall.h"
#include "email/ui/emailkuldesform.h"
#include "email/ui/emailsablonszerk.h"
#include "shell/ui/mainform.h"

void EmailKuldesBekotese(TMainForm& mainForm)
{
    SetEmailKuldesHorog(EmailKuldesOk);
    // the account of the company the user works in
    SetEmailBeallitasHorog([](QWidget* szulo, const QString&) {
        return EmailKuldesBeallitas(Main().AktualisCegId, szulo) == QDialog::Accepted;
    });
    SetEmailSablonSzerkHorog([](QWidget* szulo, int sablonId, int masolandoId) {
        return EmailSablonSzerkesztes(sablonId, masolandoId, szulo) == QDialog::Accepted;
    });
    SetEmailAlapStilus(TEmailKuldesForm::AlapStilusBetoltese);
    // The list is rewritten in its normalised form even when the answer is false.
    SetEmailKuldesBeallCimListaEllenorzo([](QString& cimek) {
        const TEmailCimMezo m = EmailCimEllenorzesOk(cimek);
        cimek = m.Normalizalt;
        return m.Ervenyes;
    });
    // The service keeps a reference to the main window, which must therefore outlive every call
    // made through it.
    SetEmailKuldesSzolgaltatas(
        [&mainForm](const TEmailKuldesAdatok& adatok, QWidget*) { return mainForm.EmailKuldes(adatok); });
}
