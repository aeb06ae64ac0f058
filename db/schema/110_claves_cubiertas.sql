-- A refresh looks each ledger line up among the stored rows by its whole key, in bank mode with its
-- voucher (TC, IDCOMPROBANTE), and each stored row up among the ledger lines by its key, testing the
-- line's date and side. These indexes carry those columns, so that the test is made on the index
-- entry without reading the row; each replaces the narrower key index, whose lookups a prefix of it
-- serves.
DROP INDEX IF EXISTS IX_MV_CONCILIACION_CLAVE;
CREATE INDEX IF NOT EXISTS IX_MV_CONCILIACION_CLAVE_CPTE ON MV_CONCILIACION (CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, TC, IDCOMPROBANTE);
DROP INDEX IF EXISTS IX_MV_ASIENTOS_CLAVE;
CREATE INDEX IF NOT EXISTS IX_MV_ASIENTOS_CLAVE_FECHA ON MV_ASIENTOS (CUENTA, SECUENCIA, MES_OPERATIVO, [NUMERO ASIENTO], PERIODO, TIPO_REG, FECHA, [DEBE-HABER]);
