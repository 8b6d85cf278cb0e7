#pragma once
// A print-job sink for tests: records each job (its settings and its pages) instead of
// printing; the job of a chosen index fails as a printer would.
#include <vector>

#include "core/report/riportfestes.h"

class NyomtatasRogzito : public NyomtatasiCel {
public:
    struct Feladat {
        NyomtatoBeallitasok beallitasok;
        std::vector<int> oldalak; // page numbers of the job
        QString dokumentumNev;
    };

    void Nyomtatas(const OldalModell& modell, const NyomtatoBeallitasok& beallitasok) override
    {
        const int index = kiserletek++;
        if (index == hibasFeladat)
            throw RiportHiba(QStringLiteral("A nyomtatás nem sikerült: a nyomtató nem válaszol!"));
        Feladat f{beallitasok, {}, modell.DokumentumNev};
        for (const RiportOldal& o : modell.Oldalak)
            f.oldalak.push_back(o.Szam);
        feladatok.push_back(f);
    }

    std::vector<Feladat> feladatok;
    int kiserletek = 0;
    int hibasFeladat = -1; // index among the attempts; -1: none fails
};
