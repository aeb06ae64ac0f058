-- Cost centres and the distribution of journal lines over them. Codes are right-justified in
-- 4 characters ("   1") as the suite stores them; percentages are exact like
-- MV_ASIENTOSCCOSTO's (INTEGER ten-thousandths, bound as Moneda).

-- The distribution table an account uses (blank or null: none) and the mark of an account that
-- uses cost centres without a fixed distribution.
ALTER TABLE MA_CUENTAS ADD COLUMN CC_DIST TEXT COLLATE NOCASE;
ALTER TABLE MA_CUENTAS ADD COLUMN USACCOSTOS INTEGER DEFAULT 0;

-- Cost centres. A title groups others and takes no distribution.
CREATE TABLE IF NOT EXISTS TA_CCOSTO (
    CODIGO TEXT COLLATE NOCASE PRIMARY KEY,
    DESCRIPCION TEXT,
    Titulo INTEGER DEFAULT 0
);

-- An account's own distribution, one row per cost centre; both flags are read from its first row.
CREATE TABLE IF NOT EXISTS MA_CUENTASCCOSTO (
    CODIGO TEXT COLLATE NOCASE,
    CCOSTO TEXT COLLATE NOCASE,
    PORCENTAJE INTEGER,
    VARIABLEPORUD INTEGER DEFAULT 0,
    Pideconfirmacion INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS IX_MA_CUENTASCCOSTO_CODIGO ON MA_CUENTASCCOSTO (CODIGO);

-- An account's distribution per business unit.
CREATE TABLE IF NOT EXISTS MA_CUENTASCCOSTO_UNEG (
    CODIGO TEXT COLLATE NOCASE,
    UNEGOCIO TEXT COLLATE NOCASE,
    CCOSTO TEXT COLLATE NOCASE,
    PORCENTAJE INTEGER
);
CREATE INDEX IF NOT EXISTS IX_MA_CUENTASCCOSTO_UNEG ON MA_CUENTASCCOSTO_UNEG (CODIGO, UNEGOCIO);

-- Named distribution tables shared by accounts, one row per table and cost centre; the flag is
-- read from the table's first row.
CREATE TABLE IF NOT EXISTS MA_CUENTAS_CCDIST (
    CODIGO TEXT COLLATE NOCASE,
    NOMBRE TEXT,
    CONCEPTO TEXT,
    CCOSTO TEXT COLLATE NOCASE,
    PORCENTAJE INTEGER,
    PIDECONFIRMACION INTEGER DEFAULT 0
);
CREATE INDEX IF NOT EXISTS IX_MA_CUENTAS_CCDIST_CODIGO ON MA_CUENTAS_CCDIST (CODIGO);
