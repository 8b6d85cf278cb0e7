-- The print languages (fixed ids 1-10).
CREATE TABLE NYELVEK (
    ID         integer NOT NULL,
    MEGNEVEZES varchar(10) NOT NULL,
    SORREND    smallint NULL,
    CONSTRAINT PK_NYELVEK PRIMARY KEY (ID)
)
GO
