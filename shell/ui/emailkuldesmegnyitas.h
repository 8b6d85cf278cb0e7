#pragma once
// The e-mail of a document from any window: the composer with the document's data and file,
// shown modally; the answer tells whether the mail was sent, so the caller may mark it.
#include <QSqlDatabase>

#include "email/emailkuldes.h"
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;
class TEmailKuldesForm;


// The files the mail starts with: the caller's, and for an invoice sent with the company setting
// "Zododo email kuldes formatum" "PDF-XML" its tax-audit XML beside it ("<number>._xml" in the
// folder of automatic files; left out when it could not be written).
QStringList EmailKezdoMellekletek(QSqlDatabase db, const TEmailKuldesAdatok& a);

// Refuses while a composer is open (naming it), else opens one; true when it sent.
bool EmailKuldes(QSqlDatabase db, const TEmailKuldesAdatok& a, QWidget* szulo = nullptr);

// How the composer runs; tests answer in the user's place. By default exec().
std::function<int(TEmailKuldesForm&)>& EmailKuldesFuttatas();
