#pragma once
// Orders a register's rows in memory as the server's "order by <field> <dir>, id" would: texts
// in the Hungarian alphabet (ICU collation keys, the server's hu-HU collation), numbers, dates
// and whole numbers by value, NULLs last ascending and first descending, equal values by ID,
// then by the row of the listing. Large lists are keyed and sorted in threads. Every order is
// a permutation of the rows of the listing (0..n-1).
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <vector>

// How a field's values are ordered: whole numbers (dates and times by their count), exact or
// floating numbers, texts.
enum class NyilvKulcsFajta { Egesz, Szam, Szoveg };
NyilvKulcsFajta NyilvKulcsFajtaja(QMetaType t);

// The rank of every text in the Hungarian alphabet (texts the collation finds equal share
// one); NULLs (their flag set) get 0.
std::vector<int> AbcRangok(const std::vector<QString>& szovegek, const std::vector<char>& nullok);
// The order by those ranks; idk (the rows' ids, or empty) breaks ties.
std::vector<int> RangSorrend(const std::vector<int>& rangok, const std::vector<char>& nullok,
                             const std::vector<int>& idk, bool csokkeno);
// The order by whole-number keys.
std::vector<int> EgeszSorrend(const std::vector<qint64>& kulcsok, const std::vector<char>& nullok,
                              const std::vector<int>& idk, bool csokkeno);
// The order by the values of a field of that kind (Egesz or Szam): numbers as exact text or
// double, what does not parse as a number after every number.
std::vector<int> ErtekSorrend(const std::vector<QVariant>& ertekek, NyilvKulcsFajta fajta, const std::vector<int>& idk,
                              bool csokkeno);
