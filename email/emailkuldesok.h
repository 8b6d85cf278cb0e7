#pragma once
// The send of a composed message by its road: the program's own SMTP client, or the hand-off to
// the outside mailer for an OAuth 2.0 account.
#include "email/emailfiok.h"

TEmailKuldesEredmeny EmailKuldesOk(const TEmailKapcsolat& kapcsolat, const TEmailUzenet& uzenet);
