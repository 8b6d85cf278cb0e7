-- The additional indexes of the company database, each made only when its table has no
-- index of that name yet.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'arajanlattetel' AND indexname = 'ix_arajanlattetel_fejid') THEN
        CREATE INDEX IX_ARAJANLATTETEL_FEJID ON ARAJANLATTETEL (FEJID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'bejovozododotetel' AND indexname = 'ix_bejovozododotetel_fejid') THEN
        CREATE INDEX IX_BEJOVOZODODOTETEL_FEJID ON BEJOVOZODODOTETEL (FEJID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'csoportok' AND indexname = 'ix_csoportok_tipus') THEN
        CREATE INDEX IX_CSOPORTOK_TIPUS ON CSOPORTOK (TIPUS);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'irsz' AND indexname = 'ix_irsz_irsz') THEN
        CREATE INDEX IX_IRSZ_IRSZ ON IRSZ (IRSZ);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'csatolmanyok' AND indexname = 'ix_csatolmanyok_fejtipus_fejid') THEN
        CREATE INDEX IX_CSATOLMANYOK_FEJTIPUS_FEJID ON CSATOLMANYOK (FEJTIPUS, FEJID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'dijbekerotetel' AND indexname = 'ix_dijbekerotetel_fejid') THEN
        CREATE INDEX IX_DIJBEKEROTETEL_FEJID ON DIJBEKEROTETEL (FEJID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'navlog' AND indexname = 'ix_navlog_transactionid') THEN
        CREATE INDEX IX_NAVLOG_TRANSACTIONID ON NAVLOG (TRANSACTIONID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'penzmozgasok' AND indexname = 'ix_penzmozgasok_zododotipus_es_zododoid') THEN
        CREATE INDEX IX_PENZMOZGASOK_ZODODOTIPUS_ES_ZODODOID ON PENZMOZGASOK (ZODODOTIPUS, ZODODOID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'penzmozgasok' AND indexname = 'ix_penzmozgasok_devizanem_datum_sorszam') THEN
        CREATE INDEX IX_PENZMOZGASOK_DEVIZANEM_DATUM_SORSZAM ON PENZMOZGASOK (DEVIZANEM, DATUM, SORSZAM);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'szallitoleveltetel' AND indexname = 'ix_szallitoleveltetel_fejid') THEN
        CREATE INDEX IX_SZALLITOLEVELTETEL_FEJID ON SZALLITOLEVELTETEL (FEJID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'zododotetel' AND indexname = 'ix_zododotetel_fejid') THEN
        CREATE INDEX IX_ZODODOTETEL_FEJID ON ZODODOTETEL (FEJID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'zododotetel' AND indexname = 'ix_zododotetel_termekid') THEN
        CREATE INDEX IX_ZODODOTETEL_TERMEKID ON ZODODOTETEL (TERMEKID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'zododo' AND indexname = 'ix_zododo_ugyfelid') THEN
        CREATE INDEX IX_ZODODO_UGYFELID ON ZODODO (UGYFELID);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'zododo' AND indexname = 'ix_zododo_devizanem') THEN
        CREATE INDEX IX_ZODODO_DEVIZANEM ON ZODODO (DEVIZANEM);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'zododo' AND indexname = 'ix_zododo_kelt_tipusinfo') THEN
        CREATE INDEX IX_ZODODO_KELT_TIPUSINFO ON ZODODO (KELT, TIPUSINFO);
    END IF;
END $$
GO
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_indexes WHERE schemaname = current_schema()
                   AND tablename = 'zododo' AND indexname = 'ix_zododo_teljesites') THEN
        CREATE INDEX IX_ZODODO_TELJESITES ON ZODODO (TELJESITES);
    END IF;
END $$
GO
