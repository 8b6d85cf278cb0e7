#pragma once
// Records the message boxes that the code under test would show.
#include <QString>
#include <QStringList>
#include <initializer_list>
#include <list>
#include <vector>

#include "core/uzenet.h"

namespace teszt {

struct Uzenet {
    UzenetTipus tipus;
    QString cim;
    QString szoveg;
    AlapValasz alap = AlapValasz::Igen;
};

class UzenetFigyelo {
public:
    explicit UzenetFigyelo(bool kerdesValasz = true)
    {
        m_regi = SetUzenetMegjelenito(
            [this, kerdesValasz](UzenetTipus t, const QString& c, const QString& s, AlapValasz alap) {
                uzenetek.push_back({t, c, s, alap});
                return kerdesValasz;
            });
    }
    // The questions get these answers in order, every later one Yes.
    explicit UzenetFigyelo(std::initializer_list<bool> valaszok) : m_valaszok(valaszok)
    {
        m_regi = SetUzenetMegjelenito([this](UzenetTipus t, const QString& c, const QString& s, AlapValasz alap) {
            uzenetek.push_back({t, c, s, alap});
            if (t != UzenetTipus::Kerdes || m_valaszok.empty())
                return true;
            const bool v = m_valaszok.front();
            m_valaszok.pop_front();
            return v;
        });
    }
    ~UzenetFigyelo() { SetUzenetMegjelenito(m_regi); }
    UzenetFigyelo(const UzenetFigyelo&) = delete;
    UzenetFigyelo& operator=(const UzenetFigyelo&) = delete;

    // The recorded messages of one kind, in order.
    std::vector<Uzenet> Tipusu(UzenetTipus t) const
    {
        std::vector<Uzenet> l;
        for (const Uzenet& u : uzenetek) {
            if (u.tipus == t)
                l.push_back(u);
        }
        return l;
    }

    // The texts of the recorded messages, in order.
    QStringList Szovegek() const
    {
        QStringList l;
        for (const Uzenet& u : uzenetek)
            l << u.szoveg;
        return l;
    }

    std::vector<Uzenet> uzenetek;

private:
    std::list<bool> m_valaszok;
    UzenetMegjelenito m_regi;
};

} // namespace teszt
