/*
 * Checks the script store, and the databases built from it, against a written description of the
 * tables, their columns and their keys. SemaBeolvasasa parses the description into expected
 * tables, VartTipus translates the old type names into catalogue types, and SemaEllenorzese
 * compares them with what the server's catalogue shows: first the list of tables, then the columns
 * and unique keys of each. The store tests need no database; the SemaKatalogus tests take a test
 * database, let the program create its tables and compare afterwards. A changed column therefore
 * has to be entered both in its creation script and in the description.
 */
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>
#include <gtest/gtest.h>
#include <stdexcept>

#include "core/cegessema.h"
#include "core/datamodule.h"
#include "core/rendszersema.h"
#include "core/scripttar.h"
#include "tests/common/testdb.h"
#include "tests/common/uzenetfigyelo.h"

namespace {

// ---------------------------------------------------------------------------------------------
// The stored format of the databases, table by table, in the old server's words:
// column | type | null | default | name of the default; then the keys.

const char* const kRendszerSema = R"(
[CEGEK]
ID           | int identity | not null
CEGNEV       | varchar(100) | not null
ADATBAZIS    | varchar(50)  | not null
BUILDNO      | int          | not null | 0 | DF_CEGEK_BUILDNO
UTOLSOMENTES | datetime     | null
primary PK_CEGEK (ID)
unique IX_CEGEK_ADATBAZIS (ADATBAZIS)
unique IX_CEGEK_CEGNEV (CEGNEV)
[FELHASZNALOK]
ID        | int identity | not null
LOGINNAME | varchar(30)  | not null
PASSWORD  | varchar(30)  | not null
FULLNAME  | varchar(50)  | not null
BUILDNO   | int          | not null | 0 | DF_FELHASZNALOK_BUILDNO
primary PK_FELHASZNALOK (ID)
unique IX_FELHASZNALOK_LOGINNAME (LOGINNAME)
[JOGOSULTSAGOK]
ID               | int identity | not null
CEGID            | int          | not null
FELHASZNALOID    | int          | not null
LETILTOTTFUNKCIO | varchar(50)  | not null
primary PK_JOGOSULTSAGOK (ID)
)";

// FIZMOD.SZLAPELDANY is missing on purpose: the schema upgrade adds it, not the creation.
const char* const kCegesSema = R"(
[BEALLITASOK]
CIM   | varchar(50)  | not null
ERTEK | varchar(255) | null
primary PK_BEALLITASOK (CIM)
[DEVIZANEM]
ID              | int identity | not null
MEGNEVEZES      | varchar(3)   | not null
BANKZODODOSZAM  | varchar(40)  | null
BANKNEVE        | varchar(40)  | null
TIZEDESEAR      | smallint     | not null | 0 | DF_DEVIZANEM_TIZEDESEAR
TIZEDESRESZ     | smallint     | not null | 0 | DF_DEVIZANEM_TIZEDESRESZ
TIZEDESVEG      | smallint     | not null | 0 | DF_DEVIZANEM_TIZEDESVEG
ALAPERTELMEZETT | char(1)      | null
BUILDNO         | int          | not null | 0 | DF_DEVIZANEM_BUILDNO
HPZARAS         | datetime     | null
HPMAXNAPIZARO   | money        | not null | 0 | DF_DEVIZANEM_HPMAXNAPIZARO
SWIFT           | varchar(11)  | null
HPNYITOEGYENLEG | money        | not null | 0 | DF_DEVIZANEM_HPNYITOEGYENLEG
CIMLETEK        | varchar(255) | null
primary PK_DEVIZANEM (ID)
unique IX_DEVIZANEM_MEGNEVEZES (MEGNEVEZES)
[ARFOLYAM]
ID              | int identity | not null
DEVIZANEM       | varchar(3)   | not null
DATUM           | datetime     | not null
ERTEK           | float        | not null
ALAPERTELMEZETT | char(1)      | null
BUILDNO         | int          | not null | 0 | DF_ARFOLYAM_BUILDNO
primary PK_ARFOLYAM (ID)
unique IX_ARFOLYAM (DEVIZANEM, DATUM desc)
[AFAKULCS]
ID              | int identity | not null
ROVIDNEV        | varchar(3)   | not null
HOSSZUNEV       | varchar(20)  | not null
ALAPERTELMEZETT | char(1)      | null
TOROLT          | char(1)      | null
KULCS           | float        | not null
NAVCASEID       | int          | null
BUILDNO         | int          | not null | 0 | DF_AFAKULCS_BUILDNO
primary PK_AFAKULCS (ID)
unique IX_AFAKULCS_HOSSZUNEV (HOSSZUNEV)
unique IX_AFAKULCS_ROVIDNEV (ROVIDNEV)
[FIZMOD]
ID              | int identity | not null
MEGNEVEZES      | varchar(20)  | not null
ALAPERTELMEZETT | char(1)      | null
TOROLT          | char(1)      | null
ESEDEKESSEG     | smallint     | not null | 0 | DF_FIZMOD_ESEDEKESSEG
KP              | char(1)      | null
BUILDNO         | int          | not null | 0 | DF_FIZMOD_BUILDNO
AUTOKIEGY       | char(1)      | null
FIZETVEPECSET   | char(1)      | null
primary PK_FIZMOD (ID)
unique IX_FIZMOD_MEGNEVEZES (MEGNEVEZES)
[CSOPORTOK]
ID              | int identity | not null
MEGNEVEZES      | varchar(30)  | not null
ALAPERTELMEZETT | char(1)      | null
TOROLT          | char(1)      | null
TIPUS           | char(1)      | not null
BUILDNO         | int          | not null | 0 | DF_CSOPORTOK_BUILNO
primary PK_UGYFELCSOP (ID)
[UGYFEL]
ID             | int identity | not null
SZLANEV        | varchar(100) | not null
SZLAORSZAG     | varchar(40)  | null
SZLAIRSZ       | varchar(10)  | null
SZLAVAROS      | varchar(40)  | null
SZLACIM        | varchar(100) | null
POSNEV         | varchar(100) | null
POSORSZAG      | varchar(40)  | null
POSIRSZ        | varchar(10)  | null
POSVAROS       | varchar(40)  | null
POSCIM         | varchar(100) | null
KAPCSOLATTARTO | varchar(100) | null
TELEFON        | varchar(50)  | null
FAX            | varchar(50)  | null
BANKZODODOSZAM | varchar(40)  | null
EMAIL          | varchar(255) | null
WEB            | varchar(50)  | null
ADOSZAM        | varchar(20)  | null
EUADOSZAM      | varchar(20)  | null
CSOPORT1       | int          | not null | 0 | DF_UGYFEL_CSOPORTKOD
FIZMODKOD      | int          | not null | 0 | DF_UGYFEL_FIZMODKOD
KEDVEZMENY     | float        | not null | 0 | DF_UGYFEL_KEDVEZMENY
MEGJEGYZES     | text         | null
MEGJEGYZESSZLA | text         | null
TOROLT         | char(1)      | null
ZODODOZASIMOD  | char(1)      | null
BUILDNO        | int          | not null | 0 | DF_UGYFEL_BUILDNO
ARKATEGID      | smallint     | not null | 1 | DF_UGYFEL_ARKATEGID
primary PK_UGYFEL (ID)
[TERMEK]
ID              | int identity | not null
MEGNEVEZES      | varchar(100) | not null
TERMEKKOD       | varchar(20)  | null
MEE             | varchar(5)   | not null
VTSZ            | varchar(15)  | null
MEGJEGYZES      | text         | null
MEGJEGYZESSZLA  | text         | null
NETTOAR         | money        | not null
NETTOAR2        | money        | not null
NETTOAR3        | money        | not null
BRUTTOAR        | money        | not null
BRUTTOAR2       | money        | not null
BRUTTOAR3       | money        | not null
AFAKOD          | int          | not null | 0 | DF_TERMEK_AFAKOD
CSOPORT1        | int          | not null | 0 | DF_TERMEK_CSOPORT1
TOROLT          | char(1)      | null
NINCSKEDVEZMENY | char(1)      | null
BUILDNO         | int          | not null | 0 | DF_TERMEK_BUILDNO
primary PK_TERMEK (ID)
[FENYKEPEK]
TERMEKID | int   | not null
KEP1     | image | null
primary PK_FENYKEPEK (TERMEKID)
[IRSZ]
ID              | int identity | not null
IRSZ            | varchar(4)   | not null
VAROS           | varchar(50)  | not null
ALAPERTELMEZETT | char(1)      | null
BUILDNO         | int          | not null | 0 | DF_IRSZ_BUILDNO
primary PK_IRSZ (ID)
[SZALLITOIPROFIL]
ID                | int identity | not null
MEGNEVEZES        | varchar(50)  | not null
MEMOADATOK        | text         | null
KIALL_ORSZAG      | varchar(40)  | null
KIALL_IRSZ        | varchar(10)  | null
KIALL_VAROS       | varchar(40)  | null
KIALL_UTCA        | varchar(100) | null
KIALL_ADOSZAM     | varchar(20)  | null
KIALL_EUADOSZAM   | varchar(20)  | null
KIALL_CSOPADOSZAM | varchar(20)  | null
KIALL_EGYEBFENT   | text         | null
KIALL_EGYEBLENT   | text         | null
ALAPERTELMEZETT   | char(1)      | null
BUILDNO           | int          | not null | 0 | DF_SZALLITOIPROFIL_BUILDNO
primary PK_SZALLITOIPROFIL (ID)
unique IX_SZALLITOIPROFIL_MEGNEVEZES (MEGNEVEZES)
[BIZONYLATTOMB]
ID              | int identity | not null
TIPUS           | char(1)      | not null
ELOTAG          | varchar(2)   | null
NYITOSORSZAM    | int          | not null | 1 | DF_BIZONYLATTOMB_NYITOSORSZAM
FELAJANLASTIPUS | char(1)      | null
FELAJANLASIDK   | text         | null
MEGJEGYZES      | varchar(50)  | null
ALAPERTELMEZETT | char(1)      | null
BUILDNO         | int          | not null | 0 | DF_BIZONYLATTOMB_BUILDNO
primary PK_BIZONYLATTOMB (ID)
unique IX_BIZONYLATTOMB_TIPUS_ELOTAG (TIPUS, ELOTAG)
[MEGJEGYSABLON]
ID              | int identity | not null
MEGNEVEZES      | varchar(50)  | not null
FELSOSABLON     | text         | null
ALSOSABLON      | text         | null
ALAPERTELMEZETT | char(1)      | null
BUILDNO         | int          | not null | 0 | DF_MEGJEGYSABLON_BUILDNO
TIPUS           | char(1)      | not null
primary PK_MEGJEGYSABLON (ID)
[EMAILSABLON]
ID         | int identity | not null
MEGNEVEZES | varchar(50)  | not null
TARGY      | varchar(255) | null
SZOVEG     | text         | not null
BUILDNO    | int          | not null | 0 | DF_EMAILSABLON_BUILDNO
primary PK_EMAILSABLON (ID)
unique IX_EMAILSABLON_MEGNEVEZES (MEGNEVEZES)
[NYELVEK]
ID         | int         | not null
MEGNEVEZES | varchar(10) | not null
SORREND    | smallint    | null
primary PK_NYELVEK (ID)
[FORDITAS]
ID         | int identity | not null
NYELVID    | int          | not null
MEGNEVEZES | varchar(255) | not null
TAG        | int          | not null
primary PK_FORDITAS (ID)
unique IX_FORDITAS (NYELVID, TAG)
[FORDITASTORZS]
ID         | int identity | not null
NYELVID    | int          | not null
MEGNEVEZES | varchar(255) | not null
TIPUS      | char(1)      | not null
FORRASID   | int          | not null
primary PK_FORDITASTORZS (ID)
unique IX_FORDITASTORZS (NYELVID, TIPUS, FORRASID)
[LOGO]
ID      | int identity | not null
LOGOKEP | image        | not null
primary PK_LOGO (ID)
[ZODODO]
ID                 | int identity | not null
ZODODOSZAM         | varchar(13)  | not null
ZODODOEV           | int          | not null
ZODODOSORSZAM      | int          | not null
KIALLITONEV        | varchar(100) | not null
KIALLITOADATOK     | text         | not null
UGYFELID           | int          | not null | 0 | DF_ZODODO_UGYFELID
UGYFELNEV          | varchar(100) | not null
UGYFELADATOK       | text         | not null
FIZMODKOD          | int          | not null
FIZMODNYOMT        | varchar(43)  | not null
KELT               | datetime     | not null
TELJESITES         | datetime     | not null
ESEDEKESSEG        | datetime     | not null
KIEGYENLITES       | datetime     | null
NETTO              | money        | not null | 0 | DF_ZODODO_NETTO
AFA                | money        | not null | 0 | DF_ZODODO_AFA
BRUTTO             | money        | not null | 0 | DF_ZODODO_BRUTTO
FIZETENDO          | money        | not null | 0 | DF_ZODODO_KEREKBRUTTO
KIEGYENLITVE       | money        | not null | 0 | DF_ZODODO_KIEGYENLITETTOSSZEG
FELSOMEGJEGYZES    | text         | null
ALSOMEGJEGYZES     | text         | null
PELDANYSZAM        | smallint     | not null | 0 | DF_ZODODO_PELDANYSZAM
HIVATKOZASISZAM    | varchar(13)  | null
HIVATKOZASJELZO    | char(1)      | null
BUILDNO            | int          | not null | 0 | DF_ZODODO_BUILDNO
TIZEDESBEALLITASOK | varchar(5)   | not null
LOGOID             | int          | not null | 0 | DF_ZODODO_LOGOID
NYELVELSO          | smallint     | not null
NYELVMASOD         | smallint     | not null
DEVIZANEM          | varchar(3)   | not null
ARFOLYAM           | float        | not null | 1 | DF_ZODODO_ARFOLYAM
CSOPORT1           | int          | not null | 0 | DF_ZODODO_CSOPORT1
TIPUSINFO          | char(1)      | not null | 'G' | DF_ZODODO_TIPUSINFO
FELHASZNALONEV     | varchar(30)  | null
SZALLITOKESZULT    | varchar(13)  | null
EGYEBINFO          | text         | null
FIZETVEPECSET      | char(1)      | null
NAVSTATUS          | int          | null
EZODODOFILE        | varchar(128) | null
KIKULDVE           | char(1)      | null
primary PK_ZODODO (ID)
unique IX_ZODODO_ZODODOSZAM (ZODODOSZAM)
[ZODODOTETEL]
ID                 | int identity | not null
FEJID              | int          | not null
TERMEKID           | int          | not null | 0 | DF_ZODODOTETEL_TERMEKID
TERMEKNEV          | varchar(100) | not null
TERMEKKOD          | varchar(20)  | null
VTSZ               | varchar(15)  | null
MEE                | varchar(5)   | not null
MENNYISEG          | float        | not null
EGYSEGARNETTO      | money        | not null | 0 | DF_ZODODOTETEL_EGYSEGAR
EGYSEGARBRUTTO     | money        | not null | 0 | DF_ZODODOTETEL_EGYSEGARBRUTTO
NETTO              | money        | not null | 0 | DF_ZODODOTETEL_NETTO
AFA                | money        | not null | 0 | DF_ZODODOTETEL_AFA
BRUTTO             | money        | not null | 0 | DF_ZODODOTETEL_BRUTTO
ORIGEGYSEGARNETTO  | money        | not null | 0 | DF_ZODODOTETEL_ORIGEGYSEGAR
ORIGEGYSEGARBRUTTO | money        | not null | 0 | DF_ZODODOTETEL_ORIGEGYSEGARBRUTTO
AFAKOD             | int          | not null
MEGJEGYZES         | text         | null
KEDVEZMENY         | float        | not null | 0 | DF_ZODODOTETEL_ARSZORZO
ARKATEGID          | smallint     | not null | 0 | DF_ZODODOTETEL_ARKATEGID
NAVCASEID          | int          | null
primary PK_ZODODOTETEL (ID)
[ARAJANLAT]
ID                 | int          | not null
KIALLITONEV        | varchar(100) | not null
KIALLITOADATOK     | text         | not null
UGYFELID           | int          | not null | 0 | DF_ARAJANLAT_UGYFELID
UGYFELNEV          | varchar(100) | not null
UGYFELADATOK       | text         | not null
KELT               | datetime     | not null
ESEDEKESSEG        | datetime     | not null
NETTO              | money        | not null | 0 | DF_ARAJANLAT_NETTO
AFA                | money        | not null | 0 | DF_ARAJANLAT_AFA
BRUTTO             | money        | not null | 0 | DF_ARAJANLAT_BRUTTO
FELSOMEGJEGYZES    | text         | null
ALSOMEGJEGYZES     | text         | null
BUILDNO            | int          | not null | 0 | DF_ARAJANLAT_BUILDNO
TIZEDESBEALLITASOK | varchar(5)   | not null
LOGOID             | int          | not null | 0 | DF_ARAJANLAT_LOGOID
NYELVELSO          | smallint     | not null
NYELVMASOD         | smallint     | not null
DEVIZANEM          | varchar(3)   | not null
ARFOLYAM           | float        | not null | 1 | DF_ARAJANLAT_ARFOLYAM
CSOPORT1           | int          | not null | 0 | DF_ARAJANLAT_CSOPORT1
STATUSZ            | char(1)      | null
FELHASZNALONEV     | varchar(30)  | null
primary PK_ARAJANLAT (ID)
[ARAJANLATTETEL]
ID                 | int identity | not null
FEJID              | int          | not null
TERMEKID           | int          | not null | 0 | DF_ARAJANLATTETEL_TERMEKID
TERMEKNEV          | varchar(100) | not null
TERMEKKOD          | varchar(20)  | null
VTSZ               | varchar(15)  | null
MEE                | varchar(5)   | not null
MENNYISEG          | float        | not null
EGYSEGARNETTO      | money        | not null | 0 | DF_ARAJANLATTETEL_EGYSEGAR
EGYSEGARBRUTTO     | money        | not null | 0 | DF_ARAJANLATTETEL_EGYSEGARBRUTTO
NETTO              | money        | not null | 0 | DF_ARAJANLATTETEL_NETTO
AFA                | money        | not null | 0 | DF_ARAJANLATTETEL_AFA
BRUTTO             | money        | not null | 0 | DF_ARAJANLATTETEL_BRUTTO
ORIGEGYSEGARNETTO  | money        | not null | 0 | DF_ARAJANLATTETEL_ORIGEGYSEGAR
ORIGEGYSEGARBRUTTO | money        | not null | 0 | DF_ARAJANLATTETEL_ORIGEGYSEGARBRUTTO
AFAKOD             | int          | not null
MEGJEGYZES         | text         | null
KEDVEZMENY         | float        | not null | 0 | DF_ARAJANLATTETEL_ARSZORZO
ARKATEGID          | smallint     | not null | 0 | DF_ARAJANLATTETEL_ARKATEGID
primary PK_ARAJANLATTETEL (ID)
[DIJBEKERO]
ID                 | int          | not null
KIALLITONEV        | varchar(100) | not null
KIALLITOADATOK     | text         | not null
UGYFELID           | int          | not null | 0 | DF_DIJBEKERO_UGYFELID
UGYFELNEV          | varchar(100) | not null
UGYFELADATOK       | text         | not null
FIZMODKOD          | int          | not null
FIZMODNYOMT        | varchar(43)  | not null
KELT               | datetime     | not null
ESEDEKESSEG        | datetime     | not null
NETTO              | money        | not null | 0 | DF_DIJBEKERO_NETTO
AFA                | money        | not null | 0 | DF_DIJBEKERO_AFA
BRUTTO             | money        | not null | 0 | DF_DIJBEKERO_BRUTTO
FIZETENDO          | money        | not null | 0 | DF_DIJBEKERO_FIZETENDO
FELSOMEGJEGYZES    | text         | null
ALSOMEGJEGYZES     | text         | null
BUILDNO            | int          | not null | 0 | DF_DIJBEKERO_BUILDNO
TIZEDESBEALLITASOK | varchar(5)   | not null
LOGOID             | int          | not null | 0 | DF_DIJBEKERO_LOGOID
NYELVELSO          | smallint     | not null
NYELVMASOD         | smallint     | not null
DEVIZANEM          | varchar(3)   | not null
ARFOLYAM           | float        | not null | 1 | DF_DIJBEKERO_ARFOLYAM
CSOPORT1           | int          | not null | 0 | DF_DIJBEKERO_CSOPORT1
STATUSZ            | char(1)      | null
FELHASZNALONEV     | varchar(30)  | null
primary PK_DIJBEKERO (ID)
[DIJBEKEROTETEL]
ID                 | int identity | not null
FEJID              | int          | not null
TERMEKID           | int          | not null | 0 | DF_DIJBEKEROTETEL_TERMEKID
TERMEKNEV          | varchar(100) | not null
TERMEKKOD          | varchar(20)  | null
VTSZ               | varchar(15)  | null
MEE                | varchar(5)   | not null
MENNYISEG          | float        | not null
EGYSEGARNETTO      | money        | not null | 0 | DF_DIJBEKEROTETEL_EGYSEGAR
EGYSEGARBRUTTO     | money        | not null | 0 | DF_DIJBEKEROTETEL_EGYSEGARBRUTTO
NETTO              | money        | not null | 0 | DF_DIJBEKEROTETEL_NETTO
AFA                | money        | not null | 0 | DF_DIJBEKEROTETEL_AFA
BRUTTO             | money        | not null | 0 | DF_DIJBEKEROTETEL_BRUTTO
ORIGEGYSEGARNETTO  | money        | not null | 0 | DF_DIJBEKEROTETEL_ORIGEGYSEGAR
ORIGEGYSEGARBRUTTO | money        | not null | 0 | DF_DIJBEKEROTETEL_ORIGEGYSEGARBRUTTO
AFAKOD             | int          | not null
MEGJEGYZES         | text         | null
KEDVEZMENY         | float        | not null | 0 | DF_DIJBEKEROTETEL_ARSZORZO
ARKATEGID          | smallint     | not null | 0 | DF_DIJBEKEROTETEL_ARKATEGID
primary PK_DIJBEKEROTETEL (ID)
[SZALLITOLEVEL]
ID                 | int identity | not null
BIZONYLATSZAM      | varchar(13)  | not null
EV                 | int          | not null
SORSZAM            | int          | not null
KIALLITONEV        | varchar(100) | not null
KIALLITOADATOK     | text         | not null
UGYFELID           | int          | not null | 0 | DF_SZALLITOLEVEL_UGYFELID
UGYFELNEV          | varchar(100) | not null
UGYFELADATOK       | text         | not null
KELT               | datetime     | not null
NETTO              | money        | not null | 0 | DF_SZALLITOLEVEL_NETTO
AFA                | money        | not null | 0 | DF_SZALLITOLEVEL_AFA
BRUTTO             | money        | not null | 0 | DF_SZALLITOLEVEL_BRUTTO
FELSOMEGJEGYZES    | text         | null
ALSOMEGJEGYZES     | text         | null
PELDANYSZAM        | smallint     | not null | 0 | DF_SZALLITOLEVEL_PELDANYSZAM
BUILDNO            | int          | not null | 0 | DF_SZALLITOLEVEL_BUILDNO
TIZEDESBEALLITASOK | varchar(5)   | not null
LOGOID             | int          | not null | 0 | DF_SZALLITOLEVEL_LOGOID
ZODODOKESZULT      | varchar(13)  | null
MEGRENDELESSZAMA   | varchar(13)  | null
NYELVELSO          | smallint     | not null
NYELVMASOD         | smallint     | not null
DEVIZANEM          | varchar(3)   | not null
ARFOLYAM           | float        | not null | 1 | DF_SZALLITOLEVEL_ARFOLYAM
CSOPORT1           | int          | not null | 0 | DF_SZALLITOLEVEL_CSOPORT1
FELHASZNALONEV     | varchar(30)  | null
primary PK_SZALLITOLEVEL (ID)
unique IX_SZALLITOLEVEL_BIZONYLATSZAM (BIZONYLATSZAM)
[SZALLITOLEVELTETEL]
ID                 | int identity | not null
FEJID              | int          | not null
TERMEKID           | int          | not null | 0 | DF_SZALLITOLEVELTETEL_TERMEKID
TERMEKNEV          | varchar(100) | not null
TERMEKKOD          | varchar(20)  | null
VTSZ               | varchar(15)  | null
MEE                | varchar(5)   | not null
MENNYISEG          | float        | not null
EGYSEGARNETTO      | money        | not null | 0 | DF_SZALLITOLEVELTETEL_EGYSEGAR
EGYSEGARBRUTTO     | money        | not null | 0 | DF_SZALLITOLEVELTETEL_EGYSEGARBRUTTO
NETTO              | money        | not null | 0 | DF_SZALLITOLEVELTETEL_NETTO
AFA                | money        | not null | 0 | DF_SZALLITOLEVELTETEL_AFA
BRUTTO             | money        | not null | 0 | DF_SZALLITOLEVELTETEL_BRUTTO
ORIGEGYSEGARNETTO  | money        | not null | 0 | DF_SZALLITOLEVELTETEL_ORIGEGYSEGAR
ORIGEGYSEGARBRUTTO | money        | not null | 0 | DF_SZALLITOLEVELTETEL_ORIGEGYSEGARBRUTTO
AFAKOD             | int          | not null
MEGJEGYZES         | text         | null
KEDVEZMENY         | float        | not null | 0 | DF_SZALLITOLEVELTETEL_ARSZORZO
ARKATEGID          | smallint     | not null | 0 | DF_SZALLITOLEVELTETEL_ARKATEGID
primary PK_SZALLITOLEVELTETEL (ID)
[TELJIGAZOLAS]
ID                 | int          | not null
KIALLITONEV        | varchar(100) | not null
KIALLITOADATOK     | text         | not null
UGYFELID           | int          | not null | 0 | DF_TELJIGAZOLAS_UGYFELID
UGYFELNEV          | varchar(100) | not null
UGYFELADATOK       | text         | not null
KELT               | datetime     | not null
NETTO              | money        | not null | 0 | DF_TELJIGAZOLAS_NETTO
AFA                | money        | not null | 0 | DF_TELJIGAZOLAS_AFA
BRUTTO             | money        | not null | 0 | DF_TELJIGAZOLAS_BRUTTO
FELSOMEGJEGYZES    | text         | null
ALSOMEGJEGYZES     | text         | null
BUILDNO            | int          | not null | 0 | DF_TELJIGAZOLAS_BUILDNO
TIZEDESBEALLITASOK | varchar(5)   | not null
NYELVELSO          | smallint     | not null
NYELVMASOD         | smallint     | not null
DEVIZANEM          | varchar(3)   | not null
ARFOLYAM           | float        | not null | 1 | DF_TELJIGAZOLAS_ARFOLYAM
CSOPORT1           | int          | not null | 0 | DF_TELJIGAZOLAS_CSOPORT1
ZODODOKESZULT      | varchar(13)  | null
FELHASZNALONEV     | varchar(30)  | null
primary PK_TELJIGAZOLAS (ID)
[TELJIGAZOLASTETEL]
ID                 | int identity | not null
FEJID              | int          | not null
TERMEKID           | int          | not null | 0 | DF_TELJIGAZOLASTETEL_TERMEKID
TERMEKNEV          | varchar(100) | not null
TERMEKKOD          | varchar(20)  | null
VTSZ               | varchar(15)  | null
MEE                | varchar(5)   | not null
MENNYISEG          | float        | not null
EGYSEGARNETTO      | money        | not null | 0 | DF_TELJIGAZOLASTETEL_EGYSEGAR
EGYSEGARBRUTTO     | money        | not null | 0 | DF_TELJIGAZOLASTETEL_EGYSEGARBRUTTO
NETTO              | money        | not null | 0 | DF_TELJIGAZOLASTETEL_NETTO
AFA                | money        | not null | 0 | DF_TELJIGAZOLASTETEL_AFA
BRUTTO             | money        | not null | 0 | DF_TELJIGAZOLASTETEL_BRUTTO
ORIGEGYSEGARNETTO  | money        | not null | 0 | DF_TELJIGAZOLASTETEL_ORIGEGYSEGAR
ORIGEGYSEGARBRUTTO | money        | not null | 0 | DF_TELJIGAZOLASTETEL_ORIGEGYSEGARBRUTTO
AFAKOD             | int          | not null
MEGJEGYZES         | text         | null
KEDVEZMENY         | float        | not null | 0 | DF_TELJIGAZOLASTETEL_ARSZORZO
ARKATEGID          | smallint     | not null | 0 | DF_TELJIGAZOLASTETEL_ARKATEGID
primary PK_TELJIGAZOLASTETEL (ID)
[BEJOVOZODODO]
ID                 | int identity | not null
ZODODOSZAM         | varchar(26)  | not null
UGYFELID           | int          | not null | 0 | DF_BEJOVOZODODO_UGYFELID
FIZMODKOD          | int          | not null
KELT               | datetime     | not null
TELJESITES         | datetime     | not null
ESEDEKESSEG        | datetime     | not null
KIEGYENLITES       | datetime     | null
NETTO              | money        | not null | 0 | DF_BEJOVOZODODO_NETTO
AFA                | money        | not null | 0 | DF_BEJOVOZODODO_AFA
BRUTTO             | money        | not null | 0 | DF_BEJOVOZODODO_BRUTTO
FIZETENDO          | money        | not null | 0 | DF_BEJOVOZODODO_FIZETENDO
KIEGYENLITVE       | money        | not null | 0 | DF_BEJOVOZODODO_KIEGYENLITVE
MEGJEGYZES         | text         | null
BUILDNO            | int          | not null | 0 | DF_BEJOVOZODODO_BUILDNO
TIZEDESBEALLITASOK | varchar(5)   | not null
DEVIZANEM          | varchar(3)   | not null
ARFOLYAM           | float        | not null | 1 | DF_BEJOVOZODODO_ARFOLYAM
CSOPORT1           | int          | not null | 0 | DF_BEJOVOZODODO_CSOPORT1
primary PK_BEJOVOZODODO (ID)
[BEJOVOZODODOTETEL]
ID                   | int identity | not null
FEJID                | int          | not null
TERMEKID             | int          | not null | 0 | DF_BEJOVOZODODOTETEL_TERMEKID
TERMEKNEV            | varchar(100) | not null
TERMEKKOD            | varchar(20)  | null
VTSZ                 | varchar(15)  | null
MEE                  | varchar(5)   | not null
MENNYISEG            | float        | not null
EGYSEGARNETTO        | money        | not null | 0 | DF_BEJOVOZODODOTETEL_EGYSEGAR
EGYSEGARBRUTTO       | money        | not null | 0 | DF_BEJOVOZODODOTETEL_EGYSEGARBRUTTO
NETTO                | money        | not null | 0 | DF_BEJOVOZODODOTETEL_NETTO
AFA                  | money        | not null | 0 | DF_BEJOVOZODODOTETEL_AFA
BRUTTO               | money        | not null | 0 | DF_BEJOVOZODODOTETEL_BRUTTO
AFAKOD               | int          | not null
MEGJEGYZES           | text         | null
SZAZALEKBANLEVONHATO | float        | not null | 100 | DF_BEJOVOZODODOTETEL_LEVONHATOAFA
primary PK_BEJOVOZODODOTETEL (ID)
[CIMBONTAS]
FEJID             | int          | not null
FEJTIPUS          | char(1)      | not null
KIALLADATOK       | char(1)      | null
VEVOADATOK        | char(1)      | null
KPROFILID         | int          | not null | 0 | DF_CIMBONTAS_KPROFILID
KIALL_ORSZAG      | varchar(40)  | null
KIALL_IRSZ        | varchar(10)  | null
KIALL_VAROS       | varchar(40)  | null
KIALL_UTCA        | varchar(100) | null
KIALL_ADOSZAM     | varchar(20)  | null
KIALL_EUADOSZAM   | varchar(20)  | null
KIALL_CSOPADOSZAM | varchar(20)  | null
KIALL_EGYEBFENT   | text         | null
KIALL_EGYEBLENT   | text         | null
VEVO_ORSZAG       | varchar(40)  | null
VEVO_IRSZ         | varchar(50)  | null
VEVO_VAROS        | varchar(40)  | null
VEVO_UTCA         | varchar(100) | null
VEVO_ADOSZAM      | varchar(20)  | null
VEVO_EUADOSZAM    | varchar(20)  | null
VEVO_CSOPADOSZAM  | varchar(20)  | null
VEVO_EGYEBFENT    | text         | null
VEVO_EGYEBLENT    | text         | null
primary PK_CIMBONTAS (FEJID, FEJTIPUS)
[CSATOLMANYOK]
ID       | int identity | not null
FEJTIPUS | char(1)      | not null
FEJID    | int          | not null
FILEPATH | varchar(255) | not null
primary PK_CSATOLMANYOK (ID)
[PENZMOZGASOK]
ID            | int identity | not null
PVAGYB        | char(1)      | not null
SORSZAM       | int          | not null
DEVIZANEM     | varchar(3)   | not null
BEVETEL       | money        | not null | 0 | DF_PENZMOZGASOKBEVETEL
KIADAS        | money        | not null | 0 | DF_PENZMOZGASOK_KIADAS
DATUM         | datetime     | not null
BIZONYLATSZAM | varchar(26)  | not null
JOGCIM        | varchar(15)  | not null
SZOVEG        | varchar(50)  | null
UGYFELID      | int          | not null | 0 | DF_PENZMOZGASOK_UGYFELID
UGYFELNEV     | varchar(100) | not null
MELLEKLET     | int          | not null | 0 | DF_PENZMOZGASOK_MELLEKLET
ZODODOTIPUS   | char(1)      | null
ZODODOID      | int          | not null | 0 | DF_PENZMOZGASOK_ZODODOID
BUILDNO       | int          | not null | 0 | DF_PENZMOZGASOK_BUILDNO
OSSZEG1       | money        | not null | 0 | DF_PENZMOZGASOK_OSSZEG1
primary PK_PENZMOZGASOK (ID)
[NAVLOG]
ID            | int identity | not null
TRINDEX       | int          | null
TRANSACTIONID | varchar(30)  | null
ZODODOID      | int          | not null
LOGDATUM      | datetime     | not null
LOGDATUMUTC   | datetime     | not null
STATUS        | varchar(20)  | null
MEGJEGYZES    | text         | null
primary PK_NAVLOG (ID)
)";

// A column line of the description, cut at the bars. The name stays in upper case as written,
// because VartTipus compares it with upper-case names; the checks lower it only to search the
// catalogue, where unquoted names are folded.
struct VartOszlop {
    QString nev;
    // The old server's type, such as "varchar(50)" or "int identity"; it is compared with the
    // catalogue only after VartTipus has translated it.
    QString tipus;
    // Only the exact word "null" in the third field makes it true; "not null" leaves it false.
    bool nullable = false;
    // The default as written, quotes included ('G'), and empty when the column has none.
    QString alapertek;
    // The name has to be written out, as it does not always follow from the column: FIZETENDO of
    // ZODODO has DF_ZODODO_KEREKBRUTTO.
    QString alapertekNev;
};

// A "primary" or "unique" line of the description. Both kinds are searched by name among the
// table's unique indexes, since PostgreSQL backs a primary key with a unique index of the same
// name.
struct VartKulcs {
    // Also decides how a character column is expected in the index: plain in a primary key, under
    // lower() in a unique key.
    bool elsodleges = false;
    QString nev;
    QStringList oszlopok; // in key order
    // Runs parallel to oszlopok, one entry for each column: (DEVIZANEM, DATUM desc) gives false,
    // true.
    QList<bool> csokkeno;
};

// One bracketed section of the description. The number of its keys is compared with the number of
// unique indexes, so a key missing from the description is a failure just like one missing from
// the database.
struct VartTabla {
    QString nev;
    QList<VartOszlop> oszlopok;
    QList<VartKulcs> kulcsok;
};

// Reads the description line by line and chooses by how the line starts: a square bracket opens a
// table, "primary " or "unique " is a key, and whatever else is not blank is a column. Keys and
// columns go to the table opened last, so a [NAME] line has to come before them; last() must not
// be called on an empty list. The order of columns and keys within a table makes no difference to
// the checks.
QList<VartTabla> SemaBeolvasasa(const char* szoveg)
{
    QList<VartTabla> tablak;
    for (const QString& nyers : QString::fromUtf8(szoveg).split(u'\n')) {
        // The raw string starts and ends with a line break, so empty lines do occur and are
        // skipped below.
        const QString sor = nyers.trimmed();
        if (sor.isEmpty())
            continue;
        if (sor.startsWith(u'[')) {
            // Drops both brackets: [CEGEK] has 7 characters, and the 5 from position 1 on are
            // CEGEK.
            tablak.append(VartTabla{sor.mid(1, sor.size() - 2), {}, {}});
        } else if (sor.startsWith(QStringLiteral("primary ")) || sor.startsWith(QStringLiteral("unique "))) {
            VartKulcs k;
            // The branch lets in only lines that start with "primary " or "unique ", so the first
            // letter is enough to tell them apart.
            k.elsodleges = sor.startsWith(u'p');
            const qsizetype zj = sor.indexOf(u'(');
            // Takes what stands between the first space and the space before the bracket. In
            // "primary PK_CEGEK (ID)" the space is at 7 and the bracket at 17, so the 8 characters
            // from position 8 on are PK_CEGEK.
            k.nev = sor.mid(sor.indexOf(u' ') + 1, zj - sor.indexOf(u' ') - 2).trimmed();
            // The text inside the brackets; the closing one has to be the last character of the
            // line. For "(ID)" with the bracket at 17 and a length of 21, 2 characters are taken.
            for (const QString& o : sor.mid(zj + 1, sor.size() - zj - 2).split(u',')) {
                const QString t = o.trimmed();
                k.csokkeno << t.endsWith(QStringLiteral(" desc"));
                // Keeps the first word only, so "DATUM desc" leaves DATUM once its direction has
                // been noted above.
                k.oszlopok << t.section(u' ', 0, 0);
            }
            tablak.last().kulcsok << k;
        } else {
            // value() gives an empty string for a field that is not there, so a short line such as
            // "ID | int identity | not null" simply has no default and no default name. The blanks
            // that line up the bars are trimmed from each field.
            const QStringList r = sor.split(u'|');
            VartOszlop o;
            o.nev = r.value(0).trimmed();
            o.tipus = r.value(1).trimmed();
            o.nullable = r.value(2).trimmed() == u"null";
            o.alapertek = r.value(3).trimmed();
            o.alapertekNev = r.value(4).trimmed();
            tablak.last().oszlopok << o;
        }
    }
    return tablak;
}

// What the catalogue shows for a column type of the old server.
struct KatalogusTipus {
    QString adattipus;
    // In the three sizes -1 means that the catalogue has null there; Egesz turns such a null into
    // the same -1.
    int hossz = -1;     // character_maximum_length
    // Compared for numeric columns only, together with tizedes. For integer columns the catalogue
    // fills in a precision of its own, which would not match the -1 left here.
    int pontossag = -1; // numeric_precision
    int tizedes = -1;   // numeric_scale
    // Kept beside the type, because the catalogue shows "integer" both for "int" and for "int
    // identity".
    bool identitas = false;
};

// Translates a type of the description into what information_schema.columns reports for it. The
// names are the long SQL ones that data_type uses, so varchar is "character varying" and char is
// "character". The column's name matters only for float, where it picks the precision. An unknown
// type records a failure and returns an empty type name, so the comparison of that column fails as
// well.
KatalogusTipus VartTipus(const QString& oszlop, const QString& tipus)
{
    KatalogusTipus k;
    // The number in the brackets: of "varchar(50)" the part after the bracket is "50)", and
    // without its last character it is 50. It is called only for types already known to have a
    // bracket.
    const auto szam = [](const QString& t) { return t.section(u'(', 1).chopped(1).toInt(); };
    if (tipus == u"int identity") {
        k.adattipus = QStringLiteral("integer");
        k.identitas = true;
    } else if (tipus == u"int") {
        k.adattipus = QStringLiteral("integer");
    } else if (tipus == u"smallint") {
        k.adattipus = QStringLiteral("smallint");
    } else if (tipus == u"money") {
        // No character length, 19 digits in all and 4 of them decimals; identitas keeps the false
        // of its initialiser, as the list does not name it.
        k = {QStringLiteral("numeric"), -1, 19, 4};
    } else if (tipus == u"float") {
        // Exact numbers: quantities with 6 decimals, exchange rates with 8, percents with 6.
        if (oszlop == u"MENNYISEG")
            k = {QStringLiteral("numeric"), -1, 19, 6};
        else if (oszlop == u"ARFOLYAM" || oszlop == u"ERTEK")
            k = {QStringLiteral("numeric"), -1, 18, 8};
        else
            k = {QStringLiteral("numeric"), -1, 12, 6};
    } else if (tipus == u"datetime") {
        // PostgreSQL's full name for a plain timestamp; the short name would not equal what
        // data_type returns.
        k.adattipus = QStringLiteral("timestamp without time zone");
    } else if (tipus == u"text") {
        k.adattipus = QStringLiteral("text");
    } else if (tipus == u"image") {
        k.adattipus = QStringLiteral("bytea");
    } else if (tipus.startsWith(QStringLiteral("varchar("))) {
        // Only the type and the length are given, so precision and scale stay at -1.
        k = {QStringLiteral("character varying"), szam(tipus)};
    } else if (tipus.startsWith(QStringLiteral("char("))) {
        k = {QStringLiteral("character"), szam(tipus)};
    } else {
        // Marks the test as failed but goes on, so several unknown types show up in one run.
        ADD_FAILURE() << "ismeretlen típus: " << tipus.toStdString();
    }
    return k;
}

// Finds "char(" inside "varchar(50)" as well as in "char(1)", so one test covers both; "text" does
// not match. KulcsokEllenorzese uses it to tell which columns of a unique key must stand under
// lower().
bool KarakteresTipus(const QString& tipus)
{
    return tipus.contains(QStringLiteral("char("));
}

// Comparisons go through std::string so that Google Test prints both sides as readable text when
// they differ.
std::string S(const QString& s)
{
    return s.toStdString();
}

// Null becomes -1, a value that no length, precision or scale can have. toInt() alone would give 0
// for a null, and a missing scale would look like a scale of 0.
int Egesz(const QVariant& v)
{
    return v.isNull() ? -1 : v.toInt();
}

// A default as the catalogue writes it, without its cast: "'G'::bpchar" is 'G'.
QString AlapertekCastNelkul(const QString& s)
{
    // Only the last cast is cut off, and the quotes before it stay, as the description writes them
    // too. Text without "::", such as a plain 0, comes back unchanged, and so does the empty text
    // of a column without default.
    const qsizetype p = s.lastIndexOf(QStringLiteral("::"));
    return p < 0 ? s : s.left(p);
}

// Prepares the SQL, binds the values to the question marks in their order and runs it. ASSERT
// works only in functions that return nothing, so failures are recorded with EXPECT and the query
// is returned all the same; a query that failed has no rows, so a caller's loop over next() does
// not run at all.
QSqlQuery Lekerdez(QSqlDatabase db, const QString& sql, const QVariantList& ertekek = {})
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql)) << q.lastError().text().toStdString();
    for (const QVariant& v : ertekek)
        q.addBindValue(v);
    // The SQL text is part of the message, since this helper serves every query of these checks
    // and the failure's place in the source would not tell which one it was.
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q;
}

QStringList Tablak(QSqlDatabase db)
{
    // information_schema.tables lists views as well, so a view in the public schema would show up
    // as one name too many. Tables of other schemas, such as the server's own catalogue, are left
    // out.
    QSqlQuery q = Lekerdez(db, QStringLiteral("select table_name from information_schema.tables "
                                              "where table_schema = 'public' order by table_name"));
    QStringList r;
    while (q.next())
        r << q.value(0).toString();
    return r;
}

// Compares the columns of one table in both directions. Each expected column is looked up by name
// and its type, sizes, null rule, identity, default and default name are compared; afterwards the
// columns that the description does not know are collected. The order of the columns in the table
// is not checked. The checks of this function do not stop the test, so one run shows all the
// differences of a table.
void OszlopokEllenorzese(QSqlDatabase db, const VartTabla& t)
{
    // The places in this select list are the numbers used with r.value() below: 1 is the type, 2
    // the length, 3 and 4 precision and scale, 5 the null rule, 6 the default, 7 and 8 the
    // identity, 9 the column's comment. A field put in the middle would move the later ones.
    // pg_attribute is joined because col_description needs the table's oid, which
    // information_schema does not give.
    QSqlQuery q = Lekerdez(
        db,
        QStringLiteral("select c.column_name, c.data_type, c.character_maximum_length, c.numeric_precision, "
                       "c.numeric_scale, c.is_nullable, c.column_default, c.is_identity, c.identity_generation, "
                       "col_description(a.attrelid, a.attnum) "
                       "from information_schema.columns c "
                       "join pg_attribute a on a.attrelid = ('public.' || c.table_name)::regclass "
                       " and a.attname = c.column_name "
                       "where c.table_schema = 'public' and c.table_name = ?"),
        {t.nev.toLower()});
    // Keyed by column name, because the query sets no order and the expected columns are looked up
    // one by one.
    QMap<QString, QSqlRecord> talalt;
    // record() carries the values of the current row, so they can still be read after next() has
    // moved on.
    while (q.next())
        talalt.insert(q.value(0).toString(), q.record());

    QStringList vartNevek;
    for (const VartOszlop& o : t.oszlopok) {
        // TABLE.COLUMN stands in front of the messages, since the same comparisons run for every
        // column of every table.
        const std::string hely = (t.nev + u'.' + o.nev).toStdString();
        // Noted before the search, so that this list holds all expected names when the surplus
        // columns are looked for at the end.
        vartNevek << o.nev.toLower();
        if (!talalt.contains(o.nev.toLower())) {
            ADD_FAILURE() << hely << " hiányzik";
            // Without a record the comparisons below would only repeat the same failure in several
            // forms.
            continue;
        }
        const QSqlRecord r = talalt.value(o.nev.toLower());
        const KatalogusTipus v = VartTipus(o.nev, o.tipus);
        EXPECT_EQ(S(r.value(1).toString()), S(v.adattipus)) << hely;
        // Types without a length have null here, which Egesz makes -1, the value VartTipus leaves
        // for them. A length on a column described as text would therefore be noticed too.
        EXPECT_EQ(Egesz(r.value(2)), v.hossz) << hely;
        // Integer columns have a precision in the catalogue as well, so the two sizes are compared
        // for numeric only: a money column must show 19 and 4.
        if (v.adattipus == u"numeric") {
            EXPECT_EQ(Egesz(r.value(3)), v.pontossag) << hely;
            EXPECT_EQ(Egesz(r.value(4)), v.tizedes) << hely;
        }
        // information_schema writes YES and NO as text, not as a truth value; the same holds for
        // the identity column below.
        EXPECT_EQ(S(r.value(5).toString()), o.nullable ? "YES" : "NO") << hely;
        EXPECT_EQ(r.value(7).toString() == u"YES", v.identitas) << hely;
        // Only identity columns have a generation mode. BY DEFAULT accepts an ID given in the
        // insert, while GENERATED ALWAYS would refuse it unless the statement says OVERRIDING
        // SYSTEM VALUE.
        if (v.identitas) {
            EXPECT_EQ(S(r.value(8).toString()), "BY DEFAULT") << hely << ": kézi ID is adható";
        }
        // A column without default has null in the catalogue, which reads as an empty string and
        // so equals the empty field of the description. For TIPUSINFO "'G'::bpchar" is cut to
        // "'G'", quotes and all, as it is written there.
        EXPECT_EQ(S(AlapertekCastNelkul(r.value(6).toString())), S(o.alapertek)) << hely;
        // The default's name is read from the column's comment. A column without default is
        // expected to have no comment, so a remark put on such a column in a script would fail
        // here.
        EXPECT_EQ(S(r.value(9).toString()), S(o.alapertekNev)) << hely << " alapértékének neve";
    }
    // The other direction: a column that the table has but the description lacks. All of them are
    // gathered first, so that one message names them together.
    QStringList tobblet;
    for (auto it = talalt.cbegin(); it != talalt.cend(); ++it) {
        if (!vartNevek.contains(it.key()))
            tobblet << it.key();
    }
    EXPECT_TRUE(tobblet.isEmpty()) << t.nev.toStdString() << " fölös oszlopai: " << tobblet.join(u' ').toStdString();
}

// Compares the unique indexes of one table with the keys of the description: first how many there
// are, then for each key its name, its kind, its columns in order and their directions. Plain
// indexes are left out by indisunique, so adding one does not touch the description. The
// comparison of the numbers is what finds a surplus unique index, as the loop only searches for
// the expected names.
void KulcsokEllenorzese(QSqlDatabase db, const VartTabla& t)
{
    // Every unique index of the table, the primary key's too.
    QSqlQuery q = Lekerdez(db,
                           QStringLiteral("select ic.relname, i.indisprimary, i.indnkeyatts, i.indoption::text, "
                                          "i.indexrelid::bigint from pg_index i "
                                          "join pg_class ic on ic.oid = i.indexrelid "
                                          "where i.indrelid = ('public.' || ?)::regclass and i.indisunique"),
                           {t.nev.toLower()});
    struct Index {
        bool elsodleges;
        // indnkeyatts counts the key columns only; columns that an index merely carries along with
        // INCLUDE are not among them.
        int n;
        // indoption comes as text with a space between the numbers, one for each key column in key
        // order. PostgreSQL puts nulls first by default in a descending column, which sets bit 2
        // as well, so IX_ARFOLYAM normally shows "0 3"; the check below masks out the lowest bit
        // for that reason.
        QStringList opciok;
        // An oid is an unsigned 32-bit number, so the query casts it to bigint and it is held in
        // 64 bits here.
        qint64 oid;
    };
    QMap<QString, Index> indexek;
    while (q.next())
        indexek.insert(q.value(0).toString(), {q.value(1).toBool(), q.value(2).toInt(),
                                               q.value(3).toString().split(u' '), q.value(4).toLongLong()});

    // Not fatal: when the numbers differ, the loop below still tells which of the expected keys is
    // missing.
    EXPECT_EQ(indexek.size(), t.kulcsok.size()) << t.nev.toStdString() << " egyedi kulcsainak száma";
    for (const VartKulcs& k : t.kulcsok) {
        const std::string hely = (t.nev + u' ' + k.nev).toStdString();
        // The catalogue has the index names in lower case, as the scripts write them unquoted.
        if (!indexek.contains(k.nev.toLower())) {
            ADD_FAILURE() << hely << " hiányzik";
            continue;
        }
        const Index ix = indexek.value(k.nev.toLower());
        EXPECT_EQ(ix.elsodleges, k.elsodleges) << hely;
        // Fatal, because the loop below would otherwise ask for columns that the index or the
        // description does not have. ASSERT leaves only this function, so the remaining keys of
        // this table are skipped while SemaEllenorzese goes on to the next table.
        ASSERT_EQ(ix.n, k.oszlopok.size()) << hely;
        for (int i = 0; i < k.oszlopok.size(); ++i) {
            const QString oszlop = k.oszlopok[i];
            QString tipus;
            // The key line has only the names of its columns; whether lower() is expected depends
            // on the type, which stands in the column lines of the same table. Both are written in
            // upper case, so they can be compared as they are.
            for (const VartOszlop& o : t.oszlopok) {
                if (o.nev == oszlop)
                    tipus = o.tipus;
            }
            // Unique names and codes refuse a duplicate that differs only in case.
            const QString vart = KarakteresTipus(tipus) && !k.elsodleges
                                     ? QStringLiteral("lower(%1::text)").arg(oszlop.toLower())
                                     : oszlop.toLower();
            // Given a column number, pg_get_indexdef returns that one key column or expression,
            // counted from 1, hence i + 1. For IX_FORDITASTORZS the answers are nyelvid,
            // lower(tipus::text) and forrasid. PK_CIMBONTAS has plain fejtipus although that is a
            // char(1), because a primary key takes columns and not expressions.
            QSqlQuery d = Lekerdez(db, QStringLiteral("select pg_get_indexdef(?::oid, ?, true)"), {ix.oid, i + 1});
            // Fatal, since value() has nothing to give without a row.
            ASSERT_TRUE(d.next());
            EXPECT_EQ(S(d.value(0).toString()), S(vart)) << hely << " oszlop " << i + 1;
            // indoption bit 1: descending
            EXPECT_EQ((ix.opciok.value(i).toInt() & 1) != 0, k.csokkeno[i]) << hely << " oszlop " << i + 1;
        }
        // For a primary key the name must also be that of a constraint of the table. Unique keys
        // are not asked for in this way: an index over lower() is an expression index, which
        // PostgreSQL cannot hold as a unique constraint.
        if (k.elsodleges) {
            QSqlQuery c = Lekerdez(db,
                                   QStringLiteral("select constraint_type from information_schema.table_constraints "
                                                  "where table_schema = 'public' and table_name = ? "
                                                  "and constraint_name = ?"),
                                   {t.nev.toLower(), k.nev.toLower()});
            // next() comes first, so the value is read only when the constraint was found; a
            // missing one and one of another kind both fail here.
            EXPECT_TRUE(c.next() && c.value(0).toString() == u"PRIMARY KEY") << hely;
        }
    }
}

// The whole comparison of one database with one description. A table missing from the database is
// reported in the list of names and then once more for each of its columns. A surplus table shows
// only in the list, as the loop runs over the described tables.
void SemaEllenorzese(QSqlDatabase db, const char* sema)
{
    const QList<VartTabla> vart = SemaBeolvasasa(sema);
    QStringList nevek;
    for (const VartTabla& t : vart)
        nevek << t.nev.toLower();
    // Tablak returns the names sorted by the server and the two lists are compared as one joined
    // text, so the expected names have to be in the same order; the description itself follows
    // another one.
    nevek.sort();
    EXPECT_EQ(S(Tablak(db).join(u' ')), S(nevek.join(u' ')));
    for (const VartTabla& t : vart) {
        OszlopokEllenorzese(db, t);
        KulcsokEllenorzese(db, t);
    }
}

// ---------------------------------------------------------------------------------------------
// The store

QStringList MindenScriptNev()
{
    // Five scripts that belong to no company table, to which the loop adds one for each of the 34
    // company tables, 39 names in all. A further script outside the company tables has to be
    // entered here by hand, or the test of the GO lines does not see it.
    QStringList nevek{QStringLiteral("CreateTableRendszerCegek"), QStringLiteral("CreateTableRendszerFelhasznalok"),
                      QStringLiteral("CreateTableRendszerJogosultsagok"), QStringLiteral("FeltoltesFelhasznalok"),
                      QStringLiteral("IndexekUpgrade")};
    // The table names are in upper case, so this also relies on the store taking names in any
    // case.
    for (const QString& t : TScriptForm::TablaNevek())
        nevek << QStringLiteral("CreateTable") + t;
    return nevek;
}

// Ties TablaNevek to the store: a table entered in the list without a script, or with the script
// of another table, fails here with its name. It reads the texts only and runs no SQL.
TEST(TScriptForm, ThirtyFourCompanyTablesEachWithItsCreationScript)
{
    const QStringList tablak = TScriptForm::TablaNevek();
    EXPECT_EQ(tablak.size(), 34);
    // A set drops repeated names, so the same number in both lines means that no table is listed
    // twice.
    EXPECT_EQ(QSet<QString>(tablak.cbegin(), tablak.cend()).size(), 34);
    for (const QString& t : tablak) {
        // Fatal, because Script throws for a name it does not know, and the test would then end
        // with the exception instead of the table's name.
        ASSERT_TRUE(TScriptForm::VanScript(QStringLiteral("CreateTable") + t)) << t.toStdString();
        const QString szoveg = TScriptForm::Script(QStringLiteral("CreateTable") + t).join(u'\n');
        // The space and bracket after the name matter: without them the script of ZODODOTETEL
        // would also pass as that of ZODODO. The search respects case, so the scripts have to
        // write the statement and the table name in capitals.
        EXPECT_TRUE(szoveg.contains(QStringLiteral("CREATE TABLE ") + t + QStringLiteral(" ("))) << t.toStdString();
    }
}

// Goes through the scripts of both databases, the administrator row and the index script, and
// checks the shape that the code running them counts on.
TEST(TScriptForm, EveryScriptEndsWithAGoLineAndKeepsItsLinesWhole)
{
    for (const QString& nev : MindenScriptNev()) {
        const QStringList sorok = TScriptForm::Script(nev);
        // Fatal, as last() must not be called on an empty list.
        ASSERT_FALSE(sorok.isEmpty()) << nev.toStdString();
        // Text after the last GO would never run.
        EXPECT_EQ(S(sorok.last()), "GO") << nev.toStdString();
        EXPECT_FALSE(ScriptKotegek(sorok).isEmpty()) << nev.toStdString();
        // Script cuts at line feeds and removes one carriage return from the end of a line, so a
        // carriage return found here stood inside a line or was doubled.
        for (const QString& sor : sorok)
            EXPECT_FALSE(sor.contains(u'\r') || sor.contains(u'\n')) << nev.toStdString();
    }
}

// Compares whole scripts line by line, not just their existence, so a name that led to some other
// script would be noticed.
TEST(TScriptForm, NamesInAnyCaseAndTheOlderNamesOfTheIncomingInvoiceTables)
{
    EXPECT_EQ(TScriptForm::Script(QStringLiteral("createtablezododo")),
              TScriptForm::Script(QStringLiteral("CreateTableZododo")));
    // The older name goes through RegiNevek after lower-casing, and the new name is found
    // directly; both have to arrive at the same resource.
    EXPECT_EQ(TScriptForm::Script(QStringLiteral("CreateTableBejovoszamla")),
              TScriptForm::Script(QStringLiteral("CreateTableBEJOVOZODODO")));
    EXPECT_EQ(TScriptForm::Script(QStringLiteral("CreateTableBejovoszamlaTetel")),
              TScriptForm::Script(QStringLiteral("CreateTableBejovoZododoTetel")));
    // The two older names differ only in their ending. This makes sure that the head table and its
    // item table keep two different scripts; the equalities above would also hold if both scripts
    // had the same text.
    EXPECT_NE(TScriptForm::Script(QStringLiteral("CreateTableBejovoszamla")),
              TScriptForm::Script(QStringLiteral("CreateTableBejovoszamlaTetel")));
}

// VanScript and Script check the name each for itself, so both are asked for every bad name: the
// first has to say no and the second has to throw.
TEST(TScriptForm, AnUnknownNameIsAnErrorNotAnEmptyScript)
{
    // "   " is blank after trimming and is refused for that alone. "../sema.qrc" points out of the
    // script folder and gets ".sql" added like any other name, and "CreateTable" is the common
    // beginning of the names without a table.
    for (const char* nev : {"CreateTableNincsIlyen", "", "   ", "../sema.qrc", "CreateTable"}) {
        EXPECT_FALSE(TScriptForm::VanScript(QString::fromUtf8(nev))) << nev;
        EXPECT_THROW(TScriptForm::Script(QString::fromUtf8(nev)), std::invalid_argument) << nev;
    }
}

// ---------------------------------------------------------------------------------------------
// The databases that the scripts build

TEST(SemaKatalogus, SystemDatabaseHasTheStoredFormat)
{
    // Locals are destroyed in reverse order, so the test database object outlives both the
    // connection handle and the message watcher declared after it.
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    // Has to exist before the tables are made, as uzenetek is examined right after the call and
    // must still be empty.
    teszt::UzenetFigyelo figyelo;
    // Fatal, because without the tables the comparison would report every column as missing and
    // bury the real cause.
    ASSERT_TRUE(RendszerTablakEllenorzese(db, {}));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    SemaEllenorzese(db, kRendszerSema);
}

// The same course for the company database, whose tables are all made by one call. The description
// lists them in another order than TablaNevek, which does no harm: the names are sorted before
// they are compared and each table is then looked up by its name.
TEST(SemaKatalogus, CompanyDatabaseHasTheStoredFormat)
{
    teszt::TesztAdatbazis adatbazis;
    QSqlDatabase db = adatbazis.kapcsolat();
    teszt::UzenetFigyelo figyelo;
    // Fatal for the same reason as in the system database's test: with 34 tables the list of
    // missing columns would run to hundreds of lines.
    ASSERT_TRUE(CegesTablakLetrehozasa(db));
    EXPECT_TRUE(figyelo.uzenetek.empty());
    // Run on a freshly created database, before any upgrade, so the description has to match what
    // the creation scripts alone produce.
    SemaEllenorzese(db, kCegesSema);
    // The schema upgrade adds it at the first company entry.
    EXPECT_FALSE(MezoLetezik(db, QStringLiteral("FIZMOD"), QStringLiteral("SZLAPELDANY")));
}

} // namespace
