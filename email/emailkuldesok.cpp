/*
 * Picks the outside mailer when EmailUtvalasztas says Levelkuldo, and the SMTP client for every
 * other value.
 */
#include "email/emailkuldesok.h"

#include "email/levelkuldoatadas.h"
#include "email/smtpkuldes.h"

TEmailKuldesEredmeny EmailKuldesOk(const TEmailKapcsolat& kapcsolat, const TEmailUzenet& uzenet)
{
    if (EmailUtvalasztas(kapcsolat) == TEmailUt::Levelkuldo)
        return EmailKuldesIndy10(kapcsolat, uzenet);
    return EmailKuldesIndy9(kapcsolat, uzenet);
}
