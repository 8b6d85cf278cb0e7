#pragma once
// While the object lives, the program folder is the build's (the companion programs stand in
// its SSL/ folder) and the companions trust the tests' CA; the earlier values come back after.
#include <QByteArray>
#include <QString>

#include "companions/common/teszt/httpsteszt.h"
#include "core/mainallapot.h"

namespace teszt {

class TarsProgramKornyezet {
public:
    TarsProgramKornyezet() : m_regiUtvonal(Main().ProgramUtvonal), m_regiCa(qgetenv("ZODODO_CA_BUNDLE"))
    {
        Main().ProgramUtvonal = qEnvironmentVariable("ZODODO_PROGRAM_DIR");
        qputenv("ZODODO_CA_BUNDLE", Tanusitvanyok().ca.toLocal8Bit());
    }
    ~TarsProgramKornyezet()
    {
        Main().ProgramUtvonal = m_regiUtvonal;
        if (m_regiCa.isEmpty())
            qunsetenv("ZODODO_CA_BUNDLE");
        else
            qputenv("ZODODO_CA_BUNDLE", m_regiCa);
    }
    TarsProgramKornyezet(const TarsProgramKornyezet&) = delete;
    TarsProgramKornyezet& operator=(const TarsProgramKornyezet&) = delete;

private:
    QString m_regiUtvonal;
    QByteArray m_regiCa;
};

} // namespace teszt
