-- The built-in administrator, always ID 1, without a password.
INSERT INTO FELHASZNALOK (ID, LOGINNAME, PASSWORD, FULLNAME) VALUES (1, 'Rendszergazda', '', 'Rendszergazda')
ON CONFLICT DO NOTHING  -- another workstation may have seeded it this moment
GO
-- The explicit ID leaves the identity behind: move it past.
SELECT setval(pg_get_serial_sequence('felhasznalok', 'id'), (SELECT max(ID) FROM FELHASZNALOK))
GO
