BEGIN TRANSACTION;
INSERT INTO t VALUES ('a;b');
-- nota; con punto y coma
UPDATE [x;y] SET a = 1; /* c; */ SELECT @@IDENTITY;
COMMIT TRANSACTION