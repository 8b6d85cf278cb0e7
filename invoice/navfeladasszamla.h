#pragma once
// The reporting run with the invoice side's routines: the invoice data document with its
// tax-number and e-invoice hooks, the base of a correction and the journal row.
#include <QSqlDatabase>
#include <functional>

#include "invoice/eszamlapdf.h"
#include "invoice/navszamlaadat.h"
#include "nav/navfeladas.h"

// The hooks of the invoice data document on db: the tax numbers from the split address or
// the address box. The e-invoice hooks stay empty until the e-invoice upload fills them.
TNavSzamlaXmlHorgok NavSzamlaXmlAlapHorgok(QSqlDatabase db);

// The run's hooks from the invoice side; the caller adds the outage check and the timer. With pdfNyomtatas an
// e-invoice is printed, uploaded and its hash sent with the data; without it the e-invoice
// hooks stay empty.
TNavFeladasHorgok NavFeladasSzamlaHorgok(SzamlaPdfNyomtatas pdfNyomtatas = {});

// The run on the company connection with the client of the installation and the outage check
// of its journal; idozitoInditas starts the status poll timer when the run finds work.
void NavZododoFeladas(QSqlDatabase db, int zododoId, bool kenyszeritettKuldes,
                      const std::function<void()>& idozitoInditas = {}, SzamlaPdfNyomtatas pdfNyomtatas = {});
// The same with a client already made (its connection is the company's).
void NavZododoFeladas(NavKliens& kliens, int zododoId, bool kenyszeritettKuldes,
                      const std::function<void()>& idozitoInditas = {}, SzamlaPdfNyomtatas pdfNyomtatas = {});
