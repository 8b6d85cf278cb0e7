/*
 * Shows an error that nobody handled, or answers a lost server connection by closing both
 * connections, warning, reopening them and reading the basics again. The handler and the check for
 * a pending loss both lead into the same recovery routine. A running flag here and the marks kept
 * by KapcsolatFigyelo() decide whether it may start. A failed recovery sets the shutdown mark,
 * after which no further one begins.
 */
#include "core/hibakezelo.h"

#include <QStringList>

#include "core/datamodule.h"
#include "core/kapcsolatfigyelo.h"
#include "core/lekerdezes.h"
#include "core/mainallapot.h"
#include "core/uzenet.h"

namespace {

// Set before the warning appears and cleared after the reload, so an error arriving in between
// starts no nested recovery.
bool g_helyreallitasFut = false;

// The hourglass from the reconnect to its end, also when the reload throws.
class HomokoraIdeje {
public:
    explicit HomokoraIdeje(const HibakezeloKornyezet& k) : m_k(k)
    {
        if (m_k.Homokora)
            m_k.Homokora(true);
    }
    ~HomokoraIdeje()
    {
        if (m_k.Homokora)
            m_k.Homokora(false);
    }
    // A copy would switch the hourglass off a second time when it is destroyed.
    HomokoraIdeje(const HomokoraIdeje&) = delete;
    HomokoraIdeje& operator=(const HomokoraIdeje&) = delete;

private:
    // Held by reference: the environment must outlive this object.
    const HibakezeloKornyezet& m_k;
};

// A connection that never named a database (no company entered yet) stays as it is.
bool Ujranyitas(QSqlDatabase db)
{
    // QSqlDatabase is a shared handle, so closing and opening the by-value parameter acts on the
    // caller's connection.
    db.close();
    return db.databaseName().isEmpty() || db.open();
}

} // namespace

QString KapcsolatMegszakadtSzoveg(const QString& adatforras, const QString& gepNev)
{
    // Each entry becomes one line; the empty ones turn into blank lines when joined.
    QStringList sorok{
        QStringLiteral("FIGYELEM! Megszakadt a hálózati kapcsolat a kiszolgálóval (") + adatforras
            + QStringLiteral(")!"),
        QString(),
        QStringLiteral("Leggyakoribb okok:"),
        QStringLiteral("- a számítógép készenléti állapotból indult el"),
        QStringLiteral("- egy hálózati kapcsolat le lett tiltva vagy megszakadt"),
        QStringLiteral("- megváltoztak a hálózati kapcsolatra vonatkozó beállítások"),
    };
    if (!AdatforrasEzAGep(adatforras, gepNev))
        sorok << QStringLiteral("- a kiszolgáló gép nem elérhető")
              << QStringLiteral("- a kiszolgáló gépen adatbázis visszatöltés történik");
    sorok << QString() << QStringLiteral("A program most megkísérli a kapcsolat helyreállítását!");
    return sorok.join(QStringLiteral("\r\n"));
}

QString AdatbazisHibaKezeloSzoveg(const AdatbazisHiba& hiba)
{
    const QString kod = hiba.hiba().nativeErrorCode().trimmed();
    if (kod.isEmpty())
        return hiba.Szoveg();
    return hiba.Szoveg() + QStringLiteral("\rOLE error code: ") + kod;
}

bool KapcsolatokUjranyitasa()
{
    return Ujranyitas(DataModule1().RendszerConnection()) && Ujranyitas(DataModule1().MainConnection());
}

bool KapcsolatHelyreallitasa(const HibakezeloKornyezet& k)
{
    if (KapcsolatFigyelo().Leallas())
        return false;
    g_helyreallitasFut = true;
    DataModule1().RendszerConnection().close();
    DataModule1().MainConnection().close();
    FigyelmeztetoUzenet(KapcsolatMegszakadtSzoveg(Main().Adatforras, Main().AktualisGepNev),
                        QStringLiteral("Figyelmeztetés"));
    bool ok = false;
    {
        HomokoraIdeje homokora(k);
        try {
            // The reload runs only when both connections are open; without an Ujratoltes the
            // reconnect alone counts as success.
            ok = KapcsolatokUjranyitasa() && (!k.Ujratoltes || k.Ujratoltes());
        } catch (const std::exception&) {
            ok = false;
        }
    }
    // Failures of the reload itself are part of this recovery, not a new loss.
    KapcsolatFigyelo().HelyreallitasEsedekes();
    g_helyreallitasFut = false;
    if (!ok) {
        // Marked before the box and Leallitas, so failures met while the program is ending cannot
        // start another recovery.
        KapcsolatFigyelo().LeallasJelzese();
        FigyelmeztetoUzenet(HelyreallitasSikertelenSzoveg, QStringLiteral("Figyelmeztetés"));
        if (k.Leallitas)
            k.Leallitas();
        return false;
    }
    KapcsolatFigyelo().HelyreallasJelzese();
    InformacioUzenet(KapcsolatHelyreallitvaSzoveg, QStringLiteral("Információ"));
    FigyelmeztetoUzenet(AblakokBezarasaSzoveg, QStringLiteral("Figyelmeztetés"));
    return true;
}

bool EsedekesHelyreallitas(const HibakezeloKornyezet& k)
{
    // The due mark is asked for last because asking also takes it; a check refused for the other
    // reasons leaves it alone.
    if (KapcsolatFigyelo().Leallas() || g_helyreallitasFut || !KapcsolatFigyelo().HelyreallitasEsedekes())
        return false;
    return KapcsolatHelyreallitasa(k);
}

void ApplicationEvents1Exception(const std::exception& hiba, const HibakezeloKornyezet& k)
{
    if (const auto* db = dynamic_cast<const AdatbazisHiba*>(&hiba)) {
        // A pending loss counts too, even when this error does not look like one itself. During a
        // running recovery the error is dropped without a box.
        if (KapcsolatMegszakadasHiba(db->hiba(), nullptr) || KapcsolatFigyelo().Esedekes()) {
            if (!g_helyreallitasFut) {
                // Called for its effect: a check still waiting in the event loop then finds
                // nothing due.
                KapcsolatFigyelo().HelyreallitasEsedekes();
                KapcsolatHelyreallitasa(k);
            }
            return;
        }
        HibaUzenet(AdatbazisHibaKezeloSzoveg(*db));
        return;
    }
    HibaUzenet(QString::fromUtf8(hiba.what()));
}

bool VedettKezbesites(const std::function<bool()>& kezbesites, const std::function<void(const std::exception&)>& kezelo)
{
    try {
        return kezbesites();
    } catch (const std::exception& e) {
        if (kezelo)
            kezelo(e);
        else
            ApplicationEvents1Exception(e, {});
    } catch (...) {
        // Whatever is not a std::exception has no text to show and cannot be passed to the
        // handler.
        HibaUzenet(QString());
    }
    return false;
}
