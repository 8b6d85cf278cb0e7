-- Split issuer and partner addresses, one row per document.
CREATE TABLE CIMBONTAS (
    FEJID             integer NOT NULL,
    FEJTIPUS          char(1) NOT NULL,
    KIALLADATOK       char(1) NULL,
    VEVOADATOK        char(1) NULL,
    KPROFILID         integer NOT NULL DEFAULT 0,
    KIALL_ORSZAG      varchar(40) NULL,
    KIALL_IRSZ        varchar(10) NULL,
    KIALL_VAROS       varchar(40) NULL,
    KIALL_UTCA        varchar(100) NULL,
    KIALL_ADOSZAM     varchar(20) NULL,
    KIALL_EUADOSZAM   varchar(20) NULL,
    KIALL_CSOPADOSZAM varchar(20) NULL,
    KIALL_EGYEBFENT   text NULL,
    KIALL_EGYEBLENT   text NULL,
    VEVO_ORSZAG       varchar(40) NULL,
    VEVO_IRSZ         varchar(50) NULL,
    VEVO_VAROS        varchar(40) NULL,
    VEVO_UTCA         varchar(100) NULL,
    VEVO_ADOSZAM      varchar(20) NULL,
    VEVO_EUADOSZAM    varchar(20) NULL,
    VEVO_CSOPADOSZAM  varchar(20) NULL,
    VEVO_EGYEBFENT    text NULL,
    VEVO_EGYEBLENT    text NULL,
    CONSTRAINT PK_CIMBONTAS PRIMARY KEY (FEJID, FEJTIPUS)
)
GO
-- Names of the defaults: the server keeps no names for them.
COMMENT ON COLUMN CIMBONTAS.KPROFILID IS 'DF_CIMBONTAS_KPROFILID'
GO
