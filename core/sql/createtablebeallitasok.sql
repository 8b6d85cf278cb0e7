-- Company settings, one row per setting name.
CREATE TABLE BEALLITASOK (
    CIM   varchar(50) NOT NULL,
    ERTEK varchar(255) NULL,
    CONSTRAINT PK_BEALLITASOK PRIMARY KEY (CIM)
)
GO
