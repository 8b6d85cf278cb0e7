#pragma once
// Building a company database's tables from the creation scripts.
#include <QSqlDatabase>

// Creates every missing table of a company database from its creation script, in the store's
// order, then the additional indexes. Writes no rows. The first failure is shown
// ("Nem sikerült a <table> tábla létrehozása!", or that of IndexekLetrehozasa) and gives
// false; the tables created before it stay.
bool CegesTablakLetrehozasa(QSqlDatabase db);

// Runs the index script (each index only when missing). A failure is shown
// ("Az indexállományok létrehozása nem sikerült!") and gives false: an index left out would
// otherwise pass unnoticed.
bool IndexekLetrehozasa(QSqlDatabase db);
