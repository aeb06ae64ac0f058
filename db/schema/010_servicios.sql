-- Tables and views of the shared services: error rows, audit rows, fiscal years, business units
-- and the balance views.

-- Error rows of failed transaction batches; fecha stays "dd/mm/yy hh:mm" text, as the suite's
-- other programs read it.
DROP TABLE AUX_ERR;
CREATE TABLE AUX_ERR (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    Proceso TEXT,
    fecha TEXT,
    Error INTEGER,
    Descripcion TEXT,
    sql TEXT,
    PC TEXT,
    Usuario TEXT
);

-- Audit trail of actions on vouchers.
DROP TABLE V_MV_CPTEACCIONES;
CREATE TABLE V_MV_CPTEACCIONES (
    ID INTEGER PRIMARY KEY AUTOINCREMENT,
    TC TEXT COLLATE NOCASE,
    IdComprobante TEXT COLLATE NOCASE,
    IdComplemento INTEGER,
    Tipo_accion TEXT,
    FECHAHORA TEXT,
    Usuario TEXT,
    PC TEXT,
    SYSTEMUSER TEXT,
    Proceso TEXT,
    ProcesoLote TEXT,
    Cuenta TEXT COLLATE NOCASE
);

-- Fiscal years; the dates are ISO "YYYY-MM-DD".
CREATE TABLE MV_EJERCICIOS (
    Periodo INTEGER,
    [FECHA DESDE] TEXT,
    [FECHA HASTA] TEXT
);
CREATE INDEX IX_MV_EJERCICIOS_FECHAS ON MV_EJERCICIOS ([FECHA DESDE], [FECHA HASTA]);

-- Business units; Codigo is right-justified in 4 characters ("   1").
CREATE TABLE V_TA_UnidadNegocio (
    Codigo TEXT COLLATE NOCASE,
    Descripcion TEXT,
    razon_social TEXT,
    CUIT TEXT,
    PDV TEXT
);
CREATE INDEX IX_V_TA_UnidadNegocio_Codigo ON V_TA_UnidadNegocio (Codigo);

-- Balance per account: debits less credits of the journal.
CREATE VIEW Ve_SaldosCta AS
SELECT CUENTA AS Cuenta,
       SUM(CASE WHEN [DEBE-HABER] = 'H' THEN -IMPORTE ELSE IMPORTE END) AS Saldo
FROM MV_ASIENTOS
GROUP BY CUENTA;

-- Open balances of vouchers per account and seller (IdVendedor right-justified in 4).
CREATE TABLE VE_CPTES_IMPAGOS (
    Cuenta TEXT COLLATE NOCASE,
    IdVendedor TEXT COLLATE NOCASE,
    SALDO INTEGER
);
CREATE INDEX IX_VE_CPTES_IMPAGOS ON VE_CPTES_IMPAGOS (Cuenta, IdVendedor);

CREATE TABLE VE_CPTES_CREDITOS_PENDIENTES (
    Cuenta TEXT COLLATE NOCASE,
    IdVendedor TEXT COLLATE NOCASE,
    SALDO INTEGER
);
CREATE INDEX IX_VE_CPTES_CREDITOS_PENDIENTES ON VE_CPTES_CREDITOS_PENDIENTES (Cuenta, IdVendedor);
