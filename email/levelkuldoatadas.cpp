#include "email/levelkuldoatadas.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "core/cp1250.h"
#include "core/fajlrutinok.h"
#include "core/mainallapot.h"
#include "core/regbeallitas.h"
#include "core/szovegrutinok.h"
#include "core/tarsprogram.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

constexpr quint32 kNevTartomany = 999999999;
constexpr QFileDevice::Permissions kCsakTulajdonos = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kMappaCsakTulajdonos = QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                          | QFileDevice::ExeOwner;

QString OsszeallitasiHiba()
{
    return QStringLiteral("Hiba történt a levél összeállításakor!");
}

const QRegularExpression& Sortores()
{
    static const QRegularExpression re(QStringLiteral("\r\n|\r|\n"));
    return re;
}

// levelkuldo reads a value to the end of its line: a line break would start a field of its own
// (another recipient, another attachment).
QString EgySor(QString s)
{
    return s.replace(Sortores(), QStringLiteral(" "));
}

// The plain body runs up to the line that begins with "M.BodyHtml: ". A body line that begins
// so gets a blank in front, so the message's own text cannot end the body early.
QString SimaTorzs(const QString& s)
{
    QStringList sorok = s.split(Sortores());
    for (qsizetype i = 1; i < sorok.size(); ++i) {
        if (sorok[i].startsWith(QStringLiteral("M.BodyHtml:"), Qt::CaseInsensitive))
            sorok[i].prepend(u' ');
    }
    return sorok.join(QStringLiteral("\r\n"));
}

QString Prioritas(TEmailUzenet::Fontossag f)
{
    switch (f) {
    case TEmailUzenet::Fontossag::Alacsony: return QStringLiteral("mpLowest");
    case TEmailUzenet::Fontossag::Magas: return QStringLiteral("mpHighest");
    case TEmailUzenet::Fontossag::Normal: break;
    }
    return QStringLiteral("mpNormal");
}

// The folder of the hand-off files exists, is a real folder of this user and only the user
// may enter it.
bool SajatMappa(const QString& mappa)
{
    const QFileInfo fi(mappa);
    if (!fi.exists()) {
        const QString szulo = fi.absolutePath();
        if (!QDir().mkpath(szulo) || !QDir(szulo).mkdir(fi.fileName(), kMappaCsakTulajdonos))
            return false;
    }
    const QFileInfo most(mappa);
    if (most.isSymLink() || !most.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (most.ownerId() != ::getuid())
        return false;
#endif
    // Also a folder made looser since: others may not even look at the names in it.
    return QFile::setPermissions(mappa, kMappaCsakTulajdonos);
}

// Deletes the hand-off and the answer file when the send ends, however it ends.
class AtadasFajlok {
public:
    ~AtadasFajlok()
    {
        if (!atadas.isEmpty())
            FajlTorles(atadas);
        if (!valasz.isEmpty())
            FajlTorles(valasz);
    }
    QString atadas;
    QString valasz;
};

} // namespace

QString LevelkuldoAtadasMappa()
{
    return FelhasznaloiBeallitasMappa() + QStringLiteral("/levelkuldo");
}

QByteArray LevelkuldoAtadasTartalom(const TEmailKapcsolat& k, const TEmailUzenet& u, const QString& rejtettJelszo)
{
    QString s;
    auto Sor = [&s](const QString& kulcs, const QString& ertek) {
        s += kulcs + EgySor(ertek) + QStringLiteral("\r\n");
    };
    Sor(QStringLiteral("S.MailAgent: "), k.Levelezo);
    Sor(QStringLiteral("S.Host: "), k.Kiszolgalo);
    Sor(QStringLiteral("S.Username: "), k.Felhasznalo);
    Sor(QStringLiteral("S.Password: "), rejtettJelszo);
    Sor(QStringLiteral("S.Port: "), QString::number(k.Port));
    Sor(QStringLiteral("S.HeloName: "), k.KoszontoNev);
    Sor(QStringLiteral("S.ReadTimeOut: "), QString::number(k.IdokorlatMs));
    Sor(QStringLiteral("S.UseEhlo: "), k.UseEhlo);
    if (k.Hitelesites == 2)
        Sor(QStringLiteral("S.OAuth2: 1"), QString());
    Sor(QStringLiteral("M.From.Address: "), k.FeladoCim);
    Sor(QStringLiteral("M.From.Name: "), k.FeladoNev);
    Sor(QStringLiteral("M.Organization: "), k.Szervezet);
    Sor(QStringLiteral("M.Recipients: "), u.Cimzettek.join(QStringLiteral(", ")));
    Sor(QStringLiteral("M.CCList: "), u.Masolat.join(QStringLiteral(", ")));
    Sor(QStringLiteral("M.BCCList: "), u.TitkosMasolat.join(QStringLiteral(", ")));
    Sor(QStringLiteral("M.Subject: "), u.Targy);
    Sor(QStringLiteral("M.Charset: "), k.Karakterkeszlet);
    Sor(QStringLiteral("M.ReceiptRecipient: "), u.OlvasasiVisszaigazolas ? QStringLiteral("1") : QStringLiteral("0"));
    Sor(QStringLiteral("M.Priority: "), Prioritas(u.Prioritas));
    Sor(QStringLiteral("M.AttachmentCount: "), QString::number(u.Mellekletek.size()));
    for (qsizetype i = 0; i < u.Mellekletek.size(); ++i)
        Sor(QStringLiteral("M.Attachment%1: ").arg(i + 1), u.Mellekletek[i]);
    s += QStringLiteral("M.BodyPlain: ") + SimaTorzs(u.SimaSzoveg) + QStringLiteral("\r\n");
    // HTML takes a line break for a blank, so the one-line form keeps the look.
    Sor(QStringLiteral("M.BodyHtml: "), u.HtmlSzoveg);
    return Cp1250Kodolas(s);
}

TEmailKuldesEredmeny EmailKuldesIndy10(const TEmailKapcsolat& k, const TEmailUzenet& u, const TLevelkuldoHelyek& hol)
{
    TEmailKuldesEredmeny e;
    const QString mappa = QDir::cleanPath(hol.AtadasMappa.isEmpty() ? LevelkuldoAtadasMappa() : hol.AtadasMappa);
    const std::function<quint32()> veletlen = hol.Veletlen ? hol.Veletlen : [] {
        return QRandomGenerator::system()->bounded(kNevTartomany);
    };

    QString rejtett;
    if (!k.Jelszo.isEmpty()) {
        // Never the password in the clear: without the obscured form there is no hand-off.
        rejtett = JelszoElrejtes(k.Jelszo);
        if (rejtett.isEmpty()) {
            e.Uzenet = OsszeallitasiHiba();
            e.Reszletek = QStringLiteral("A jelszó nem titkosítható.");
            return e;
        }
    }
    const QByteArray tartalom = LevelkuldoAtadasTartalom(k, u, rejtett);

    AtadasFajlok fajlok;
    QFile f;
    const bool mappaRendben = SajatMappa(mappa);
    QString fajl;
    for (int kiserlet = 0; kiserlet < 100; ++kiserlet) {
        const QString n = QString::number(veletlen() % kNevTartomany);
        fajl = mappa + QStringLiteral("/set-") + n + QStringLiteral(".dat");
        if (!mappaRendben)
            break;
        // An answer left from an earlier run must not pass for the answer to this one.
        const QString valasz = mappa + QStringLiteral("/set-") + n + QStringLiteral("-ok.dat");
        if (QFileInfo::exists(valasz))
            continue;
        f.setFileName(fajl);
        // Exclusive: a file of that name is another send's and stays as it is.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly, kCsakTulajdonos)) {
            fajlok.atadas = fajl;
            fajlok.valasz = valasz;
            break;
        }
        if (!f.exists())
            break;
    }
    if (fajlok.atadas.isEmpty()) {
        e.Uzenet = QStringLiteral("A mappába írási jogosultság szükséges: ") + fajl;
        e.Reszletek = mappaRendben ? f.errorString() : QStringLiteral("A mappa nem a felhasználó saját mappája.");
        return e;
    }
    if (f.write(tartalom) != tartalom.size() || !f.flush()) {
        e.Uzenet = OsszeallitasiHiba();
        e.Reszletek = f.errorString();
        return e;
    }
    f.close();

    const QString program = hol.ProgramMappa.isEmpty() ? Main().ProgramUtvonal : hol.ProgramMappa;
    const TarsProgramEredmeny r = TarsProgramFuttatas(program, QStringLiteral("levelkuldo"),
                                                      {{QStringLiteral("/f"), u'"' + fajlok.atadas + u'"'}},
                                                      QByteArray(), hol.IdokorlatMs);
    // A mailer that crashed or reported an error did not send, whatever file it left.
    const bool valaszVan = QFile(fajlok.valasz).open(QIODevice::ReadOnly);
    e.Sikeres = r.lefutott && r.kilepesiKod == 0 && valaszVan;
    if (!e.Sikeres) {
        e.Uzenet = GetNemSikerultUzenet(k.FeladoCim);
        if (!r.lefutott)
            e.Reszletek = r.hiba;
        else if (r.kilepesiKod != 0)
            e.Reszletek = QStringLiteral("A levelkuldo kilépési kódja: %1").arg(r.kilepesiKod);
        else
            e.Reszletek = QStringLiteral("A levelkuldo nem írta meg a válaszfájlt.");
        if (!r.hibaKimenet.isEmpty())
            e.Reszletek += u'\n' + r.hibaKimenet;
    }
    return e;
}
