-- What the journal-entry correction window reads and writes beyond the earlier scripts: the VAT
-- book and card columns of the journal, the accounts' extra data, the provinces, and the voucher
-- columns that give a line's province and document number.

-- VAT book of the voucher a line belongs to (amounts exact, as the other journal amounts).
ALTER TABLE MV_ASIENTOS ADD COLUMN LIVA_TIPO TEXT;
ALTER TABLE MV_ASIENTOS ADD COLUMN CABNOMBRE TEXT;
ALTER TABLE MV_ASIENTOS ADD COLUMN LIVA_ImpNetoGrav INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN Liva_Exento INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN Liva_ImpNetoNGrav INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN Liva_ImpIVA INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN Liva_ImpIVA2 INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN Liva_ImpIVA3 INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN Liva_ImpIVA4 INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN Liva_ImpIVAREC INTEGER;
ALTER TABLE MV_ASIENTOS ADD COLUMN LIVA_TOTAL INTEGER;

-- Card data of a line paid by card; tj_presentacion is the number of the card presentation that
-- holds the line (Null or 0 while it is in none).
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_NroSocio TEXT;
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_NroCupon TEXT;
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_Cuotas TEXT;
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_Autorizo TEXT;
ALTER TABLE MV_ASIENTOS ADD COLUMN TJ_Observaciones TEXT;
ALTER TABLE MV_ASIENTOS ADD COLUMN tj_presentacion INTEGER;

-- Province and document number of an account, when they differ from its vouchers'.
CREATE TABLE IF NOT EXISTS MA_CUENTASADIC (
    codigo TEXT COLLATE NOCASE PRIMARY KEY,
    provincia TEXT,
    NUMERO_DOCUMENTO TEXT
);

-- Provinces.
CREATE TABLE IF NOT EXISTS TA_ESTADOS (
    Codigo TEXT COLLATE NOCASE PRIMARY KEY,
    descripcion TEXT
);

ALTER TABLE V_MV_CPTE ADD COLUMN IDprovincia TEXT;
ALTER TABLE V_MV_CPTE ADD COLUMN DOCUMENTONUMERO TEXT;
ALTER TABLE C_MV_CPTE ADD COLUMN UNEGOCIO TEXT COLLATE NOCASE;

-- The voucher tables are updated by account over a date range.
CREATE INDEX IF NOT EXISTS IX_V_MV_CPTE_CUENTA ON V_MV_CPTE (CUENTA, FECHA);
CREATE INDEX IF NOT EXISTS IX_C_MV_CPTE_CUENTA ON C_MV_CPTE (CUENTA, FECHA);
